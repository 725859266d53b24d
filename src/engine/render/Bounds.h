#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box, used for mesh extents and for culling what lies outside the view.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  // The box around this box after `m` (a world matrix): what a moved mesh covers.
  Bounds Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    glm::vec3 e = extents();
    glm::vec3 r(0.0f);
    for (int i = 0; i < 3; ++i) r += glm::abs(glm::vec3(m[i])) * e[i];
    return {c - r, c + r};
  }
};

}  // namespace engine
