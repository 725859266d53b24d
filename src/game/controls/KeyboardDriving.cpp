#include "game/controls/KeyboardDriving.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/controls/CanvasSettings.h"
#include "game/controls/ControlPanel.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/GameManagerUI.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
using engine::Input;
using engine::KeyCode;

float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
float Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }
}  // namespace

bool KeyboardDriving::ResultShowing() const {
  if (!w_.hud) return false;
  const GameManagerUI::Parts& hud = w_.hud->parts();
  if (hud.windowFinish && hud.windowFinish->activeInHierarchy()) return true;
  return hud.windowFailed && hud.windowFailed->showing();
}

bool KeyboardDriving::EscapeBelongsToAds() {
  auto* ads = AdsManager::In(context());
  return ads && ads->EscapeBelongsToAds();
}

void KeyboardDriving::Update() {
  bool paused = w_.hud && w_.hud->paused();
  if (Input::GetKeyDown(KeyCode::Escape) && !EscapeBelongsToAds()) {
    // A question over the pause window: Esc is its safe answer, and the pause stays.
    if (auto* ui = GlobalUI::In(context()); ui && ui->AnswerEscape()) return;
    // The back key closes the settings window first, as it does in the lobby. Over a result
    // window the drive is over: there is nothing to pause.
    if (!CanvasSettings::CloseOpen(context()) && !ResultShowing())
      ControlPanel::Press(paused ? w_.btnResume.get() : w_.btnPause.get());
    return;
  }
  if (!w_.panel) return;
  // Like the covered touch controls, the keys do nothing under the pause or settings window; what
  // they held is let go, so the minibus does not drive on behind the window.
  if (paused || CanvasSettings::AnyOpen(context())) {
    LetGo();
    return;
  }
  ControlPanel& p = *w_.panel;

  if (Input::GetKeyDown(KeyCode::E)) p.PressEngine();
  if (Input::GetKeyDown(KeyCode::Space)) p.PressHandbrake();
  if (Input::GetKeyDown(KeyCode::F)) p.MoveGear(1);
  if (Input::GetKeyDown(KeyCode::N)) p.MoveGear(0);
  if (Input::GetKeyDown(KeyCode::R)) p.MoveGear(-1);
  if (Input::GetKeyDown(KeyCode::Z)) p.Press(ControlPanel::Dash::IndicatorLeft);
  if (Input::GetKeyDown(KeyCode::C)) p.Press(ControlPanel::Dash::IndicatorRight);
  if (Input::GetKeyDown(KeyCode::X)) p.Press(ControlPanel::Dash::Hazard);
  if (Input::GetKeyDown(KeyCode::K)) p.Press(ControlPanel::Dash::Wiper);
  if (Input::GetKeyDown(KeyCode::L)) p.Press(ControlPanel::Dash::Headlight);
  if (Input::GetKeyDown(KeyCode::H)) p.Press(ControlPanel::Dash::Horn);
  if (Input::GetKeyDown(KeyCode::V)) ControlPanel::Press(w_.btnCamera.get());
  // Shown only while the minibus is stuck; pressing it otherwise misses, as a finger would.
  if (Input::GetKeyDown(KeyCode::Backspace)) ControlPanel::Press(w_.btnResetRoad.get());
  Pedals();
}

void KeyboardDriving::Pedals() {
  int keys = static_cast<int>(Held(KeyCode::D, KeyCode::Right) - Held(KeyCode::A, KeyCode::Left));
  const vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  float graded = steering_.Step(keys, car ? car->speed() : 0.0f, engine::Time::deltaTime());
  // The stick is analog already: it steers as it stands.
  float s = Stronger(graded, Input::GetAxis("Steer"));
  float gas = Stronger(Held(KeyCode::W, KeyCode::Up), Input::GetAxis("Throttle"));
  float brake = Stronger(Held(KeyCode::S, KeyCode::Down), Input::GetAxis("Brake"));
  // The wheel and the stick hold where the keys put them and spring back once they let go.
  if (s != 0) w_.panel->Steer(s);
  else if (lastSteer_ != 0) w_.panel->LetGoSteering();
  lastSteer_ = s;
  if (gas != lastGas_) w_.panel->Gas(gas);
  lastGas_ = gas;
  if (brake != lastBrake_) w_.panel->Brake(brake);
  lastBrake_ = brake;
}

void KeyboardDriving::LetGo() {
  if (w_.panel) {
    if (lastSteer_ != 0) w_.panel->LetGoSteering();
    if (lastGas_ != 0) w_.panel->Gas(0);
    if (lastBrake_ != 0) w_.panel->Brake(0);
  }
  lastSteer_ = lastGas_ = lastBrake_ = 0;
  steering_.Reset();
}

// Keys held when the controls went away must not keep driving.
void KeyboardDriving::OnDisable() { LetGo(); }

}  // namespace game
