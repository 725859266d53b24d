/*
 * Turns requests from code, such as a steering value or a button press, into actions on the
 * widgets a player touches. Awake publishes the instance and subscribes to changes of the player's
 * vehicle, and every change goes through Bind, which hands the vehicle's DriveControls to the
 * widgets. Buttons and the gear lever answer false when they can't be worked. Pedals and steering
 * go to the layout ActiveLayout picks, or straight to the player's car when it picks none.
 */
#include "game/controls/ControlPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBehaviour.h"
#include "game/controls/AnalogStick.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/InputTypeAnalog.h"
#include "game/controls/InputTypeArrow.h"
#include "game/controls/InputTypeSteer.h"
#include "game/controls/MySteerInput.h"
#include "game/controls/SliderGear.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
engine::Ref<ControlPanel> current;
}  // namespace

ControlPanel* ControlPanel::Current() { return current.get(); }

void ControlPanel::Awake() {
  current = this;
  auto bindTo = [this](vehicle::CarController* car) {
    // A null car, or one without DriveControls, binds null, so each widget's Bind has to accept
    // null.
    Bind(car ? car->GetComponent<vehicle::DriveControls>() : nullptr);
  };
  vehicleListener_ = vehicle::VehicleRegistry::playerVehicleChanged().AddListener(bindTo);
  // The vehicle may have been registered before this panel woke, so it is bound here and not left
  // to the next change.
  bindTo(vehicle::VehicleRegistry::playerVehicle());
}

void ControlPanel::OnDestroy() {
  // Another panel may have taken over `current` in its own Awake; destroying the older one must
  // not clear it.
  if (current == this) current.reset();
  // The listener captures `this`, so it must not outlive the panel.
  vehicle::VehicleRegistry::playerVehicleChanged().RemoveListener(vehicleListener_);
}

void ControlPanel::Bind(vehicle::DriveControls* controls) {
  controls_ = engine::Ref<vehicle::DriveControls>(controls);
  if (w_.engineKey) w_.engineKey->Bind(controls);
  if (w_.handbrake) w_.handbrake->Bind(controls);
  if (w_.gear) w_.gear->Bind(controls);
  if (w_.dashboard) w_.dashboard->Bind(controls);
}

bool ControlPanel::Press(engine::Button* button) {
  // The null test comes first because the other two dereference the button.
  if (!button || !button->IsInteractable() || !engine::UI::IsShowing(button->gameObject())) return false;
  button->onClick.Invoke();
  return true;
}

bool ControlPanel::PressEngine() { return w_.engineKey && Press(w_.engineKey->button()); }
bool ControlPanel::PressHandbrake() { return w_.handbrake && Press(w_.handbrake->button()); }

bool ControlPanel::MoveGear(int gear) {
  // Out of range is refused, not clamped: 2 returns false and leaves the lever where it is.
  if (gear < -1 || gear > 1) return false;
  engine::Slider* lever = w_.gear ? w_.gear->slider() : nullptr;
  if (!lever || !lever->IsInteractable() || !engine::UI::IsShowing(lever->gameObject())) return false;
  lever->SetValue(static_cast<float>(gear));
  return true;
}

bool ControlPanel::ShowingCache::Showing(const engine::GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  if (object_.get() == &go && hitVersion_ == engine::UIBehaviour::hitVersion()) {
    // A transform whose version stands was not given a new parent, so the next one up is still
    // its parent, and alive.
    bool same = true;
    for (const auto& [t, version] : chain_)
      if (t->version() != version) {
        // Stop at the first mismatch: chain_ holds raw pointers, and the entries further up may be
        // former parents that no longer exist.
        same = false;
        break;
      }
    if (same) return showing_;
  }
  object_ = engine::Ref<const engine::GameObject>(&go);
  hitVersion_ = engine::UIBehaviour::hitVersion();
  chain_.clear();
  // Runs from the object to the root, so TypeArrow under InputType under CanvasControls gives
  // three entries.
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) chain_.emplace_back(t, t->version());
  showing_ = engine::UI::IsShowing(go);
  return showing_;
}

// The wheel is asked first, then the stick, then the arrows. Wheel and Analog are returned only
// with a non-null steer() or stick(), which Steer relies on.
ControlPanel::Layout ControlPanel::ActiveLayout() const {
  if (Shows(w_.steer, wheelShows_) && w_.steer->steer()) return Layout::Wheel;
  if (Shows(w_.analog, stickShows_) && w_.analog->stick()) return Layout::Analog;
  if (Shows(w_.arrow, arrowsShow_)) return Layout::Arrow;
  return Layout::None;
}

void ControlPanel::Gas(float v) { Gas(v, ActiveLayout()); }
void ControlPanel::Brake(float v) { Brake(v, ActiveLayout()); }
void ControlPanel::Steer(float v) { Steer(v, ActiveLayout()); }

void ControlPanel::Drive(float steering, float gas, float brake) {
  // Looked up once, so all three values go to the same layout.
  Layout layout = ActiveLayout();
  Steer(steering, layout);
  Gas(gas, layout);
  Brake(brake, layout);
}

void ControlPanel::Gas(float v, Layout layout) {
  // NaN and both infinities release the pedal; finite values clamp, so 1.5 becomes 1 and -0.2
  // becomes 0.
  v = std::isfinite(v) ? glm::clamp(v, 0.0f, 1.0f) : 0.0f;
  switch (layout) {
    case Layout::Wheel: w_.steer->SetGas(v); break;
    case Layout::Analog: w_.analog->SetGas(v); break;
    case Layout::Arrow: w_.arrow->SetGas(v); break;
    case Layout::None:
      if (playerCar()) playerCar()->SetGas(v);
      break;
  }
}

void ControlPanel::Brake(float v, Layout layout) {
  v = std::isfinite(v) ? glm::clamp(v, 0.0f, 1.0f) : 0.0f;
  switch (layout) {
    case Layout::Wheel: w_.steer->SetBrake(v); break;
    case Layout::Analog: w_.analog->SetBrake(v); break;
    case Layout::Arrow: w_.arrow->SetBrake(v); break;
    case Layout::None:
      if (playerCar()) playerCar()->SetBrake(v);
      break;
  }
}

void ControlPanel::Steer(float v, Layout layout) {
  v = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
  switch (layout) {
    // Dereferenced unchecked, so `layout` must come from an ActiveLayout call made just before.
    case Layout::Wheel: w_.steer->steer()->TurnTo(v); break;
    case Layout::Analog: w_.analog->stick()->TurnTo(v); break;
    case Layout::Arrow: w_.arrow->SetHorz(v); break;
    case Layout::None:
      // No layout to turn (an unknown control setting): the keys still steer.
      if (playerCar()) playerCar()->SetSteer(v);
      break;
  }
}

void ControlPanel::LetGoSteering() {
  // Every layout, not only the one showing: the setting may have changed while one was held.
  if (w_.steer && w_.steer->steer()) w_.steer->steer()->LetGo();
  if (w_.analog && w_.analog->stick()) w_.analog->stick()->LetGo();
  // Unlike the two above, the zero is written only to the arrows while they show, or to the car
  // when no layout does.
  if (ActiveLayout() == Layout::Arrow) w_.arrow->SetHorz(0);
  else if (ActiveLayout() == Layout::None && playerCar()) playerCar()->SetSteer(0);
}

bool ControlPanel::Press(Dash button) {
  if (!w_.dashboard) return false;
  // Any of these references may be unset; Press then gets null and returns false.
  const CanvasVehicle::Widgets& d = w_.dashboard->widgets();
  switch (button) {
    case Dash::IndicatorLeft: return Press(d.btnIndicatorLeft.get());
    case Dash::IndicatorRight: return Press(d.btnIndicatorRight.get());
    case Dash::Hazard: return Press(d.btnHazard.get());
    case Dash::Wiper: return Press(d.btnWiper.get());
    case Dash::Headlight: return Press(d.btnHeadlight.get());
    case Dash::Horn: return Press(d.btnHorn.get());
  }
  // Reached only by a value outside the enum, as every case returns.
  return false;
}

bool ControlPanel::PressDriverOut() { return Press(w_.btnDriverOut.get()); }
bool ControlPanel::PressDriverIn() { return Press(w_.btnDriverIn.get()); }

}  // namespace game
