/*
 * When a Player-tagged collider enters, latches the line, stops the player's vehicle, then lets
 * the game manager judge the income before destroying itself.
 */
#include "game/gameplay/Finisher.h"

#include "engine/GameObject.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "physics/Collider.h"

namespace game {

void Finisher::OnTriggerEnter(physics::Collider& other) {
  if (used_ || !other.gameObject().CompareTag("Player")) return;
  used_ = true;
  if (auto* car = playerCar()) car->ForceKill();
  if (auto* gm = gameManager()) gm->Finish();
  engine::Destroy(gameObject());
}

}  // namespace game
