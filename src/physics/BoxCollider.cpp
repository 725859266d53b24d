/*
 * Keeps a box's size and hands it to the physics side as a Box description, reporting a new size
 * through ShapeChanged.
 */
#include "physics/BoxCollider.h"

#include "engine/Check.h"

namespace physics {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(size) { SetCenter(center); }

void BoxCollider::SetSize(const glm::vec3& size) {
  MINIBUS_CHECK(engine::Check::Finite(size) && size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f,
                "a box size is finite and not negative");
  // An equal size returns early and so costs no rebuild.
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

physics::ShapeDesc BoxCollider::shapeSpec() const {
  physics::ShapeDesc spec;
  spec.kind = physics::ShapeDesc::Kind::Box;
  spec.size = size_;
  return spec;
}

}  // namespace physics
