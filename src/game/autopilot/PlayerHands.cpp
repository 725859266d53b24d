#include "game/autopilot/PlayerHands.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/InputTypeArrow.h"
#include "game/controls/InputTypeChooser.h"
#include "game/controls/InputTypeSteer.h"
#include "game/controls/MySteerInput.h"
#include "game/controls/SliderGear.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

bool PlayerHands::Find() {
  if (!engine_) engine_ = engine::FindObjectOfType<ButtonEngine>();
  if (!handbrake_) handbrake_ = engine::FindObjectOfType<ButtonHandbrake>();
  if (!gear_) gear_ = engine::FindObjectOfType<SliderGear>();
  // Both layouts, shown or not: Drive uses the one the settings show at the time.
  if (!arrow_ || !steer_)
    if (auto* chooser = engine::FindObjectOfType<InputTypeChooser>()) {
      if (chooser->typeArrow) arrow_ = chooser->typeArrow->GetComponent<InputTypeArrow>();
      if (chooser->typeSteer) steer_ = chooser->typeSteer->GetComponentInChildren<InputTypeSteer>(true);
    }
  if (!horn_)
    if (auto* dash = engine::FindObjectOfType<CanvasVehicle>()) horn_ = dash->btnHorn;
  return engine_ && handbrake_ && gear_;
}

bool PlayerHands::Press(engine::Button* button) {
  if (!button || !button->IsInteractable() || !engine::UI::IsShowing(button->gameObject())) return false;
  button->onClick.Invoke();
  return true;
}

bool PlayerHands::PressEngine() { return engine_ && Press(engine_->button()); }
bool PlayerHands::PressHandbrake() { return handbrake_ && Press(handbrake_->button()); }
bool PlayerHands::PressHorn() { return Press(horn_.get()); }
bool PlayerHands::engineKeyOn() const { return engine_ && engine_->state; }
bool PlayerHands::handbrakeOn() const { return handbrake_ && handbrake_->state; }

bool PlayerHands::SetGear(int gear) {
  engine::Slider* slider = gear_ ? gear_->me.get() : nullptr;
  if (!slider || !slider->IsInteractable() || !engine::UI::IsShowing(slider->gameObject())) return false;
  slider->SetValue(static_cast<float>(gear));
  return true;
}

int PlayerHands::gear() const {
  engine::Slider* slider = gear_ ? gear_->me.get() : nullptr;
  return slider ? static_cast<int>(std::lround(slider->value())) : 0;
}

void PlayerHands::Drive(float steer, float gas, float brake) {
  if (steer_ && steer_->isActiveAndEnabled() && steer_->steer()) {
    // The wheel springs back once let go, so it is held every frame.
    steer_->steer()->TurnTo(steer);
    steer_->SetGas(gas);
    steer_->SetBrake(brake);
    return;
  }
  if (arrow_ && arrow_->isActiveAndEnabled()) {
    arrow_->SetHorz(steer);
    arrow_->SetGas(gas);
    arrow_->SetBrake(brake);
    return;
  }
  if (PlayerCar* car = Pool::PlayerCar.get()) {
    car->SetSteer(steer);
    car->SetGas(gas);
    car->SetBrake(brake);
  }
}

}  // namespace game
