/*
 * Keeps one wheel angle that a finger, a held position or the spring back to centre drives, in
 * that order of priority. The pointer events only record the press and its position; LateUpdate
 * turns them into an angle once a frame and rotates the picture. TurnTo and LetGo likewise take
 * effect there.
 */
#include "game/controls/MySteerInput.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void MySteerInput::Awake() {
  wheelImage_ = GetComponent<engine::Image>();
  if (!wheelImage_) return;
  wheelObject_ = &wheelImage_->gameObject();
  wheelRect_ = &engine::RectTransform::Of(*wheelObject_);
  canvasGroup_ = GetComponentInParent<engine::CanvasGroup>();
  center_ = wheelRect_->screenPosition();
  eventTrigger_ = wheelObject_->GetComponent<engine::EventTrigger>();
  if (!eventTrigger_) eventTrigger_ = &wheelObject_->AddComponent<engine::EventTrigger>();
  eventTrigger_->AddListener(engine::EventTriggerType::PointerDown, [this](engine::PointerEventData& e) {
    e.Use();
    // The layout may have changed since creation (a resized window): take the centre afresh.
    if (wheelRect_) center_ = wheelRect_->screenPosition();
    pressed_ = true;
    touchPos_ = e.position;
    // Starting from the bearing of the press itself keeps the wheel from jumping to the finger;
    // only later movement turns it.
    lastBearing_ = Bearing(e.position);
  });
  eventTrigger_->AddListener(engine::EventTriggerType::Drag, [this](engine::PointerEventData& e) {
    e.Use();
    touchPos_ = e.position;
  });
  eventTrigger_->AddListener(engine::EventTriggerType::EndDrag,
                             [this](engine::PointerEventData&) { pressed_ = false; });
}

// The angle is left alone, so a wheel that was turned springs back from there once LateUpdate runs
// again.
void MySteerInput::Release() {
  pressed_ = false;
  held_ = false;
  input_ = 0;
}

void MySteerInput::OnEnable() { Release(); }
void MySteerInput::OnDisable() { Release(); }

float MySteerInput::Bearing(glm::vec2 p) const {
  glm::vec2 d = p - center_;
  glm::vec2 up(0.0f, 1.0f);
  float lengths = glm::length(d) * glm::length(up);
  if (lengths < 1e-15f) return 0.0f;
  float c = glm::clamp(glm::dot(up, d) / lengths, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

float MySteerInput::RoundInput(float angle, float maxAngle) {
  // nearbyint rounds in the default mode, to nearest with halves to even.
  return static_cast<float>(std::nearbyint(angle / maxAngle * 100.0f)) / 100.0f;
}

void MySteerInput::TurnTo(float v) {
  held_ = true;
  // A value that is not finite holds the wheel at the centre, so it can't spread into the angle.
  heldAt_ = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void MySteerInput::LetGo() { held_ = false; }

void MySteerInput::LateUpdate() {
  input_ = RoundInput(angle_, def_.maxAngle);
  if (wheelObject_ && !wheelObject_->activeSelf()) wheelObject_->SetActive(true);
  float maxAngle = def_.maxAngle;
  if (pressed_) {
    float newBearing = Bearing(touchPos_);
    if (glm::distance(touchPos_, center_) > def_.deadZoneRadius) {
      float delta = newBearing - lastBearing_;
      // The bearing is unsigned, 0 at the top and 180 at the bottom, so a clockwise move raises it
      // on the right half and lowers it on the left. Going from 90 to 80 on the left therefore
      // adds 10 degrees.
      if (touchPos_.x > center_.x) angle_ += delta;
      else angle_ -= delta;
    }
    if (angle_ > maxAngle) angle_ = maxAngle;
    else if (angle_ < -maxAngle) angle_ = -maxAngle;
    // Updated inside the dead zone too, so a finger leaving it does not add the whole bearing
    // change at once.
    lastBearing_ = newBearing;
  } else if (held_) {
    angle_ = heldAt_ * maxAngle;
  } else {
    float a = angle_;
    bool nearZero = std::fabs(a) < std::max(1e-6f * std::fabs(a), FLT_MIN * 8.0f);
    if (!nearZero) {
      // Within one returnSpeed of the centre the wheel snaps there whatever the frame time. With
      // the default 20, an angle of 15 becomes 0 at once, while 100 at dt 0.01 becomes 80.
      if (std::fabs(def_.returnSpeed) > std::fabs(a)) {
        angle_ = 0;
      } else {
        float step = def_.returnSpeed * engine::Time::deltaTime() * 100.0f;
        angle_ = a > 0 ? std::max(0.0f, a - step) : std::min(0.0f, a + step);
      }
    }
  }
  if (wheelRect_) wheelRect_->transform().SetLocalEulerAngles({0.0f, 0.0f, -angle_});
}

}  // namespace game
