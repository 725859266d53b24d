/*
 * Forwards to the one PhysicsSystem, and finds the component behind a Bullet object through the
 * slot or info that object resolves to.
 */
#include "physics/PhysicsWorld.h"

#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace physics {

btDiscreteDynamicsWorld* PhysicsWorld::Get() { return &PhysicsSystem::Get().world(); }

btRigidBody* PhysicsWorld::Body(physics::Rigidbody& rb) { return PhysicsSystem::Get().BodyOf(rb); }

physics::Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  ColliderSlot* s = ResolveCollider(object, childIndex);
  return s ? s->collider : nullptr;
}

physics::Rigidbody* PhysicsWorld::RigidbodyOf(const btCollisionObject* object) {
  const ObjectInfo* info = InfoOf(object);
  // Null both for an object without our info and for one whose info names no body.
  return info && info->body ? info->body->rb : nullptr;
}

}  // namespace physics
