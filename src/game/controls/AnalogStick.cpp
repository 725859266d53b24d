#include "game/controls/AnalogStick.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace game {

AnalogStick::AnalogStick() : AnalogStick(Def{}) {}

AnalogStick::AnalogStick(Def def) : _knob(def.knob), _radius(def.radius), _deadZone(def.deadZone) {}

void AnalogStick::Awake() {
  auto* trigger = GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = &gameObject().AddComponent<engine::EventTrigger>();
  trigger->AddListener(engine::EventTriggerType::PointerDown, [this](engine::PointerEventData& e) {
    e.Use();
    _pressed = true;
    Follow(e.position);
  });
  trigger->AddListener(engine::EventTriggerType::Drag, [this](engine::PointerEventData& e) {
    e.Use();
    if (_pressed) Follow(e.position);
  });
  // Pointer-up, not end-of-drag: a short press that never became a drag must let go too.
  trigger->AddListener(engine::EventTriggerType::PointerUp, [this](engine::PointerEventData&) { Release(); });
}

void AnalogStick::OnDisable() {
  Release();
  _held = false;
}

void AnalogStick::Release() {
  _pressed = false;
  _offset = {0.0f, 0.0f};
  _value = 0;
}

float AnalogStick::ValueAt(glm::vec2 offset) const {
  if (_radius <= 0) return 0;
  float x = glm::clamp(offset.x / _radius, -1.0f, 1.0f);
  float dz = glm::clamp(_deadZone, 0.0f, 0.99f);
  if (std::fabs(x) <= dz) return 0;
  return std::copysign((std::fabs(x) - dz) / (1.0f - dz), x);
}

void AnalogStick::Follow(glm::vec2 screen) {
  glm::vec2 local;
  if (!engine::RectTransform::Of(gameObject()).ScreenPointToLocal(screen, local)) return;
  float length = glm::length(local);
  if (length > _radius && length > 0) local *= _radius / length;
  _offset = local;
  _value = ValueAt(local);
}

void AnalogStick::TurnTo(float v) {
  _held = true;
  _heldAt = std::isfinite(v) ? glm::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void AnalogStick::LetGo() {
  _held = false;
  if (!_pressed) Release();
}

void AnalogStick::LateUpdate() {
  if (!_pressed && _held) {
    _value = _heldAt;
    float dz = glm::clamp(_deadZone, 0.0f, 0.99f);
    float x = _heldAt == 0 ? 0 : std::copysign(dz + std::fabs(_heldAt) * (1.0f - dz), _heldAt);
    _offset = {x * _radius, 0.0f};
  }
  if (_knob) _knob->anchoredPosition = _offset;
}

}  // namespace game
