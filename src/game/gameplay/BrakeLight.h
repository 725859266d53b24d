#pragma once
#include "engine/Component.h"

namespace game {

// A brake lamp: lit while the player's vehicle is braking (brake input above 0.1).
class BrakeLight : public engine::Component {
 public:
  static constexpr float kThreshold = 0.1f;

 protected:
  void Update() override;
};

}  // namespace game
