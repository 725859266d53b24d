/*
 * Keeps a capsule's radius, height and axis and describes them to the physics side through
 * shapeSpec. Each setter stores a value only when it differs and then calls ShapeChanged, so
 * repeating a value causes no rebuild.
 */
#include "physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/Check.h"

namespace physics {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const glm::vec3& center)
    : radius_(radius), height_(height), direction_(std::clamp(direction, 0, 2)) {
  SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
  MINIBUS_CHECK(engine::Check::Finite(radius) && radius >= 0.0f, "a radius is finite and not negative");
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  MINIBUS_CHECK(engine::Check::Finite(height) && height >= 0.0f, "a height is finite and not negative");
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamped before the comparison: 5 becomes 2, so on a capsule already along Z nothing changes.
  axis = std::clamp(axis, 0, 2);
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

physics::ShapeDesc CapsuleCollider::shapeSpec() const {
  physics::ShapeDesc spec;
  spec.kind = physics::ShapeDesc::Kind::Capsule;
  spec.radius = radius_;
  spec.height = height_;
  spec.axis = direction_;
  return spec;
}

}  // namespace physics
