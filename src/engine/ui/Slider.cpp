/*
 * Maps a pointer position on a track to a value and shows that value through the anchors of the
 * fill and handle. Pointer input runs from SetFromPointer through SetNormalizedValue and SetValue
 * to SetValueWithoutNotify, which stores the clamped value and refreshes the visuals. Listeners
 * are told last, so they see the visuals already updated.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIWalker.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The limits may be given in reverse order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  float before = value();
  SetValueWithoutNotify(v);
  // Both sides are clamped values, so dragging on past the end of the bar does not fire the event
  // again.
  if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also holds for a reversed range: with minValue 10, maxValue 0 and value 7.5 this gives -2.5 /
  // -10 = 0.25.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float t = normalizedValue();
  // Only the anchors along the slider's axis follow the value. At t = 0.25 the fill spans 0 to
  // 0.25, or 0.75 to 1 when reversed.
  if (fillRect) {
    glm::vec2 lo{0.0f}, hi{1.0f};
    if (reversed) lo[axis] = 1.0f - t;
    else hi[axis] = t;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    glm::vec2 lo{0.0f}, hi{1.0f};
    lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

UIRect Slider::TrackRect() const {
  // The parent is measured because the parts themselves move or stretch with the value.
  for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
    if (!part) continue;
    if (Transform* p = part->transform().parent()) return UIWalker::RectOf(p->gameObject());
  }
  return UIWalker::RectOf(gameObject());
}

void Slider::SetFromPointer(glm::vec2 screen) {
  UIRect r = TrackRect();
  glm::vec2 local;
  if (!r.ScreenToLocal(screen, local)) return;
  local -= grabOffset_;
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float span = r.localMax[axis] - r.localMin[axis];
  if (span <= 0.0f) return;
  // On a track from -100 to 100, a finger at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = (local[axis] - r.localMin[axis]) / span;
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

bool Slider::FillOwnDrawItem(UIDrawItem& item) const {
  if (fillRect || handleRect) return false;  // its own child graphics show it
  item.kind = UIDrawKind::Slider;
  item.normalizedValue = normalizedValue();
  item.vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  item.reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  item.color = StateTint();
  return true;
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Drop the offset of an earlier grab, or a press on the bare bar would land beside the finger.
  grabOffset_ = {0.0f, 0.0f};
  if (handleRect && handleRect->ContainsScreenPoint(e.position)) {
    UIRect tr = TrackRect();
    glm::vec2 finger, centre;
    if (tr.ScreenToLocal(e.position, finger) && tr.ScreenToLocal(handleRect->ComputeRect().ScreenCenter(), centre))
      grabOffset_ = finger - centre;
    return;  // pressing the handle itself does not move it
  }
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
