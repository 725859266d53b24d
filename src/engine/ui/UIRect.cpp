/*
 * Converts between a node's own units and screen pixels through its affine map. Hit tests go
 * backwards through the inverse, so a turned rectangle is tested exactly, while ScreenBounds
 * encloses the turned corners in an upright box.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIRect::Corners(glm::vec2 out[4]) const {
  out[0] = ToScreen(localMin);
  out[1] = ToScreen({localMin.x, localMax.y});
  out[2] = ToScreen(localMax);
  out[3] = ToScreen({localMax.x, localMin.y});
}

bool UIRect::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
  float det = glm::determinant(glm::mat2(toScreen));
  // A map squashed flat has no inverse, so `local` is left untouched and the caller must check the
  // result.
  if (hidden || std::abs(det) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
  return true;
}

bool UIRect::Contains(glm::vec2 screen) const {
  glm::vec2 p;
  if (!ScreenToLocal(screen, p)) return false;
  return p.x >= localMin.x && p.x <= localMax.x && p.y >= localMin.y && p.y <= localMax.y;
}

glm::vec2 UIRect::PixelScale() const {
  // The columns are the images of the unit x and y axes, so their lengths are the scales whatever
  // the rotation.
  return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

glm::vec4 UIRect::ScreenBounds() const {
  glm::vec2 c[4];
  Corners(c);
  // Starting from a real corner keeps the origin out of the bounds.
  glm::vec4 b{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    b.x = std::min(b.x, c[i].x);
    b.y = std::min(b.y, c[i].y);
    b.z = std::max(b.z, c[i].x);
    b.w = std::max(b.w, c[i].y);
  }
  return b;
}

}  // namespace engine
