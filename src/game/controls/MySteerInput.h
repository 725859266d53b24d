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
// centre itself); it stops at ± the lock (Def::maxAngle) and springs back once let go. The
// published `input()` is the angle as a fraction of the limit in hundredths, taken late in the
// frame from the angle the previous frame left.
class MySteerInput : public engine::Component {
 public:
  // How the wheel turns.
  struct Def {
    float maxAngle = 270;      // the lock, degrees either way
    float returnSpeed = 20;    // degrees per hundredth of a second, back to centre once let go
    float deadZoneRadius = 5;  // pixels round the centre where a finger turns nothing
  };

  MySteerInput() = default;
  explicit MySteerInput(Def def) : def_(def) {}
  const Def& def() const { return def_; }
  // The published steering, −1…1 in hundredths.
  float input() const { return input_; }
  // The wheel's angle in degrees, clockwise positive.
  float angle() const { return angle_; }
  // The finger's bearing from the centre as last seen (degrees).
  float lastBearing() const { return lastBearing_; }

  bool IsPressed() const { return pressed_; }
  // Keyboard, controller and autopilot steering: holds the wheel at `v` (−1…1) of its lock until
  // LetGo, unless a finger has it. Let go, it returns to centre as after a finger.
  void TurnTo(float v);
  void LetGo();
  bool IsHeld() const { return held_; }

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

  Def def_;
  engine::Ref<engine::GameObject> wheelObject_;
  engine::Ref<engine::Image> wheelImage_;
  engine::Ref<engine::RectTransform> wheelRect_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<engine::EventTrigger> eventTrigger_;
  float input_ = 0;
  float angle_ = 0;
  float lastBearing_ = 0;
  bool pressed_ = false;
  glm::vec2 center_{0.0f};
  glm::vec2 touchPos_{0.0f};
  bool held_ = false;
  float heldAt_ = 0;
};

}  // namespace game
