#pragma once
#include <glm/glm.hpp>

namespace physics {

class Collider;
class Rigidbody;

// Result of a ray cast. The collider pointer is valid until that collider is destroyed.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
};

}  // namespace physics
