/*
 * Stores a sphere's radius and describes it, unscaled, as a ShapeDesc for the physics system to
 * build from.
 */
#include "physics/SphereCollider.h"

#include "engine/Check.h"

namespace physics {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
  MINIBUS_CHECK(engine::Check::Finite(radius) && radius >= 0.0f, "a radius is finite and not negative");
  // An unchanged radius returns early, so ShapeChanged runs only for a real difference.
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

physics::ShapeDesc SphereCollider::shapeSpec() const {
  physics::ShapeDesc spec;
  spec.kind = physics::ShapeDesc::Kind::Sphere;
  spec.radius = radius_;
  return spec;
}

}  // namespace physics
