/*
 * Keeps the settings and starting velocities of a simulated body and passes changes on to the
 * Bullet body behind slot_. Light settings are pushed to the live body through ApplyBodySettings,
 * while a kinematic switch or a new centre of mass is reported through BodyChanged. Reads of pose
 * and velocity go through Built, which flushes pending changes first, so a getter can trigger
 * building work. Without a body they fall back to the stored fields or the transform, and forces
 * are dropped rather than kept for later.
 */
#include "physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsSystem.h"

namespace physics {
namespace {
// The Bullet body, built first if changes are pending; null while the component is not enabled.
btRigidBody* Built(physics::BodySlot* slot) {
  if (!slot) return nullptr;
  // The body pointer is read only after the flush, since building may put a different object in
  // the slot; callers should fetch it anew instead of holding it across changes.
  if (!slot->body || slot->dirty) physics::PhysicsSystem::Get().Flush();
  return slot->body.get();
}
}  // namespace

Rigidbody::Rigidbody(float mass) : mass_(mass) {}

Rigidbody::~Rigidbody() {
  if (slot_) physics::PhysicsSystem::Get().Unregister(*this);
}

void Rigidbody::OnEnable() { physics::PhysicsSystem::Get().Register(*this); }

void Rigidbody::OnDisable() {
  // Motion is not kept across a disable, as with a body taken out of the world and put back.
  velocity_ = glm::vec3(0.0f);
  angularVelocity_ = glm::vec3(0.0f);
  physics::PhysicsSystem::Get().Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  MINIBUS_CHECK(engine::Check::Finite(mass), "the mass is not finite");
  // A negative mass becomes 0. The finite check comes first because std::max(NaN, 0.0f) returns
  // NaN, so clamping alone would let it through.
  mass_ = std::max(mass, 0.0f);
  if (slot_) physics::PhysicsSystem::Get().ApplyBodySettings(*slot_);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same value again must not report a change, as that would mark work for nothing.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  physics::PhysicsSystem::Get().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (slot_) physics::PhysicsSystem::Get().ApplyBodySettings(*slot_);
}

void Rigidbody::SetDrag(float drag) {
  MINIBUS_CHECK(engine::Check::Finite(drag), "the drag is not finite");
  drag_ = std::max(drag, 0.0f);
  if (slot_) physics::PhysicsSystem::Get().ApplyBodySettings(*slot_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (slot_) physics::PhysicsSystem::Get().ApplyBodySettings(*slot_);
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  if (slot_) physics::PhysicsSystem::Get().ApplyBodySettings(*slot_);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  if (local == centerOfMass_) return;
  centerOfMass_ = local;
  physics::PhysicsSystem::Get().BodyChanged(*this);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* body = Built(slot_)) return physics::ToGlm(body->getCenterOfMassPosition());
  // Without a body the offset is turned by the transform's rotation but not scaled, matching how
  // position() undoes it.
  return transform().position() + transform().rotation() * centerOfMass_;
}

glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* body = Built(slot_)) return physics::ToGlm(body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  MINIBUS_CHECK(engine::Check::Finite(v), "the value is not finite");
  // Stored before Built runs, because that call may create the body and the stored value is what a
  // new body starts from.
  velocity_ = v;
  if (btRigidBody* body = Built(slot_); body && !isKinematic_) {
    body->setLinearVelocity(physics::ToBt(v));
    // Bullet does not move a sleeping body, so a velocity set without waking it would have no
    // effect.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = Built(slot_)) return physics::ToGlm(body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  MINIBUS_CHECK(engine::Check::Finite(w), "the value is not finite");
  angularVelocity_ = w;
  if (btRigidBody* body = Built(slot_); body && !isKinematic_) {
    body->setAngularVelocity(physics::ToBt(w));
    body->activate(true);
  }
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
  if (btRigidBody* body = Built(slot_))
    return physics::ToGlm(body->getVelocityInLocalPoint(physics::ToBt(worldPoint) - body->getCenterOfMassPosition()));
  return velocity_;
}

glm::vec3 Rigidbody::position() const {
  if (btRigidBody* body = Built(slot_)) {
    const btTransform& t = body->getWorldTransform();
    // Bullet places a body's origin at its centre of mass, so the rotated offset is taken off to
    // get the object's origin. With centerOfMass_ (0, -0.5, 0) and an unrotated body at (0, 1, 0),
    // the object is at (0, 1.5, 0).
    return physics::ToGlm(t.getOrigin()) - physics::ToGlm(t.getRotation()) * centerOfMass_;
  }
  return transform().position();
}

glm::quat Rigidbody::rotation() const {
  if (btRigidBody* body = Built(slot_)) return physics::ToGlm(body->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  MINIBUS_CHECK(engine::Check::Finite(force), "the value is not finite");
  btRigidBody* body = Built(slot_);
  if (!body || isKinematic_) return;
  btVector3 f = physics::ToBt(force);
  // SetMass allows 0, so the floor keeps the mass-independent modes from multiplying the push down
  // to nothing.
  btScalar m = std::max(mass_, 1e-4f);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by mass later, so multiplying here cancels it: 2 m/s² on 1000 kg becomes 2000
    // N. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: body->applyCentralForce(f * m); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * m); break;
  }
  body->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  // Uses the simulation's rotation, not the transform's, so the direction fits the pose the force
  // acts on.
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  MINIBUS_CHECK(engine::Check::Finite(force) && engine::Check::Finite(worldPoint), "the value is not finite");
  btRigidBody* body = Built(slot_);
  if (!body || isKinematic_) return;
  btVector3 f = physics::ToBt(force);
  // The lever arm runs from the centre of mass, not the object's origin; a force through the
  // centre gives no spin.
  btVector3 r = physics::ToBt(worldPoint) - body->getCenterOfMassPosition();
  btScalar m = std::max(mass_, 1e-4f);
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, r); break;
    case ForceMode::Acceleration: body->applyForce(f * m, r); break;
    case ForceMode::Impulse: body->applyImpulse(f, r); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * m, r); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  MINIBUS_CHECK(engine::Check::Finite(torque), "the value is not finite");
  btRigidBody* body = Built(slot_);
  if (!body || isKinematic_) return;
  btVector3 t = physics::ToBt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Angular acceleration to torque through the world inertia (inverse of Bullet's inverse).
    const btMatrix3x3& inv = body->getInvInertiaTensorWorld();
    if (std::abs(inv.determinant()) < 1e-12f) return;  // a body that cannot turn
    // With an inverse inertia of 0.5 about an axis, asking for 3 rad/s² there yields a torque of 6
    // N·m, which Bullet turns back into 3.
    t = inv.inverse() * t;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    body->applyTorque(t);
  else
    body->applyTorqueImpulse(t);
  body->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  MINIBUS_CHECK(engine::Check::Finite(p), "the value is not finite");
  if (!slot_ || !isKinematic_) {
    transform().SetPosition(p);
    return;
  }
  btVector3 v = physics::ToBt(p);
  // The null rotation says that only the position was asked for, just as MoveRotation passes a
  // null position.
  physics::PhysicsSystem::Get().QueueMove(*this, &v, nullptr);
}

void Rigidbody::MoveRotation(const glm::quat& r) {
  MINIBUS_CHECK(engine::Check::Finite(r), "the value is not finite");
  if (!slot_ || !isKinematic_) {
    transform().SetRotation(r);
    return;
  }
  // Bullet expects unit quaternions for rotations, so drift in the caller's value is removed
  // before it is queued.
  btQuaternion q = physics::ToBt(glm::normalize(r));
  physics::PhysicsSystem::Get().QueueMove(*this, nullptr, &q);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Built(slot_);
  // A missing body counts as awake, and so does one that Bullet merely wants to deactivate.
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Built(slot_)) body->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* body = Built(slot_);
  if (!body || isKinematic_) return;
  // Velocities are cleared first, or the body would resume its old motion when woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace physics
