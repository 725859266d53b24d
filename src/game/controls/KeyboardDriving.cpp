#include "game/controls/KeyboardDriving.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UI.h"
#include "game/controls/InputTypeArrow.h"
#include "game/controls/InputTypeSteer.h"
#include "game/controls/MySteerInput.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManagerUI.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

namespace {
using engine::Input;
using engine::KeyCode;

float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
float Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }
}  // namespace

bool KeyboardDriving::Press(engine::Button* b) {
  if (!b || !b->IsInteractable() || !engine::UI::IsShowing(b->gameObject())) return false;
  b->onClick.Invoke();
  return true;
}

void KeyboardDriving::Update() {
  bool paused = hud && hud->paused();
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (paused) Press(btnResume.get());
    else Press(btnPause.get());
    return;
  }
  if (paused) return;

  if (Input::GetKeyDown(KeyCode::E)) Press(btnEngine.get());
  if (Input::GetKeyDown(KeyCode::Space)) Press(btnHandbrake.get());
  if (Input::GetKeyDown(KeyCode::Z)) Press(btnIndicatorLeft.get());
  if (Input::GetKeyDown(KeyCode::C)) Press(btnIndicatorRight.get());
  if (Input::GetKeyDown(KeyCode::X)) Press(btnHazard.get());
  if (Input::GetKeyDown(KeyCode::K)) Press(btnWiper.get());
  if (Input::GetKeyDown(KeyCode::L)) Press(btnHeadlight.get());
  if (Input::GetKeyDown(KeyCode::H)) Press(btnHorn.get());
  if (Input::GetKeyDown(KeyCode::V)) Press(btnCamera.get());
  if (gear && gear->IsInteractable()) {
    if (Input::GetKeyDown(KeyCode::F)) gear->SetValue(1);
    if (Input::GetKeyDown(KeyCode::N)) gear->SetValue(0);
    if (Input::GetKeyDown(KeyCode::R)) gear->SetValue(-1);
  }
  Pedals();
}

void KeyboardDriving::Pedals() {
  float s = Stronger(Held(KeyCode::D, KeyCode::Right) - Held(KeyCode::A, KeyCode::Left), Input::GetAxis("Steer"));
  float gas = Stronger(Held(KeyCode::W, KeyCode::Up), Input::GetAxis("Throttle"));
  float brake = Stronger(Held(KeyCode::S, KeyCode::Down), Input::GetAxis("Brake"));
  bool wheel = steer && steer->isActiveAndEnabled() && steer->steer();
  bool arrows = arrow && arrow->isActiveAndEnabled();

  if (wheel) {
    // The wheel turns on screen and springs back by itself once the keys let go.
    if (s != 0) steer->steer()->TurnTo(s);
    else if (lastSteer_ != 0) steer->steer()->LetGo();
  } else if (s != lastSteer_) {
    if (arrows) arrow->SetHorz(s);
    else if (Pool::PlayerCar) Pool::PlayerCar->SetSteer(s);
  }
  lastSteer_ = s;

  if (gas != lastGas_) {
    if (wheel) steer->SetGas(gas);
    else if (arrows) arrow->SetGas(gas);
    else if (Pool::PlayerCar) Pool::PlayerCar->SetGas(gas);
  }
  lastGas_ = gas;
  if (brake != lastBrake_) {
    if (wheel) steer->SetBrake(brake);
    else if (arrows) arrow->SetBrake(brake);
    else if (Pool::PlayerCar) Pool::PlayerCar->SetBrake(brake);
  }
  lastBrake_ = brake;
}

}  // namespace game
