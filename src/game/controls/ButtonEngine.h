#pragma once
#include "game/controls/ToggleButton.h"
#include "vehicle/DriveControls.h"

namespace game {

// The engine key: a press starts a stopped engine and stops a running one on the vehicle's
// DriveControls, and the key shows the engine as it is (one that did not start, or stopped by
// itself, shows off).
class ButtonEngine : public ToggleButton {
 public:
  using ToggleButton::ToggleButton;
  // Follows `controls` from now on; null leaves the key without a vehicle (a press does nothing).
  void Bind(vehicle::DriveControls* controls);
  void OnClicked() override;

 private:
  void Show();
  vehicle::DriveControls::Subscription controls_;
};

}  // namespace game
