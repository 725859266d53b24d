#pragma once
#include "physics/Collider.h"

namespace physics {

// An oriented box, `size` being its full extents in the object's local units.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));

  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);
  physics::ShapeDesc shapeSpec() const override;

 private:
  glm::vec3 size_;
};

}  // namespace physics
