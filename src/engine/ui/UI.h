#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {

class GameObject;

// What the front end and tests ask of the UI as a whole. The renderer calls Collect once per
// frame and draws the items in order; it never lays out or hit-tests on its own.
class UI {
 public:
  static UIDrawList Collect();
  // Same, reusing the list's storage from the previous frame.
  static void Collect(UIDrawList& out);

  // The top-most raycast target under a window pixel (origin top-left), or null.
  static GameObject* HitTest(glm::vec2 windowPixel);
  // Active, on an enabled canvas and not shrunk to zero here or above.
  static bool IsShowing(const GameObject& go);
  // Centre of an object's rectangle in window pixels (origin top-left); false when not showing
  // or when a Mask above clips the centre away.
  static bool WindowCenter(const GameObject& go, glm::vec2& windowPixel);

  static glm::vec2 ScreenToWindow(glm::vec2 screen);
  static glm::vec2 WindowToScreen(glm::vec2 window);
};

}  // namespace engine
