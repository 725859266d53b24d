#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where one UI node sits on screen: its rectangle in its own units (relative to its pivot) and the
// affine map from those units to screen pixels (origin bottom-left, y up). Rotation and scale of
// the node and all its parents are in the map, so a rotated wheel hit-tests as drawn.
struct UIRect {
  glm::mat3 toScreen{1.0f};
  glm::vec2 localMin{0.0f};
  glm::vec2 localMax{0.0f};
  bool hidden = false;  // a zero scale here or above: not drawn, not hit

  glm::vec2 size() const { return localMax - localMin; }
  glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void Corners(glm::vec2 out[4]) const;
  glm::vec2 ScreenCenter() const { return ToScreen((localMin + localMax) * 0.5f); }
  // False when the map cannot be inverted (a zero scale).
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool Contains(glm::vec2 screen) const;
  // Screen pixels per local unit along the node's own x and y axes.
  glm::vec2 PixelScale() const;
  // Axis-aligned bounds of the corners: (minX, minY, maxX, maxY).
  glm::vec4 ScreenBounds() const;
};

}  // namespace engine
