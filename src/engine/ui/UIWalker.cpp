/*
 * Lays out the UI from each root canvas down and computes node rectangles on demand, storing none
 * of them. Walk carries rectangle, alpha, interaction flags and clip from parent to child by
 * value, so siblings do not affect each other. RectOf repeats the same layout steps for a single
 * chain of ancestors, and both rely on ChildRect. A change to the order of layout steps in
 * WalkNode must therefore be made in RectOf too.
 */
#include "engine/ui/UIWalker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {
using NodeParts = UINodeParts;
NodeParts Gather(const GameObject& go) { return UIWalker::Parts(go); }

// glm matrices are filled column by column, so the translation sits in the last three values.
glm::mat3 Translate(glm::vec2 t) { return glm::mat3(1, 0, 0, 0, 1, 0, t.x, t.y, 1); }
glm::mat3 Rotate(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
}
glm::mat3 Scale(glm::vec2 s) { return glm::mat3(s.x, 0, 0, 0, s.y, 0, 0, 0, 1); }

bool ZeroScale(const Transform& t) {
  const glm::vec3& s = t.localScale();
  return std::abs(s.x) < 1e-6f || std::abs(s.y) < 1e-6f;
}

// Visits a node before its children, which gives back-to-front order. The root keeps the canvas
// rectangle it was given instead of one from its own transform.
void WalkNode(GameObject& go, const UIWalkState& parent, bool isRoot, UIWalker::Visitor& visitor) {
  if (!go.activeInHierarchy()) return;
  NodeParts parts = Gather(go);
  UIWalkState st = parent;
  if (!isRoot) {
    // Fit has to come before ChildRect, which reads the RectTransform fields. Apply comes later
    // because it needs the finished rectangle, and before the children are measured.
    if (parts.layout) parts.layout->Fit();
    st.rect = UIWalker::ChildRect(parent.rect, parts.rect, go.transform());
  }
  // Children inherit the hidden flag, so the whole subtree can be skipped.
  if (st.rect.hidden) return;
  if (parts.group) {
    const CanvasGroup& g = *parts.group;
    // Replaces the inherited values instead of combining them: under a parent at alpha 0.5, a
    // group at 0.8 gives 0.8 here and 0.4 otherwise.
    if (g.ignoreParentGroups) {
      st.alpha = g.alpha;
      st.interactable = g.interactable;
      st.blocksRaycasts = g.blocksRaycasts;
    } else {
      st.alpha *= g.alpha;
      st.interactable = st.interactable && g.interactable;
      st.blocksRaycasts = st.blocksRaycasts && g.blocksRaycasts;
    }
  }
  visitor.Visit(go, st, parts);
  if (parts.layout) parts.layout->Apply(st.rect);
  // Applied after Visit, so the mask's own node is clipped by the masks above it but not by
  // itself.
  if (parts.mask) {
    glm::vec4 b = st.rect.ScreenBounds();
    if (st.clipped) {
      b = {std::max(b.x, st.clip.x), std::max(b.y, st.clip.y), std::min(b.z, st.clip.z), std::min(b.w, st.clip.w)};
      // Masks that do not meet give a maximum below the minimum; raising it makes the clip empty
      // instead of negative in size.
      b.z = std::max(b.z, b.x);
      b.w = std::max(b.w, b.y);
    }
    st.clipped = true;
    st.clip = b;
  }
  const auto& children = go.transform().children();
  for (size_t i = 0; i < children.size(); ++i) WalkNode(children[i]->gameObject(), st, false, visitor);
}
}  // namespace

UINodeParts UIWalker::Parts(const GameObject& go) {
  UINodeParts p;
  for (auto& c : go.components()) {
    auto* ui = UIBehaviour::From(c.get());
    if (!ui) continue;
    // Components past kMax are left out of the list but can still fill the named parts below.
    if (p.count < UINodeParts::kMax) p.ui[p.count++] = ui;
    switch (ui->uiRole()) {
      case UIBehaviour::Role::Rect:
        if (!p.rect) p.rect = static_cast<RectTransform*>(ui);
        break;
      case UIBehaviour::Role::Group:
        // Groups, masks and layouts count only while enabled, so a disabled one does not hide an
        // enabled one after it. The rect is taken regardless of that.
        if (!p.group && ui->enabled()) p.group = static_cast<CanvasGroup*>(ui);
        break;
      case UIBehaviour::Role::Mask:
        if (!p.mask && ui->enabled()) p.mask = static_cast<Mask*>(ui);
        break;
      case UIBehaviour::Role::Layout:
        if (!p.layout && ui->enabled()) p.layout = static_cast<VerticalLayoutGroup*>(ui);
        break;
      default:
        break;
    }
  }
  return p;
}

UIRect UIWalker::CanvasRect(const Canvas& canvas) {
  UIRect r;
  float s = canvas.scaleFactor();
  r.toScreen = Scale({s, s});
  r.localMin = {0.0f, 0.0f};
  r.localMax = canvas.size();
  return r;
}

// Places a child from its anchors, which are fractions of the parent's rectangle. In a parent
// spanning 0 to 200, both anchors at 0.5, sizeDelta 80, position 10 and pivot 0.5 give a width of
// 80 around 110, so 70 to 150. Anchors 0 and 1 with sizeDelta -20 give a width of 180. Without a
// RectTransform the child fills its parent.
UIRect UIWalker::ChildRect(const UIRect& parent, const RectTransform* rt, const Transform& t) {
  glm::vec2 aMin{0.0f}, aMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f}, pos{0.0f};
  if (rt) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
    pos = rt->anchoredPosition;
  }
  glm::vec2 psize = parent.size();
  glm::vec2 refMin = parent.localMin + aMin * psize;
  glm::vec2 refMax = parent.localMin + aMax * psize;
  glm::vec2 size = refMax - refMin + sizeDelta;
  glm::vec2 pivotPos = refMin + (refMax - refMin) * pivot + pos;
  glm::vec2 scale{t.localScale().x, t.localScale().y};
  glm::mat3 local = Translate(pivotPos);
  const glm::quat& q = t.localRotation();
  if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {  // most UI objects are not turned: skip the trig
    // Turning the x axis and reading its angle in the plane reduces the quaternion to a 2D
    // rotation.
    glm::vec3 axis = q * glm::vec3(1, 0, 0);
    local = local * Rotate(std::atan2(axis.y, axis.x));
  }

  UIRect r;
  r.hidden = parent.hidden || ZeroScale(t);
  // Applied right to left: scale and rotation act around the pivot, which is the local origin, and
  // only then is it moved into place.
  r.toScreen = parent.toScreen * local * Scale(scale);
  r.localMin = -pivot * size;
  r.localMax = (1.0f - pivot) * size;
  return r;
}

void UIWalker::Walk(Visitor& visitor) {
  for (Canvas* canvas : Canvas::RootCanvases()) {
    UIWalkState st;
    st.canvas = canvas;
    st.rect = CanvasRect(*canvas);
    WalkNode(canvas->gameObject(), st, true, visitor);
  }
}

namespace {
// The chain from the root canvas down to `go`; empty when `go` is on no canvas.
std::vector<const GameObject*> ChainFromCanvas(const GameObject& go, const Canvas*& canvas) {
  canvas = Canvas::RootOf(go);
  std::vector<const GameObject*> chain;
  if (!canvas) return chain;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Transforms above the root canvas play no part in the layout.
    if (&t->gameObject() == &canvas->gameObject()) break;
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}
}  // namespace

UIRect UIWalker::RectOf(const GameObject& go) {
  const Canvas* canvas = nullptr;
  auto chain = ChainFromCanvas(go, canvas);
  if (chain.empty() || !canvas->isActiveAndEnabled()) {
    UIRect none;
    none.hidden = true;
    return none;
  }
  UIRect r = CanvasRect(*canvas);
  for (size_t i = 0; i < chain.size(); ++i) {
    NodeParts parts = Gather(*chain[i]);
    if (i > 0) {
      if (parts.layout) parts.layout->Fit();
      r = ChildRect(r, parts.rect, chain[i]->transform());
    }
    // Each ancestor's layout must place its children before the next rectangle is read. The last
    // node's own children do not matter here, so it is skipped.
    if (i + 1 < chain.size() && parts.layout) parts.layout->Apply(r);
  }
  return r;
}

UIRect UIWalker::ParentRectOf(const GameObject& go) {
  // The root canvas has no parent rectangle and uses its own below. An object on no canvas
  // compares null with null, so it also falls through and ends up hidden.
  if (Transform* p = go.transform().parent(); p && Canvas::RootOf(go) != go.GetComponent<Canvas>())
    return RectOf(p->gameObject());
  const Canvas* canvas = Canvas::RootOf(go);
  if (canvas) return CanvasRect(*canvas);
  UIRect none;
  none.hidden = true;
  return none;
}

bool UIWalker::IsShowing(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  const Canvas* canvas = Canvas::RootOf(go);
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    // Stops before the canvas's own scale is tested, since CanvasRect takes its size from
    // scaleFactor instead.
    if (&t->gameObject() == &canvas->gameObject()) break;
    if (ZeroScale(*t)) return false;
  }
  return true;
}

}  // namespace engine
