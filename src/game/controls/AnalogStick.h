#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A virtual thumb stick for steering. The knob follows the finger within `radius` of the base's
// centre; `value` is the knob's sideways offset as a fraction of the radius, with a dead zone in
// the middle, and the knob springs back to the middle as soon as the finger lifts.
class AnalogStick : public engine::Component {
 public:
  struct Def {
    engine::RectTransform* knob = nullptr;
    float radius = 120;     // canvas units
    float deadZone = 0.1f;  // fraction of the radius around the middle that steers nothing
  };

  AnalogStick();
  explicit AnalogStick(Def def);

  // −1 full left … +1 full right.
  float value() const { return value_; }
  engine::RectTransform* knob() const { return knob_.get(); }
  bool IsPressed() const { return pressed_; }
  // Keyboard, controller and autopilot steering: holds the stick at `v` until LetGo, unless a
  // finger has it.
  void TurnTo(float v);
  void LetGo();
  // The steering value of a knob offset (canvas units from the middle).
  float ValueAt(glm::vec2 offset) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow(glm::vec2 screen);
  void Release();
  engine::Ref<engine::RectTransform> knob_;
  float radius_;
  float deadZone_;
  float value_ = 0;
  bool pressed_ = false;
  bool held_ = false;
  float heldAt_ = 0;
  glm::vec2 offset_{0.0f};
};

}  // namespace game
