#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The on-screen steering wheel. A finger turns it by moving round its centre (not near the
// centre itself); it stops at ±steeringWheelMaximumsteerAngle and springs back once let go. The
// published `input` is the angle as a fraction of the limit in hundredths, taken late in the
// frame from the angle the previous frame left.
class MySteerInput : public engine::Component {
 public:
  engine::Ref<engine::GameObject> steeringWheelObject;
  engine::Ref<engine::Image> steeringWheelTexture;
  float input = 0;
  float steeringWheelAngle = 0;
  float steeringWheelMaximumsteerAngle = 270;
  // Degrees per hundredth of a second.
  float steeringWheelResetPosSpeed = 20;
  // Pixels.
  float steeringWheelCenterDeadZoneRadius = 5;
  engine::Ref<engine::RectTransform> steeringWheelRect;
  engine::Ref<engine::CanvasGroup> steeringWheelCanvasGroup;
  float steeringWheelTempAngle = 0;
  float steeringWheelNewAngle = 0;
  bool steeringWheelPressed = false;
  glm::vec2 steeringWheelCenter{0.0f};
  glm::vec2 steeringWheelTouchPos{0.0f};
  engine::Ref<engine::EventTrigger> eventTrigger;

  bool IsPressed() const { return steeringWheelPressed; }
  // Keyboard, controller and autopilot steering: holds the wheel at `v` (−1…1) of its lock until
  // LetGo, unless a finger has it. Let go, it returns to centre as after a finger.
  void TurnTo(float v);
  void LetGo();
  bool IsHeld() const { return _held; }

  // Unsigned angle in degrees between screen-up and `p` − centre.
  float Bearing(glm::vec2 p) const;
  // The published value of an angle: ratio in hundredths, halves to even.
  static float RoundInput(float angle, float maxAngle);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Release();
  bool _held = false;
  float _heldAt = 0;
};

}  // namespace game
