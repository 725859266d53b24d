/*
 * Keeps the driver's switches as plain fields and announces changes through one event. A setter
 * stores its new value before raising, so a listener that reads back finds the state it was told
 * about. Engine and gear changes also go to the CarController found in Awake, whose running state
 * is compared each frame with the value last raised.
 */
#include "vehicle/DriveControls.h"

#include "engine/GameObject.h"
#include "vehicle/CarController.h"

namespace vehicle {

void DriveControls::Awake() {
  car_ = GetComponent<CarController>();
  engineSeen_ = engineOn();
}

bool DriveControls::engineOn() const { return car_ && car_->engineRunning(); }

void DriveControls::Raise(Change change) {
  // Noted before the listeners run, so Update does not raise the same start or stop again next
  // frame.
  if (change == Change::Engine) engineSeen_ = engineOn();
  changed_.Invoke(change);
}

void DriveControls::Update() {
  if (engineOn() != engineSeen_) Raise(Change::Engine);
}

bool DriveControls::StartEngine() {
  if (!car_) return false;
  if (engineOn()) return true;
  if (!car_->StartEngine()) return false;
  Raise(Change::Engine);
  return true;
}

void DriveControls::StopEngine() {
  if (!engineOn()) return;
  car_->KillEngine();
  Raise(Change::Engine);
}

bool DriveControls::ToggleEngine() {
  if (!engineOn()) return StartEngine();
  StopEngine();
  return true;
}

bool DriveControls::SetGear(int gear) {
  if (gear < kReverse || gear > kDrive) return false;
  if (gear == gear_) return true;
  gear_ = gear;
  if (car_) {
    // Neutral only sets the flag and requests no gear; leaving it clears the flag before asking
    // for gear 0 or -1.
    car_->SetNeutralGear(gear == kNeutral);
    // Drive is the first forward gear; the semi-automatic box shifts up from there.
    if (gear != kNeutral) car_->ChangeGear(gear == kDrive ? 0 : -1);
  }
  Raise(Change::Gear);
  return true;
}

void DriveControls::SetHandbrake(bool on) {
  if (on == handbrake_) return;
  handbrake_ = on;
  Raise(Change::Handbrake);
}

void DriveControls::ToggleIndicatorLeft() {
  // With the right side on, a press raises IndicatorRight, then IndicatorLeft; a second press
  // raises only IndicatorLeft and leaves both off.
  if (indicatorRight_) {
    indicatorRight_ = false;
    Raise(Change::IndicatorRight);
  }
  indicatorLeft_ = !indicatorLeft_;
  Raise(Change::IndicatorLeft);
}

void DriveControls::ToggleIndicatorRight() {
  if (indicatorLeft_) {
    indicatorLeft_ = false;
    Raise(Change::IndicatorLeft);
  }
  indicatorRight_ = !indicatorRight_;
  Raise(Change::IndicatorRight);
}

void DriveControls::ToggleHazard() {
  hazard_ = !hazard_;
  Raise(Change::Hazard);
}

void DriveControls::CycleHeadlight() {
  switch (headlight_) {
    case Headlight::Off: headlight_ = Headlight::Low; break;
    case Headlight::Low: headlight_ = Headlight::High; break;
    case Headlight::High: headlight_ = Headlight::Off; break;
  }
  Raise(Change::Headlight);
}

void DriveControls::SetWiper(bool on) {
  if (on == wiper_) return;
  wiper_ = on;
  Raise(Change::Wiper);
}

void DriveControls::SoundHorn() { Raise(Change::Horn); }

void DriveControls::Subscription::Bind(DriveControls* controls, Listener listener) {
  // Must come first: removing the old listener needs the controls_ and id_ that the next lines
  // overwrite.
  Reset();
  controls_ = engine::Ref<DriveControls>(controls);
  if (controls) id_ = controls->changed().AddListener(std::move(listener));
}

void DriveControls::Subscription::Reset() {
  if (controls_) controls_->changed().RemoveListener(id_);
  controls_.reset();
  id_ = 0;
}

}  // namespace vehicle
