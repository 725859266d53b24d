/*
 * Leaves placement to UIWalker, which is asked afresh on each call, and rewrites the layout fields
 * to reach a wanted size or inset.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIWalker.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return go.AddComponent<RectTransform>();
}

UIRect RectTransform::ComputeRect() const { return UIWalker::RectOf(gameObject()); }

glm::vec2 RectTransform::screenPosition() const { return ComputeRect().ToScreen({0.0f, 0.0f}); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  UIRect parent = UIWalker::ParentRectOf(gameObject());
  // With anchors 0 and 1 in a parent 400 wide the span is 400, so size 300 stores -100.
  float span = (anchorMax[axis] - anchorMin[axis]) * parent.size()[axis];
  sizeDelta[axis] = size - span;
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Insets 10 and 30 give -40 here and position -10, so the edges move in by 10 and 30.
  sizeDelta = -(insetMin + insetMax);
  anchoredPosition = (insetMin - insetMax) * 0.5f;
}

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace engine
