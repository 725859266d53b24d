/*
 * On first contact with a "Player" object, shows one list, hides the other, skips dead references
 * and destroys itself.
 */
#include "game/gameplay/ActiveDeactive.h"

#include "physics/Collider.h"

namespace game {

void ActiveDeactive::OnTriggerEnter(physics::Collider& other) {
  if (used_ || !other.gameObject().CompareTag("Player")) return;
  used_ = true;
  for (auto& go : parts_.show)
    if (go) go->SetActive(true);
  for (auto& go : parts_.hide)
    if (go) go->SetActive(false);
  engine::Destroy(gameObject());
}

}  // namespace game
