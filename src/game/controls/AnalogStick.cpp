/*
 * Turns a finger's drag, or a value set through TurnTo, into a horizontal value from −1 to 1 and a
 * knob position. Pointer events write offset and value at once; LateUpdate applies the held value
 * while no finger is down, then moves the knob.
 */
#include "game/controls/AnalogStick.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace game {

AnalogStick::AnalogStick() : AnalogStick(Def{}) {}

AnalogStick::AnalogStick(Def def) : knob_(def.knob), radius_(def.radius), deadZone_(def.deadZone) {}

void AnalogStick::Awake() {
  auto* trigger = GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = &gameObject().AddComponent<engine::EventTrigger>();
  trigger->AddListener(engine::EventTriggerType::PointerDown, [this](engine::PointerEventData& e) {
    e.Use();
    pressed_ = true;
    Follow(e.position);
  });
  trigger->AddListener(engine::EventTriggerType::Drag, [this](engine::PointerEventData& e) {
    e.Use();
    if (pressed_) Follow(e.position);
  });
  // Pointer-up, not end-of-drag: a short press that never became a drag must let go too.
  trigger->AddListener(engine::EventTriggerType::PointerUp, [this](engine::PointerEventData&) { Release(); });
}

void AnalogStick::OnDisable() {
  Release();
  held_ = false;
}

void AnalogStick::Release() {
  pressed_ = false;
  offset_ = {0.0f, 0.0f};
  value_ = 0;
}

// Rescales what lies beyond the dead zone so the value grows from 0 without a jump: with a dead
// zone of 0.2, x = 0.6 gives (0.6 − 0.2) / 0.8 = 0.5.
float AnalogStick::ValueAt(glm::vec2 offset) const {
  if (radius_ <= 0) return 0;
  float x = glm::clamp(offset.x / radius_, -1.0f, 1.0f);
  // The cap at 0.99 keeps the divisor below above zero.
  float dz = glm::clamp(deadZone_, 0.0f, 0.99f);
  if (std::fabs(x) <= dz) return 0;
  return std::copysign((std::fabs(x) - dz) / (1.0f - dz), x);
}

void AnalogStick::Follow(glm::vec2 screen) {
  glm::vec2 local;
  if (!engine::RectTransform::Of(gameObject()).ScreenPointToLocal(screen, local)) return;
  float length = glm::length(local);
  if (length > radius_ && length > 0) local *= radius_ / length;
  offset_ = local;
  value_ = ValueAt(local);
}

void AnalogStick::TurnTo(float v) {
  held_ = true;
  heldAt_ = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void AnalogStick::LetGo() {
  held_ = false;
  // A finger still on the stick keeps its value.
  if (!pressed_) Release();
}

void AnalogStick::LateUpdate() {
  if (!pressed_ && held_) {
    value_ = heldAt_;
    float dz = glm::clamp(deadZone_, 0.0f, 0.99f);
    // Inverse of ValueAt, so the knob sits where a finger would give this value: 0.5 with a dead
    // zone of 0.2 gives 0.6.
    float x = heldAt_ == 0 ? 0 : std::copysign(dz + std::fabs(heldAt_) * (1.0f - dz), heldAt_);
    offset_ = {x * radius_, 0.0f};
  }
  if (knob_) knob_->anchoredPosition = offset_;
}

}  // namespace game
