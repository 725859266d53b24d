#pragma once
#include "engine/Component.h"

namespace game {

// Keeps Pool's two passenger timers running in scenes that have passengers: a short wake-up
// window about every 5 seconds (CheckPlayerTimer at or below 0) and the cooldown between two
// passengers leaving (TimeExitPassenger).
class TimerManager : public engine::Component {
 public:
  // Both steps of one frame, exposed so the timing can be checked without a scene.
  static void Step(float deltaTime);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
