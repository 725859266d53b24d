#pragma once
#include <btBulletDynamicsCommon.h>

namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics

namespace physics {

// The Bullet side of the physics layer, for vehicle and traffic code that builds on Bullet
// directly (a raycast vehicle on a Rigidbody's body). Everything else uses the components.
// Rules for what you get here:
// - Do not change the user pointer, user index, collision flags or shape of our objects, and do
//   not remove them from the world; use the Rigidbody and Collider setters instead.
// - Forces, velocities, damping and activation state of a body may be changed freely.
// - A body pointer stays valid until its Rigidbody is disabled or destroyed; actions and
//   constraints that use it must be removed from the world before then (OnDisable).
// - Everything registered here runs inside the fixed step; the world steps once per fixed step.
class PhysicsWorld {
 public:
  // The one dynamics world (never null; registers the physics system on first use).
  static btDiscreteDynamicsWorld* Get();
  // The body of an enabled Rigidbody, built now if needed; null if the component is not enabled.
  static btRigidBody* Body(physics::Rigidbody& rb);
  // The collider a Bullet object stands for (pass the child index of a compound when known).
  static physics::Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
  static physics::Rigidbody* RigidbodyOf(const btCollisionObject* object);
};

}  // namespace physics
