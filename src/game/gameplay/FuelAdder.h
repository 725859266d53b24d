#pragma once
#include "engine/Component.h"

namespace game {

// A free fuel pick-up: adds `addFuel` tanks to the player's vehicle the first time it drives in.
class FuelAdder : public engine::Component {
 public:
  float addFuel = 0;

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  bool used_ = false;
};

}  // namespace game
