#include "game/gameplay/Wiper.h"

#include "engine/Time.h"

namespace game {

void Wiper::Start() { CaptureRest(); }

// The rest pose is the arms' local rotation, so it holds whichever way the bus faces.
void Wiper::CaptureRest() {
  if (restKnown_) return;
  restKnown_ = true;
  if (wiperL) restL_ = wiperL->transform().localRotation();
  if (wiperR) restR_ = wiperR->transform().localRotation();
}

void Wiper::SetActive(bool on) {
  active_ = on;
  if (!on) ResetPos();
}

void Wiper::ResetPos() {
  CaptureRest();
  // A sweep still running would carry the arm on past its rest; it stops here.
  sweepL_.Cancel();
  sweepR_.Cancel();
  if (wiperL) wiperL->transform().SetLocalRotation(restL_);
  if (wiperR) wiperR->transform().SetLocalRotation(restR_);
  // From rest the next sweep has to go up the glass, never down off it.
  sweptUp_ = false;
}

void Wiper::Rotate() {
  CaptureRest();
  float angle;
  sweptUp_ = !sweptUp_;
  angle = sweptUp_ ? kSweepAngle : -kSweepAngle;
  if (wiperL) sweepL_ = engine::Tween::RotateAroundLocal(*wiperL, glm::vec3(0, 1, 0), angle, kSweepSeconds);
  if (wiperR) sweepR_ = engine::Tween::RotateAroundLocal(*wiperR, glm::vec3(0, 1, 0), angle, kSweepSeconds);
}

void Wiper::Update() {
  if (!active_) return;
  timer_ -= engine::Time::deltaTime();
  if (timer_ <= 0) {
    timer_ = kSweepSeconds;
    Rotate();
  }
}

}  // namespace game
