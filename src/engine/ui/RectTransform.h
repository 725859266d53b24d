#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class GameObject;

// The rectangle of a UI object, placed inside its parent's rectangle by anchors, pivot, size and
// position, in canvas units (y up). Scale and rotation come from the object's Transform (local
// scale x/y, rotation about z), so scale tweens and a turning steering wheel need nothing extra.
// A scale of zero hides the object and its children and stops them being hit.
// An object under a canvas without a RectTransform simply covers its parent's rectangle.
class RectTransform : public UIBehaviour {
 public:
  Role uiRole() const override { return Role::Rect; }

  glm::vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle, (0,0) bottom-left
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};       // fraction of this rectangle the position and rotation refer to
  glm::vec2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' span
  glm::vec2 anchoredPosition{0.0f};     // pivot relative to the anchors' reference point

  // The RectTransform of `go`, added if it has none.
  static RectTransform& Of(GameObject& go);

  // Placement on screen, with the layout of every parent applied first; hidden (and zero-sized)
  // when the object is not under an enabled canvas.
  UIRect ComputeRect() const;
  // Size of the rectangle in canvas units (before scale).
  glm::vec2 rectSize() const { return ComputeRect().size(); }
  // The pivot in screen pixels (origin bottom-left, y up).
  glm::vec2 screenPosition() const;
  // Screen pixel corners: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(glm::vec2 out[4]) const { ComputeRect().Corners(out); }
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const { return ComputeRect().ScreenToLocal(screen, local); }
  bool ContainsScreenPoint(glm::vec2 screen) const { return ComputeRect().Contains(screen); }

  // Sets the width (axis 0) or height (axis 1) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Stretches over the whole parent, inset by `insetMin` from the left/bottom and `insetMax`
  // from the right/top (positive insets shrink the rectangle).
  void Stretch(glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});

  // The root canvas this object is drawn on, if any.
  Canvas* canvas() const;
};

}  // namespace engine
