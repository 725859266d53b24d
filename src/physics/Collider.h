#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "physics/ShapeDesc.h"

namespace physics {
class PhysicsSystem;
struct ColliderSlot;
}  // namespace physics

namespace physics {

class Rigidbody;

// Base of every collider. A collider under an enabled Rigidbody (on its object or an ancestor)
// becomes part of that body; otherwise it is static geometry that follows its transform when game
// code moves it. A trigger collider does not push anything; instead its object's components (and
// those of whatever enters) get OnTriggerEnter/OnTriggerExit. The layer is the game object's.
class Collider : public engine::Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local (scaled) space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  int layer() const;
  // The enabled body this collider moves with, or null for static geometry.
  Rigidbody* attachedRigidbody() const;

  virtual physics::ShapeDesc shapeSpec() const = 0;

 protected:
  Collider() = default;
  // Subclasses call this when a shape parameter changes; the Bullet shape is rebuilt before the
  // next step or query.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class physics::PhysicsSystem;
  physics::ColliderSlot* slot_ = nullptr;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace physics
