#pragma once
#include "physics/Collider.h"

namespace physics {

// A sphere; a non-uniform scale uses its largest axis, as a sphere cannot stretch.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

  float radius() const { return radius_; }
  void SetRadius(float radius);
  physics::ShapeDesc shapeSpec() const override;

 private:
  float radius_;
};

}  // namespace physics
