/*
 * Keeps the lever and the bound controls in step both ways: moving the lever sets the gear, and a
 * reported gear change redraws the lever and its letter.
 */
#include "game/controls/SliderGear.h"

#include "engine/GameObject.h"

namespace game {

void SliderGear::Awake() {
  me_ = GetComponent<engine::Slider>();
  if (!textGear_) textGear_ = gameObject().GetComponentInChildren<engine::Text>(true);
  if (textGear_) textGear_->text = "N";
  if (me_) me_->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
}

void SliderGear::Bind(vehicle::DriveControls* controls) {
  controls_.Bind(controls, [this](vehicle::DriveControls::Change c) {
    if (c == vehicle::DriveControls::Change::Gear) Show();
  });
  // Binding is not itself a gear change, so the current gear is drawn here. With null, the lever
  // keeps its last look.
  if (controls) Show();
}

void SliderGear::OnValueChanged(float value) {
  if (auto* controls = controls_.controls()) controls->SetGear(static_cast<int>(value));
}

void SliderGear::Show() {
  const vehicle::DriveControls* controls = controls_.controls();
  if (!controls) return;
  int gear = controls->gear();
  // Set without notifying, so that redrawing does not run OnValueChanged and set the gear again.
  if (me_) me_->SetValueWithoutNotify(static_cast<float>(gear));
  if (textGear_) textGear_->text = gear > 0 ? "D" : gear < 0 ? "R" : "N";
}

}  // namespace game
