/*
 * Holds a sphere's radius, reports a shape change only when the value differs, and describes the
 * sphere unscaled for the physics system.
 */
#include "physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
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

}  // namespace engine
