/*
 * Holds the box's extents, asks for a shape rebuild when they really change, and describes the box
 * on request.
 */
#include "physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(size) { SetCenter(center); }

void BoxCollider::SetSize(const glm::vec3& size) {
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

}  // namespace engine
