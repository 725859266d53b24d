#pragma once
#include <glm/glm.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the bar (the gear
// lever, volume, fuel and health bars). With fillRect/handleRect it moves those objects to show
// the value, Unity-style; without them the front end draws it in a default look from its draw
// item. The bar used for the pointer is the handle's parent, else the fill's parent, else the
// slider itself. Pressing on the handle keeps the finger's offset, so the value does not jump.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start of the bar to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Event<float> onValueChanged;

  // The value clamped into the range (and rounded with wholeNumbers).
  float value() const { return Clamp(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  unsigned handledPointerEvents() const override { return Down | Up | Drag; }
  bool usesDragThreshold() const override { return false; }
  bool FillOwnDrawItem(UIDrawItem& item) const override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);
  UIRect TrackRect() const;

  float value_ = 0.0f;
  glm::vec2 grabOffset_{0.0f};  // finger minus handle centre, in the track's units
};

}  // namespace engine
