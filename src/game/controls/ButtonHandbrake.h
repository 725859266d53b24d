#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/controls/ToggleButton.h"
#include "vehicle/DriveControls.h"

namespace game {

// The handbrake lever on the vehicle's DriveControls. The driver may step out only while it is
// on, so it shows the step-out button exactly then.
class ButtonHandbrake : public ToggleButton {
 public:
  using ToggleButton::ToggleButton;
  // The step-out button it shows and hides, bound once when the controls are built.
  void BindDriverWalk(engine::GameObject* buttonDriverWalk) { buttonDriverWalk_ = buttonDriverWalk; }
  // Follows `controls` from now on; null leaves the lever without a vehicle.
  void Bind(vehicle::DriveControls* controls);
  void OnClicked() override;

 private:
  void Show();
  engine::Ref<engine::GameObject> buttonDriverWalk_;
  vehicle::DriveControls::Subscription controls_;
};

}  // namespace game
