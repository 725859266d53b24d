#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Mask;
class RectTransform;
class UIBehaviour;
class Transform;
class VerticalLayoutGroup;

// What the walk knows at one node: where it is, and what the canvas groups and masks above it
// allow. Clip bounds are screen pixels (origin bottom-left): minX, minY, maxX, maxY.
struct UIWalkState {
  UIRect rect;
  const Canvas* canvas = nullptr;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  glm::vec4 clip{0.0f};
};

// The one place that decides where UI objects are and which of them show: drawing, hit-testing
// and the test harness all go through it, so what is drawn is exactly what can be hit. Layout
// groups are applied on the way down, before their children are placed.
// The UI components of one node, sorted once per walk so visitors need no casts of their own.
struct UINodeParts {
  static constexpr int kMax = 12;
  UIBehaviour* ui[kMax];  // in component order; later ones beyond kMax are ignored
  int count = 0;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;  // the enabled ones only, for these three
  Mask* mask = nullptr;
  VerticalLayoutGroup* layout = nullptr;
};

class UIWalker {
 public:
  class Visitor {
   public:
    // Called for every showing node, parents before children, in draw order.
    virtual void Visit(GameObject& go, const UIWalkState& state, const UINodeParts& parts) = 0;

   protected:
    ~Visitor() = default;
  };

  // Visits every enabled root canvas, lowest sort order first.
  static void Walk(Visitor& visitor);

  // Placement of one object, with its parents' layouts applied; hidden when not on a canvas.
  static UIRect RectOf(const GameObject& go);
  static UIRect ParentRectOf(const GameObject& go);
  // Active, on an enabled canvas, and not shrunk to zero here or above.
  static bool IsShowing(const GameObject& go);

  static UINodeParts Parts(const GameObject& go);
  static UIRect CanvasRect(const Canvas& canvas);
  static UIRect ChildRect(const UIRect& parent, const RectTransform* rt, const Transform& t);
};

}  // namespace engine
