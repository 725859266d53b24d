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
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

namespace {
engine::Ref<ControlPanel> current;
}  // namespace

ControlPanel* ControlPanel::Current() { return current.get(); }

void ControlPanel::Awake() { current = this; }

void ControlPanel::OnDestroy() {
  if (current == this) current.reset();
}

bool ControlPanel::Press(engine::Button* button) {
  if (!button || !button->IsInteractable() || !engine::UI::IsShowing(button->gameObject())) return false;
  button->onClick.Invoke();
  return true;
}

bool ControlPanel::EngineOn() const { return engineKey && engineKey->state; }
bool ControlPanel::PressEngine() { return engineKey && Press(engineKey->button()); }
bool ControlPanel::HandbrakeOn() const { return handbrake && handbrake->state; }
bool ControlPanel::PressHandbrake() { return handbrake && Press(handbrake->button()); }

int ControlPanel::Gear() const { return gearLever ? static_cast<int>(gearLever->value()) : 0; }

bool ControlPanel::MoveGear(int gear) {
  if (gear < -1 || gear > 1) return false;
  if (!gearLever || !gearLever->IsInteractable() || !engine::UI::IsShowing(gearLever->gameObject())) return false;
  gearLever->SetValue(static_cast<float>(gear));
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
        same = false;
        break;
      }
    if (same) return showing_;
  }
  object_ = engine::Ref<const engine::GameObject>(&go);
  hitVersion_ = engine::UIBehaviour::hitVersion();
  chain_.clear();
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) chain_.emplace_back(t, t->version());
  showing_ = engine::UI::IsShowing(go);
  return showing_;
}

ControlPanel::Layout ControlPanel::ActiveLayout() const {
  if (Shows(steer, wheelShows_) && steer->steer()) return Layout::Wheel;
  if (Shows(analog, stickShows_) && analog->stick()) return Layout::Analog;
  if (Shows(arrow, arrowsShow_)) return Layout::Arrow;
  return Layout::None;
}

void ControlPanel::Gas(float v) { Gas(v, ActiveLayout()); }
void ControlPanel::Brake(float v) { Brake(v, ActiveLayout()); }
void ControlPanel::Steer(float v) { Steer(v, ActiveLayout()); }

void ControlPanel::Drive(float steering, float gas, float brake) {
  Layout layout = ActiveLayout();
  Steer(steering, layout);
  Gas(gas, layout);
  Brake(brake, layout);
}

void ControlPanel::Gas(float v, Layout layout) {
  v = std::isfinite(v) ? glm::clamp(v, 0.0f, 1.0f) : 0.0f;
  switch (layout) {
    case Layout::Wheel: steer->SetGas(v); break;
    case Layout::Analog: analog->SetGas(v); break;
    case Layout::Arrow: arrow->SetGas(v); break;
    case Layout::None:
      if (playerCar()) playerCar()->SetGas(v);
      break;
  }
}

void ControlPanel::Brake(float v, Layout layout) {
  v = std::isfinite(v) ? glm::clamp(v, 0.0f, 1.0f) : 0.0f;
  switch (layout) {
    case Layout::Wheel: steer->SetBrake(v); break;
    case Layout::Analog: analog->SetBrake(v); break;
    case Layout::Arrow: arrow->SetBrake(v); break;
    case Layout::None:
      if (playerCar()) playerCar()->SetBrake(v);
      break;
  }
}

void ControlPanel::Steer(float v, Layout layout) {
  v = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
  switch (layout) {
    case Layout::Wheel: steer->steer()->TurnTo(v); break;
    case Layout::Analog: analog->stick()->TurnTo(v); break;
    case Layout::Arrow: arrow->SetHorz(v); break;
    case Layout::None:
      // No layout to turn (an unknown control setting): the keys still steer.
      if (playerCar()) playerCar()->SetSteer(v);
      break;
  }
}

void ControlPanel::LetGoSteering() {
  // Every layout, not only the one showing: the setting may have changed while one was held.
  if (steer && steer->steer()) steer->steer()->LetGo();
  if (analog && analog->stick()) analog->stick()->LetGo();
  if (ActiveLayout() == Layout::Arrow) arrow->SetHorz(0);
  else if (ActiveLayout() == Layout::None && playerCar()) playerCar()->SetSteer(0);
}

bool ControlPanel::Press(Dash button) {
  if (!dashboard) return false;
  CanvasVehicle& d = *dashboard;
  switch (button) {
    case Dash::IndicatorLeft: return Press(d.btnIndicatorLeft.get());
    case Dash::IndicatorRight: return Press(d.btnIndicatorRight.get());
    case Dash::Hazard: return Press(d.btnHazard.get());
    case Dash::Wiper: return Press(d.btnWiper.get());
    case Dash::Headlight: return Press(d.btnHeadlight.get());
    case Dash::Horn: return Press(d.btnHorn.get());
  }
  return false;
}

bool ControlPanel::PressDriverOut() { return Press(btnDriverOut.get()); }
bool ControlPanel::PressDriverIn() { return Press(btnDriverIn.get()); }

}  // namespace game
