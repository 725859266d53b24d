/*
 * Measures and places a column of child rows. PreferredHeight adds up the row heights, recursing
 * through RowHeight into nested fitting groups; Fit writes that sum to the group's own rectangle,
 * and Apply writes anchors, size and position into the rows. Both passes pick and size rows
 * through RowRect and RowHeight, so they agree on the total.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {
// A child's rectangle and its own fitting group, found in one pass over its components.
RectTransform* RowRect(const GameObject& go, const VerticalLayoutGroup*& fitting) {
  RectTransform* rect = nullptr;
  // Callers pass this uninitialised, so it must be cleared even when no group is found.
  fitting = nullptr;
  for (auto& c : go.components()) {
    auto* ui = UIBehaviour::From(c.get());
    if (!ui) continue;
    if (ui->uiRole() == UIBehaviour::Role::Rect && !rect) rect = static_cast<RectTransform*>(ui);
    if (ui->uiRole() == UIBehaviour::Role::Layout && !fitting && ui->enabled() && static_cast<VerticalLayoutGroup*>(ui)->fitHeight)
      fitting = static_cast<VerticalLayoutGroup*>(ui);
  }
  return rect;
}

// Height a child row takes in the stack.
float RowHeight(const RectTransform& rt, const VerticalLayoutGroup* fitting) {
  return fitting ? fitting->PreferredHeight() : rt.sizeDelta.y;
}
}  // namespace

float VerticalLayoutGroup::PreferredHeight() const {
  float h = padding.top + padding.bottom;
  int rows = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const VerticalLayoutGroup* fitting;
    RectTransform* rt = RowRect(child->gameObject(), fitting);
    if (!rt) continue;
    h += RowHeight(*rt, fitting);
    ++rows;
  }
  // Gaps lie only between rows: three rows with spacing 5 add 10. Without the guard, an empty
  // group would lose one spacing.
  if (rows > 1) h += spacing * static_cast<float>(rows - 1);
  return h;
}

void VerticalLayoutGroup::Fit() const {
  if (!fitHeight) return;
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  // Only the height is ours to set; keep it independent of the anchors' vertical span.
  own->anchorMax.y = own->anchorMin.y;
  own->sizeDelta.y = PreferredHeight();
}

void VerticalLayoutGroup::Apply(const UIRect& own) const {
  glm::vec2 size = own.size();
  float innerWidth = size.x - padding.left - padding.right;
  float y = padding.top;  // distance from the top edge
  bool first = true;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const VerticalLayoutGroup* fitting;
    RectTransform* rt = RowRect(child->gameObject(), fitting);
    if (!rt) continue;
    if (!first) y += spacing;
    first = false;
    float h = RowHeight(*rt, fitting);
    // Both anchors sit on the parent's top-left corner, so positions below count from there, with
    // y negative downwards.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {0.0f, 1.0f};
    if (controlChildWidth) rt->sizeDelta.x = innerWidth;
    rt->sizeDelta.y = h;
    float w = rt->sizeDelta.x;
    float x = padding.left;
    if (!controlChildWidth) {
      // A row wider than innerWidth gets a negative shift here and sticks out equally on both
      // sides.
      if (childAlignment == Alignment::Center) x += (innerWidth - w) * 0.5f;
      else if (childAlignment == Alignment::Right) x += innerWidth - w;
    }
    // The position is that of the pivot: with x 10, y 30, a 100 by 20 row and a centred pivot, it
    // is (60, -40).
    rt->anchoredPosition = {x + rt->pivot.x * w, -(y + (1.0f - rt->pivot.y) * h)};
    y += h;
  }
}

}  // namespace engine
