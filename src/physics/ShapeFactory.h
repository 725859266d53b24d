#pragma once
#include <glm/glm.hpp>

#include "physics/ShapeDesc.h"

namespace physics {

struct ColliderSlot;

// Builds the Bullet shape of a collider from what it asks for and the scale of its transform.
class ShapeFactory {
 public:
  // Leaves the slot without a shape (an inert collider) when the collider asks for something impossible (an empty mesh).
  static void Build(ColliderSlot& slot, const ShapeDesc& spec, const glm::vec3& scale);
};

}  // namespace physics
