/*
 * Turns finger movement, a programmed hold or the spring-back into one wheel angle, and publishes
 * that angle as the steering value. The pointer listeners only record whether and where the wheel
 * is touched; LateUpdate does the turning, with a finger taking precedence over TurnTo's hold, and
 * the hold over the spring. Disabling or enabling the component drops both finger and hold.
 */
#include "game/controls/MySteerInput.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void MySteerInput::Awake() {
  steeringWheelTexture = GetComponent<engine::Image>();
  if (!steeringWheelTexture) return;
  steeringWheelObject = &steeringWheelTexture->gameObject();
  steeringWheelRect = &engine::RectTransform::Of(*steeringWheelObject);
  steeringWheelCanvasGroup = GetComponentInParent<engine::CanvasGroup>();
  steeringWheelCenter = steeringWheelRect->screenPosition();
  eventTrigger = steeringWheelObject->GetComponent<engine::EventTrigger>();
  if (!eventTrigger) eventTrigger = &steeringWheelObject->AddComponent<engine::EventTrigger>();
  eventTrigger->AddListener(engine::EventTriggerType::PointerDown, [this](engine::PointerEventData& e) {
    e.Use();
    // The layout may have changed since creation (a resized window): take the centre afresh.
    if (steeringWheelRect) steeringWheelCenter = steeringWheelRect->screenPosition();
    steeringWheelPressed = true;
    steeringWheelTouchPos = e.position;
    // The grab point is the reference for the first delta, so the wheel does not jump to the
    // finger.
    steeringWheelTempAngle = Bearing(e.position);
  });
  eventTrigger->AddListener(engine::EventTriggerType::Drag, [this](engine::PointerEventData& e) {
    e.Use();
    steeringWheelTouchPos = e.position;
  });
  eventTrigger->AddListener(engine::EventTriggerType::EndDrag,
                            [this](engine::PointerEventData&) { steeringWheelPressed = false; });
}

void MySteerInput::Release() {
  // The angle is left alone; later LateUpdate calls spring it back from where it stood.
  steeringWheelPressed = false;
  _held = false;
  input = 0;
}

void MySteerInput::OnEnable() { Release(); }
void MySteerInput::OnDisable() { Release(); }

float MySteerInput::Bearing(glm::vec2 p) const {
  glm::vec2 d = p - steeringWheelCenter;
  glm::vec2 up(0.0f, 1.0f);
  float lengths = glm::length(d) * glm::length(up);
  // A point on the centre has no direction, and dividing by its length would fail.
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = glm::clamp(glm::dot(up, d) / lengths, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

// An angle of 100 with a limit of 270 gives 37.04, rounded to 37, so 0.37.
float MySteerInput::RoundInput(float angle, float maxAngle) {
  // nearbyint rounds in the default mode, to nearest with halves to even.
  return static_cast<float>(std::nearbyint(angle / maxAngle * 100.0f)) / 100.0f;
}

void MySteerInput::TurnTo(float v) {
  _held = true;
  // Clamping does not remove NaN, so a non-finite value is replaced by centre.
  _heldAt = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void MySteerInput::LetGo() { _held = false; }

void MySteerInput::LateUpdate() {
  input = RoundInput(steeringWheelAngle, steeringWheelMaximumsteerAngle);
  if (steeringWheelObject && !steeringWheelObject->activeSelf()) steeringWheelObject->SetActive(true);
  float maxAngle = steeringWheelMaximumsteerAngle;
  if (steeringWheelPressed) {
    steeringWheelNewAngle = Bearing(steeringWheelTouchPos);
    if (glm::distance(steeringWheelTouchPos, steeringWheelCenter) > steeringWheelCenterDeadZoneRadius) {
      float delta = steeringWheelNewAngle - steeringWheelTempAngle;
      // Bearing is unsigned, so a clockwise move raises it right of the centre and lowers it on
      // the left. Going from 90 to 80 on the left gives a delta of -10, subtracted to turn the
      // wheel by +10.
      if (steeringWheelTouchPos.x > steeringWheelCenter.x) steeringWheelAngle += delta;
      else steeringWheelAngle -= delta;
    }
    if (steeringWheelAngle > maxAngle) steeringWheelAngle = maxAngle;
    else if (steeringWheelAngle < -maxAngle) steeringWheelAngle = -maxAngle;
    // Updated inside the dead zone too, so leaving it does not add a jump.
    steeringWheelTempAngle = steeringWheelNewAngle;
  } else if (_held) {
    steeringWheelAngle = _heldAt * maxAngle;
  } else {
    float a = steeringWheelAngle;
    bool nearZero = std::fabs(a) < std::max(1e-6f * std::fabs(a), FLT_MIN * 8.0f);
    if (!nearZero) {
      if (std::fabs(steeringWheelResetPosSpeed) > std::fabs(a)) {
        steeringWheelAngle = 0;
      } else {
        // At speed 20 and a frame of 0.02 s the step is 40 degrees; max and min stop it at centre.
        float step = steeringWheelResetPosSpeed * engine::Time::deltaTime() * 100.0f;
        steeringWheelAngle = a > 0 ? std::max(0.0f, a - step) : std::min(0.0f, a + step);
      }
    }
  }
  if (steeringWheelRect) steeringWheelRect->transform().SetLocalEulerAngles({0.0f, 0.0f, -steeringWheelAngle});
}

}  // namespace game
