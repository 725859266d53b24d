#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIWalker.h"

namespace engine {
namespace {
// Axis-aligned screen bounds of an object (the scroll view assumes it is not rotated).
glm::vec4 Bounds(const GameObject& go) { return UIWalker::RectOf(go).ScreenBounds(); }
}  // namespace

bool ScrollRect::Limits(glm::vec2& low, glm::vec2& high) const {
  const RectTransform* c = content.get();
  if (!c) return false;
  const GameObject& view = viewport ? viewport->gameObject() : gameObject();
  glm::vec4 v = Bounds(view);
  glm::vec4 b = Bounds(c->gameObject());
  // Horizontal: the left edges align at one end, the right edges at the other.
  float contentW = b.z - b.x, viewW = v.z - v.x;
  low.x = std::min(v.z - b.z, v.x - b.x);
  high.x = v.x - b.x;
  if (contentW <= viewW) low.x = high.x;
  // Vertical: the top edges align at one end (the start), the bottom edges at the other.
  float contentH = b.w - b.y, viewH = v.w - v.y;
  low.y = v.w - b.w;
  high.y = std::max(v.w - b.w, v.y - b.y);
  if (contentH <= viewH) high.y = low.y;
  return true;
}

glm::vec2 ScrollRect::MoveBy(glm::vec2 screenDelta) {
  RectTransform* c = content.get();
  glm::vec2 low, high;
  if (!c || !Limits(low, high)) return {0.0f, 0.0f};
  glm::vec2 move{horizontal ? screenDelta.x : 0.0f, vertical ? screenDelta.y : 0.0f};
  // Also pulls content back inside when it was out of range (the list got shorter).
  move = glm::clamp(move, low, high);
  if (!horizontal) move.x = 0.0f;
  if (!vertical) move.y = 0.0f;
  if (move == glm::vec2(0.0f)) return move;
  // Screen pixels to the content's own units, through its parent's placement.
  UIRect parent = UIWalker::ParentRectOf(c->gameObject());
  glm::vec2 a, b;
  if (!parent.ScreenToLocal({0.0f, 0.0f}, a) || !parent.ScreenToLocal(move, b)) return {0.0f, 0.0f};
  c->anchoredPosition += b - a;
  onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
  return move;
}

float ScrollRect::Normalized(int axis) const {
  glm::vec2 low, high;
  if (!Limits(low, high) || high[axis] - low[axis] <= 0.0f) return 0.0f;
  // Moving by `low` reaches the right or the top end (normalized 1), by `high` the other.
  return std::clamp(1.0f + low[axis] / (high[axis] - low[axis]), 0.0f, 1.0f);
}

void ScrollRect::SetNormalized(int axis, float t) {
  glm::vec2 low, high;
  if (std::isnan(t) || !Limits(low, high)) return;
  t = std::clamp(t, 0.0f, 1.0f);
  float span = high[axis] - low[axis];
  glm::vec2 move{0.0f};
  move[axis] = low[axis] + (1.0f - t) * span;
  bool h = horizontal, v = vertical;
  horizontal = axis == 0;
  vertical = axis == 1;
  MoveBy(move);
  horizontal = h;
  vertical = v;
}

float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float t) { SetNormalized(1, t); }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float t) { SetNormalized(0, t); }

void ScrollRect::ScrollViews(float views) {
  glm::vec2 low, high;
  if (!vertical || !std::isfinite(views) || !Limits(low, high)) return;
  float span = high.y - low.y;
  if (span <= 0.0f) return;
  const GameObject& view = viewport ? viewport->gameObject() : gameObject();
  glm::vec4 v = Bounds(view);
  StopMovement();
  SetVerticalNormalizedPosition(verticalNormalizedPosition() + views * (v.w - v.y) / span);
}

void ScrollRect::OnPointerDown(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {0.0f, 0.0f};
  dragMoved_ = {0.0f, 0.0f};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (dragging_) dragMoved_ += MoveBy(e.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  if (float notches = Input::mouseWheel(); notches != 0.0f && !dragging_) {
    // Only the list under the pointer turns, and not one covered by a window above it.
    GameObject* hit = UI::HitTest(Input::mousePosition());
    if (hit && hit->GetComponentInParent<ScrollRect>() == this) ScrollViews(notches * wheelStep);
  }
  if (dragging_) {
    // The finger's speed, smoothed over a few frames so the release speed is not one jittery sample.
    velocity_ = glm::mix(velocity_, dragMoved_ / dt, std::min(1.0f, dt * 10.0f));
    dragMoved_ = {0.0f, 0.0f};
    return;
  }
  if (velocity_ == glm::vec2(0.0f)) return;
  glm::vec2 moved = MoveBy(velocity_ * dt);
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(velocity_[axis]) < 1.0f || moved[axis] == 0.0f) velocity_[axis] = 0.0f;
}

}  // namespace engine
