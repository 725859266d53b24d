#pragma once
#include "engine/Component.h"

namespace game {

// The two passenger timers of a drive, run each frame: a short wake-up window about every 5
// seconds (checkPlayerTimer at or below 0) and the cooldown between two passengers leaving.
class TimerManager : public engine::Component {
 public:
  // Both steps of one frame, exposed so the timing can be checked frame by frame.
  void Step(float deltaTime);

  float checkPlayerTimer() const { return checkPlayerTimer_; }
  float timeExitPassenger() const { return timeExitPassenger_; }
  // Waiting passengers look for the bus only while this is open.
  bool WakeWindowOpen() const { return checkPlayerTimer_ <= 0; }
  // No passenger leaves while this runs.
  bool ExitCoolingDown() const { return timeExitPassenger_ > 0; }
  void StartExitCooldown(float seconds) { timeExitPassenger_ = seconds; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float checkPlayerTimer_ = 0;
  float timeExitPassenger_ = 0;
};

}  // namespace game
