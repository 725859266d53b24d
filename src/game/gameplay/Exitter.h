#pragma once
#include "engine/Component.h"
#include "physics/BoxCollider.h"

namespace game {

// A drop-off zone: the first time the player's minibus drives in, up to `number` of its seated
// riders (earliest boarded first) ask to get off. Then the zone is gone.
class Exitter : public engine::Component {
 public:
  int number = 1;

  // The trigger box a minibus must drive into, in this zone's own frame; null without one.
  const physics::BoxCollider* area() const { return GetComponent<physics::BoxCollider>(); }

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  bool used_ = false;
};

}  // namespace game
