#pragma once
#include "engine/Component.h"

namespace game {

// A free fuel pick-up: adds `addFuel` tanks to the player's vehicle the first time it drives in.
class FuelAdder : public engine::Component {
 public:
  FuelAdder() = default;
  // Tanks added once the player's vehicle drives in.
  explicit FuelAdder(float fuel) : addFuel_(fuel) {}

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  float addFuel_ = 0;
  bool used_ = false;
};

}  // namespace game
