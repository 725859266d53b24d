/*
 * Ties a collider to the physics system: enabling registers it, disabling unregisters it, and
 * changes in between are reported to the system. slot_ is the link to the system's record of this
 * collider, and null means there is no such record.
 */
#include "physics/Collider.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"

namespace physics {

Collider::~Collider() {
  // Normally OnDisable has unregistered already; this covers a collider freed without it.
  if (slot_) physics::PhysicsSystem::Get().Unregister(*this, false);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  physics::PhysicsSystem::Get().ColliderChanged(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  MINIBUS_CHECK(engine::Check::Finite(center), "the centre is not finite");
  if (center == center_) return;
  center_ = center;
  physics::PhysicsSystem::Get().ColliderChanged(*this);
}

int Collider::layer() const { return gameObject().layer; }

Rigidbody* Collider::attachedRigidbody() const {
  if (!slot_) return nullptr;
  // Pending changes are flushed first so that the body found is current; slot_ is tested again
  // below because the flush ran in between.
  physics::PhysicsSystem::Get().Flush();
  return slot_ && slot_->body ? slot_->body->rb : nullptr;
}

// Without a slot there is no registered shape to rebuild.
void Collider::ShapeChanged() {
  if (slot_) physics::PhysicsSystem::Get().ColliderChanged(*this);
}

void Collider::OnEnable() { physics::PhysicsSystem::Get().Register(*this); }

void Collider::OnDisable() { physics::PhysicsSystem::Get().Unregister(*this, true); }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace physics
