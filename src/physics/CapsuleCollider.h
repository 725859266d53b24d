#pragma once
#include "physics/Collider.h"

namespace physics {

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                           const glm::vec3& center = glm::vec3(0.0f));

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);
  physics::ShapeDesc shapeSpec() const override;

 private:
  float radius_;
  float height_;
  int direction_;
};

}  // namespace physics
