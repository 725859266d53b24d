#pragma once
#include "engine/Component.h"
#include "physics/BoxCollider.h"

namespace game {

// A drop-off zone: the first time the player's minibus drives in, up to `number` of its seated
// riders (earliest boarded first) ask to get off. Then the zone is gone.
class Exitter : public engine::Component {
 public:
  Exitter() = default;
  // `number` riders are asked to get off here.
  explicit Exitter(int number) : number_(number) {}
  int number() const { return number_; }

  // The trigger box a minibus must drive into, in this zone's own frame; null without one.
  const physics::BoxCollider* area() const { return GetComponent<physics::BoxCollider>(); }

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  int number_ = 1;
  bool used_ = false;
};

}  // namespace game
