#pragma once
#include <glm/glm.hpp>

#include "physics/ShapeSpec.h"

namespace physics {

struct ColliderSlot;

// Builds the Bullet shape of a collider from what it asks for and the scale of its transform.
class ShapeFactory {
 public:
  // Leaves the slot without a shape (an inert collider) when the collider asks for something impossible (an empty mesh).
  static void Build(ColliderSlot& slot, const ShapeSpec& spec, const glm::vec3& scale);
};

}  // namespace physics
