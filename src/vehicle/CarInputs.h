#pragma once

namespace vehicle {

// What the driver does this frame. The touch controls, the keyboard or the autopilot write it and
// hand it to CarController::OverrideInputs; the controller clamps every value to its range.
struct CarInputs {
  float steerInput = 0.0f;      // −1 full left … +1 full right
  float throttleInput = 0.0f;   // 0 … 1
  float brakeInput = 0.0f;      // 0 … 1
  float handbrakeInput = 0.0f;  // 0 … 1
};

}  // namespace vehicle
