#include "game/gameplay/Exitter.h"

#include "engine/GameObject.h"
#include "game/gameplay/PlayerCar.h"
#include "physics/Collider.h"

namespace game {

void Exitter::OnTriggerEnter(physics::Collider& other) {
  if (used_ || !other.gameObject().CompareTag("Player")) return;
  used_ = true;
  // A tagged collider without a PlayerCar above it cannot ask anyone, but still uses the zone up.
  if (auto* car = other.gameObject().GetComponentInParent<PlayerCar>()) car->WantExit(number_);
  engine::Destroy(gameObject());
}

}  // namespace game
