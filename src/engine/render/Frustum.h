#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// The view volume of a camera as six planes pointing inwards, for culling what lies outside it:
// the renderer skips drawing it, the figure poser skips posing it.
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  // From the rows of a view-projection matrix (clip space -w..w on every axis).
  static Frustum FromViewProjection(const glm::mat4& vp) {
    glm::mat4 t = glm::transpose(vp);
    Frustum f;
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& q : f.planes) q /= glm::length(glm::vec3(q));
    return f;
  }

  bool Overlaps(const Bounds& b) const {
    for (const auto& p : planes) {
      glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
      if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
  }

  bool Overlaps(const glm::vec3& center, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace engine
