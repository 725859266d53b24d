#include "physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/ShapeFactory.h"

namespace physics {
namespace {
const btVector3 kDefaultGravity(0.0f, -9.81f, 0.0f);
// Bullet reads a mass of zero as immovable, so dynamic bodies are kept just above it.
constexpr float kMinMass = 1e-4f;

// Drag in 1/s (velocity decays as e^(-drag·t)) as Bullet's damping, which keeps (1-d)^t per second.
btScalar DragToDamping(float drag) { return drag <= 0.0f ? btScalar(0) : btScalar(1.0f - std::exp(-drag)); }

// Maps three consecutive constraint bits, starting at firstBit, to x, y and z. A set bit gives
// factor 0, which blocks that axis: with only firstBit << 1 set the result is (1, 0, 1).
btVector3 Factors(int constraints, int firstBit) {
  return btVector3((constraints & firstBit) ? 0.0f : 1.0f, (constraints & (firstBit << 1)) ? 0.0f : 1.0f,
                   (constraints & (firstBit << 2)) ? 0.0f : 1.0f);
}

// The squared limit 1e-8 is a distance of 0.0001 units. The dot product is taken absolute because
// q and -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-8f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-6f;
}

// Wakes the dynamic bodies whose boxes overlap a region (a static collider moved under them).
struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) body->activate(true);
    return true;
  }
};
}  // namespace

// Our world, able to drop vehicle actions that their owners failed to remove before a reset.
class PhysicsSystem::DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Only empties Bullet's list of pointers; the actions themselves are not deleted here.
  int DropActions() {
    int n = m_actions.size();
    m_actions.clear();
    return n;
  }
};

PhysicsSystem& PhysicsSystem::Get() {
  // The lambda runs once, at the first call, so the system is added to the World a single time.
  static PhysicsSystem* system = [] {
    auto* s = new PhysicsSystem();  // never destroyed, like the World it serves
    engine::World::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

PhysicsSystem::PhysicsSystem() : gravity_(kDefaultGravity) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // A moving body's box is grown along its motion by half its size, so it leaves the box (and
  // the broadphase looks for new neighbours) every few steps instead of every step.
  broadphase_->setVelocityPrediction(1.0f);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(gravity_);
  // Static geometry only changes box when game code moves it, and then we update it ourselves.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
}

// ---------------------------------------------------------------------------------------------
// Slots

ColliderSlot* PhysicsSystem::NewCollider() {
  // Slots are referred to by raw pointer from lists, components and Bullet user pointers, so their
  // addresses must stay fixed while in use. A recycled slot is reset to defaults first.
  ColliderSlot* s;
  if (!freeColliders_.empty()) {
    s = freeColliders_.back();
    freeColliders_.pop_back();
    *s = ColliderSlot{};
  } else {
    s = &colliderPool_.emplace_back();
  }
  // Ids come from one counter shared with bodies and are not reused, so a remembered id that no
  // longer matches reveals a freed or recycled slot.
  s->id = nextId_++;
  // The slot knows its place in the list, which lets Free remove it without a search.
  s->index = colliders_.size();
  colliders_.push_back(s);
  return s;
}

BodySlot* PhysicsSystem::NewBody() {
  BodySlot* b;
  if (!freeBodies_.empty()) {
    b = freeBodies_.back();
    freeBodies_.pop_back();
    *b = BodySlot{};
  } else {
    b = &bodyPool_.emplace_back();
  }
  b->id = nextId_++;
  b->isBody = true;
  b->index = bodies_.size();
  bodies_.push_back(b);
  return b;
}

// The collision object must already be out of the world, and the slot out of its body's lists,
// because both are let go here without further checks.
void PhysicsSystem::Free(ColliderSlot* s) {
  Unwatch(*s);
  // The last slot fills the hole and takes over its index. If s is itself the last one, it is
  // assigned to itself and then popped.
  colliders_[s->index] = colliders_.back();
  colliders_[s->index]->index = s->index;
  colliders_.pop_back();
  // Shape and mesh data are parked instead of destroyed, as a compound may still point at them
  // until its body is rebuilt.
  retired_.push_back(std::move(s->shape));
  retiredMeshes_.push_back(std::move(s->meshInterface));
  retiredData_.push_back(std::move(s->mesh));
  s->object.reset();
  s->collider = nullptr;
  // An id of zero marks the slot as free, so an entry still waiting in the dirty list is skipped
  // by Flush.
  s->id = 0;
  s->dirty = false;
  freeColliders_.push_back(s);
}

void PhysicsSystem::Free(BodySlot* b) {
  // The cached boxes hold pointers to body slots, so they cannot outlast this one.
  boxesStale_ = true;
  bodies_[b->index] = bodies_.back();
  bodies_[b->index]->index = b->index;
  bodies_.pop_back();
  // The body goes before the compound it points to. It must have been removed from the world by
  // now.
  b->body.reset();
  b->compound.reset();
  b->rb = nullptr;
  b->id = 0;
  b->dirty = false;
  freeBodies_.push_back(b);
}

// Colliders on the same transform form a linked list through their slots, with the newest at the
// head, so one changed transform leads to all of them.
void PhysicsSystem::Watch(ColliderSlot& s) {
  ColliderSlot*& head = onTransform_[s.transform];
  s.nextOnTransform = head;
  head = &s;
  s.transform->Watch();
}

void PhysicsSystem::Unwatch(ColliderSlot& s) {
  auto it = onTransform_.find(s.transform);
  if (it == onTransform_.end()) return;
  // Walking the links rather than the slots lets the head and a later entry be unhooked by the
  // same assignment.
  for (ColliderSlot** link = &it->second; *link; link = &(*link)->nextOnTransform) {
    if (*link != &s) continue;
    *link = s.nextOnTransform;
    s.nextOnTransform = nullptr;
    s.transform->Unwatch();
    break;
  }
  // An emptied list loses its map entry, so the map keeps no key for a transform without
  // colliders.
  if (!it->second) onTransform_.erase(it);
}

void PhysicsSystem::MarkDirty(ColliderSlot* s) {
  // The flag keeps a slot from being queued twice, however often it changes before the next flush.
  if (s->dirty) return;
  s->dirty = true;
  dirtyColliders_.push_back(s);
}

void PhysicsSystem::MarkDirty(BodySlot* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies_.push_back(b);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsSystem::Register(physics::Collider& c) {
  if (c.slot_) return;
  ColliderSlot* s = NewCollider();
  s->collider = &c;
  s->transform = &c.transform();
  s->gameObject = &c.gameObject();
  s->shapeDirty = true;
  c.slot_ = s;
  Watch(*s);
  MarkDirty(s);
}

void PhysicsSystem::Unregister(physics::Collider& c, bool notify) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  c.slot_ = nullptr;
  RemoveObject(*s);
  if (BodySlot* b = s->body) {
    LeaveBody(*s);
    RebuildBody(*b);  // its compound must not keep this collider's shape
  }
  if (!stepping_) patches_.Settle(*world_);  // an emptied patch leaves the world now
  std::vector<LostContact> lost;
  contacts_.Forget(*s, notify ? &lost : nullptr);
  Free(s);
  if (lost.empty()) return;
  // The collider component alone was switched off: its own object's components hear it too.
  bool ownSide = !c.enabled() && c.gameObject().activeInHierarchy();
  engine::Ref<physics::Collider> self(c);
  for (const LostContact& l : lost) {
    if (l.other->id != l.otherId || !self) continue;
    engine::Ref<physics::Collider> survivor(l.other->collider);
    ContactTracker::SendTrigger(false, l.other->gameObject, l.other->body ? l.other->body->gameObject : nullptr, c);
    if (ownSide && survivor && self) ContactTracker::SendTrigger(false, &c.gameObject(), nullptr, *survivor);
  }
}

void PhysicsSystem::ColliderChanged(physics::Collider& c) {
  if (!c.slot_) return;
  c.slot_->shapeDirty = true;
  MarkDirty(c.slot_);
}

void PhysicsSystem::Register(physics::Rigidbody& rb) {
  if (rb.slot_) return;
  BodySlot* b = NewBody();
  b->rb = &rb;
  b->transform = &rb.transform();
  b->gameObject = &rb.gameObject();
  rb.slot_ = b;
  // Watched so its version follows every move, also one made through a parent.
  b->transform->Watch();
  MarkDirty(b);
  for (physics::Collider* c : rb.gameObject().GetComponentsInChildren<physics::Collider>())
    if (c->slot_) MarkDirty(c->slot_);
}

void PhysicsSystem::Unregister(physics::Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  rb.slot_ = nullptr;
  boxesStale_ = true;
  b->transform->Unwatch();
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  b->inWorld = false;
  // Its colliders stay; they find their new place (static, or an outer body) before the next step.
  for (auto* list : {&b->solids, &b->triggers}) {
    for (ColliderSlot* s : *list) {
      RemoveObject(*s);
      s->body = nullptr;
      s->child = -1;
      MarkDirty(s);
    }
    list->clear();
  }
  contacts_.Forget(*b, nullptr);
  Free(b);
}

void PhysicsSystem::BodyChanged(physics::Rigidbody& rb) {
  if (rb.slot_) MarkDirty(rb.slot_);
}

BodySlot* PhysicsSystem::SlotOf(physics::Rigidbody& rb) { return rb.slot_; }

btRigidBody* PhysicsSystem::BodyOf(physics::Rigidbody& rb) {
  Flush();
  return rb.slot_ ? rb.slot_->body.get() : nullptr;
}

void PhysicsSystem::QueueMove(physics::Rigidbody& rb, const btVector3* position, const btQuaternion* rotation) {
  BodySlot* b = rb.slot_;
  if (position) {
    b->hasMovePosition = true;
    b->movePosition = *position;
  }
  if (rotation) {
    b->hasMoveRotation = true;
    b->moveRotation = *rotation;
  }
}

// ---------------------------------------------------------------------------------------------
// Building

BodySlot* PhysicsSystem::HomeOf(physics::Collider& c) const {
  for (engine::Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<physics::Rigidbody*>(comp.get()); rb && rb->slot_) return rb->slot_;
  }
  return nullptr;
}

btTransform PhysicsSystem::ColliderPose(const ColliderSlot& s) const {
  return ToBt(s.transform->TransformPoint(s.collider->center()), s.transform->rotation());
}

// Bullet places a body by its centre of mass, not by the object's origin. With position (10, 0,
// 0), no rotation and centre of mass (0, -0.5, 0), the frame lies at (10, -0.5, 0).
btTransform PhysicsSystem::BodyFrame(const BodySlot& b) const {
  glm::quat r = b.transform->rotation();
  return ToBt(b.transform->position() + r * b.rb->centerOfMass(), r);
}

void PhysicsSystem::RemoveObject(ColliderSlot& s) {
  if (!s.inWorld) return;
  if (s.patch)
    patches_.Remove(s);
  else
    world_->removeCollisionObject(s.object.get());
  s.inWorld = false;
  LooseChanged(s);
  if (s.info.role != Role::Sensor && s.info.layer >= 0 && s.info.layer < 32) --loose_[static_cast<size_t>(s.info.layer)];
}

void PhysicsSystem::LeaveBody(ColliderSlot& s) {
  BodySlot* b = s.body;
  if (!b) return;
  // Both lists are searched because the trigger setting may have changed since the collider
  // joined.
  std::erase(b->solids, &s);
  std::erase(b->triggers, &s);
  s.body = nullptr;
  s.child = -1;
}

void PhysicsSystem::PlaceObject(ColliderSlot& s, Role role, Motion motion, const btTransform& pose) {
  if (!s.object) s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  int flags = motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (role != Role::Static) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Static things rest (Bullet skips pairs of two resting objects; moves wake neighbours); things
  // riding on a body are always checked.
  o.forceActivationState(motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  s.layer = s.gameObject->layer;
  s.info = ObjectInfo{role, motion, s.layer, &s, s.body};
  o.setUserPointer(&s.info);
  o.setUserIndex(kOwnedMarker);
  if (role == Role::Static) s.shape->getAabb(pose, s.boundsMin, s.boundsMax);
  if (role == Role::Static && StaticPatches::Takes(s))
    patches_.Add(s);
  else
    world_->addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  LooseChanged(s);
  if (role != Role::Sensor && s.layer >= 0 && s.layer < 32) ++loose_[static_cast<size_t>(s.layer)];
}

void PhysicsSystem::BuildCollider(ColliderSlot& s) {
  physics::Collider& c = *s.collider;
  BodySlot* home = HomeOf(c);
  glm::vec3 scale = s.transform->lossyScale();
  bool reshape = s.shapeDirty || scale != s.scale || !s.shape;
  RemoveObject(s);
  if (BodySlot* old = s.body) {
    LeaveBody(s);
    MarkDirty(old);
  }
  if (reshape) {
    // A compound may still name the old shape until its body is rebuilt in this flush.
    if (s.shape) retired_.push_back(std::move(s.shape));
    if (s.meshInterface) retiredMeshes_.push_back(std::move(s.meshInterface));
    if (s.mesh) retiredData_.push_back(std::move(s.mesh));
    ShapeFactory::Build(s, c.shapeSpec(), scale);
    s.shapeDirty = false;
  }
  s.trigger = c.isTrigger();
  s.layer = s.gameObject->layer;
  s.version = s.transform->version();
  if (!s.shape) return;  // nothing to collide with (an empty mesh)
  if (home) {
    (s.trigger ? home->triggers : home->solids).push_back(&s);
    s.body = home;
    MarkDirty(home);
    return;
  }
  PlaceObject(s, s.trigger ? Role::Trigger : Role::Static, Motion::Static, ColliderPose(s));
  WakeAround(*s.object);
}

void PhysicsSystem::RebuildBody(BodySlot& b) {
  physics::Rigidbody& rb = *b.rb;
  boxesStale_ = true;
  b.com = rb.centerOfMass();
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  for (ColliderSlot* s : b.solids) RemoveObject(*s);
  for (ColliderSlot* s : b.triggers) RemoveObject(*s);

  const btTransform frame = BodyFrame(b);
  const btTransform inv = frame.inverse();
  auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 4, static_cast<int>(b.solids.size()));
  b.solidLayers = 0;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderSlot* s = b.solids[i];
    s->child = static_cast<int>(i);
    if (s->layer >= 0 && s->layer < 32) b.solidLayers |= 1u << s->layer;
    s->toBody = inv * ColliderPose(*s);
    compound->addChildShape(s->toBody, s->shape.get());
  }
  for (ColliderSlot* s : b.triggers) {
    s->child = -1;
    s->toBody = inv * ColliderPose(*s);
  }

  const bool kinematic = rb.isKinematic();
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : std::max(rb.mass(), kMinMass), nullptr,
                                                  compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(compound.get());
  }
  b.compound = std::move(compound);
  btRigidBody& body = *b.body;
  body.setWorldTransform(frame);
  body.setInterpolationWorldTransform(frame);
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Keep a vehicle's "never sleep" choice across rebuilds.
    if (b.kinematic || body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  b.kinematic = kinematic;
  ApplyBodySettings(b);
  b.layer = b.gameObject->layer;
  const Motion motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
  b.info = ObjectInfo{Role::Body, motion, b.layer, nullptr, &b};
  body.setUserPointer(&b.info);
  body.setUserIndex(kOwnedMarker);
  world_->addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;

  // One collider: the body itself meets triggers. Several: each has a sensor that does.
  const bool sensors = b.solids.size() > 1;
  for (ColliderSlot* s : b.solids) {
    if (sensors)
      PlaceObject(*s, Role::Sensor, motion, frame * s->toBody);
    else
      s->object.reset();
  }
  for (ColliderSlot* s : b.triggers) PlaceObject(*s, Role::Trigger, motion, frame * s->toBody);
  b.objects = sensors || !b.triggers.empty();
  FollowBody(b, frame);
  b.version = b.transform->version();
  b.wasActive = true;
}

void PhysicsSystem::ApplyBodySettings(BodySlot& b) {
  if (!b.body) return;
  physics::Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  body.setDamping(DragToDamping(rb.drag()), DragToDamping(rb.angularDrag()));
  body.setLinearFactor(Factors(rb.constraints(), physics::RigidbodyConstraints::FreezePositionX));
  body.setAngularFactor(Factors(rb.constraints(), physics::RigidbodyConstraints::FreezeRotationX));
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btScalar mass = std::max(rb.mass(), kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity_);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();
  if (!b.kinematic) body.activate(true);
}

void PhysicsSystem::Flush() {
  if (stepping_) return;
  if (dirtyColliders_.empty() && dirtyBodies_.empty()) {
    patches_.Settle(*world_);  // cheap when no patch changed
    return;
  }
  // Colliders first: they pick their body, which then builds once with all of them.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    ColliderSlot* s = dirtyColliders_[i];
    if (!s->id || !s->dirty) continue;
    s->dirty = false;
    BuildCollider(*s);
  }
  dirtyColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    BodySlot* b = dirtyBodies_[i];
    if (!b->id || !b->dirty) continue;
    b->dirty = false;
    RebuildBody(*b);
  }
  dirtyBodies_.clear();
  patches_.Settle(*world_);
  retired_.clear();
  retiredMeshes_.clear();
  retiredData_.clear();
}

// ---------------------------------------------------------------------------------------------
// Moving

void PhysicsSystem::PlaceObjects(BodySlot& b, const btTransform& frame) {
  for (auto* list : {&b.solids, &b.triggers}) {
    for (ColliderSlot* s : *list) {
      if (s->object && s->inWorld) {
        s->object->setWorldTransform(frame * s->toBody);
        world_->updateSingleAabb(s->object.get());
      }
    }
  }
}

// Besides placing the objects it notes the transform versions, so SyncCollider does not mistake a
// move shared with the body for one against it.
void PhysicsSystem::FollowBody(BodySlot& b, const btTransform& frame) {
  PlaceObjects(b, frame);
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderSlot* s : *list) s->version = s->transform->version();
}

// Tests the object's box at its present pose, so a caller moving something has to call it both
// before and after the move.
void PhysicsSystem::WakeAround(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  Waker waker;
  broadphase_->aabbTest(lo, hi, waker);
}

// Sets the current and the interpolation pose alike, so the jump is not read as motion: a
// kinematic body gets no velocity from it, unlike in ApplyMoves. A dynamic body keeps the velocity
// it had.
void PhysicsSystem::TeleportBody(BodySlot& b) {
  btRigidBody& body = *b.body;
  boxesStale_ = true;
  const btTransform frame = BodyFrame(b);
  body.setWorldTransform(frame);
  body.setInterpolationWorldTransform(frame);
  if (!b.kinematic) body.activate(true);
  if (b.inWorld) world_->updateSingleAabb(&body);
  // Colliders on child objects may have moved against the body as well.
  const btTransform inv = frame.inverse();
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderSlot* s : *list)
      if (s->transform != b.transform && !Near(inv * ColliderPose(*s), s->toBody)) MarkDirty(&b);
  FollowBody(b, frame);
  b.version = b.transform->version();
}

void PhysicsSystem::ApplyMoves(BodySlot& b, float) {
  if (!b.hasMovePosition && !b.hasMoveRotation) return;
  btRigidBody& body = *b.body;
  const btTransform& now = body.getWorldTransform();
  const btVector3 com = ToBt(b.com);
  // The part that was not requested is taken from the present pose.
  btQuaternion rot = b.hasMoveRotation ? b.moveRotation : now.getRotation();
  // Turns Bullet's centre back into the object's position: a centre at (10, -0.5, 0) with centre
  // of mass (0, -0.5, 0) gives (10, 0, 0). The offset is then added again under the new rotation.
  btVector3 origin = b.hasMovePosition ? b.movePosition : now.getOrigin() - quatRotate(now.getRotation(), com);
  // Only the target is set: Bullet derives the velocity from the last pose, so the move pushes.
  btTransform target(rot, origin + quatRotate(rot, com));
  body.setWorldTransform(target);
  // Only its zones and sensors need placing: the versions of its colliders' transforms are
  // looked at only when they are listed as changed, and what the write-back lists is dropped.
  if (b.objects) PlaceObjects(b, target);
  b.hasMovePosition = b.hasMoveRotation = false;
  // Tells WriteBack that this kinematic body has a pose to copy to its transform.
  b.moved = true;
}

void PhysicsSystem::SyncCollider(ColliderSlot& s) {
  if (s.transform->version() == s.version && s.gameObject->layer == s.layer) return;
  if (s.dirty) return;
  if (s.body || !s.shape || s.gameObject->layer != s.layer) {
    // Moved against its body, re-parented, or re-layered: rebuilt where it now belongs.
    MarkDirty(&s);
    return;
  }
  if (HomeOf(*s.collider) || s.transform->lossyScale() != s.scale || s.patch) {
    // (A collider in a patch moves by leaving it and joining the patch where it now is.)
    MarkDirty(&s);
    return;
  }
  btCollisionObject& o = *s.object;
  WakeAround(o);
  btTransform pose = ColliderPose(s);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(&o);
  WakeAround(o);
  LooseChanged(s);
  s.version = s.transform->version();
}

// Flushes first so that new bodies exist, and again at the end to build what the checks in between
// have marked.
void PhysicsSystem::SyncTransforms() {
  Flush();
  // Bodies go before the changed transforms, since teleporting one updates the versions of its
  // colliders and so spares them a rebuild below.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot* b = bodies_[i];
    if (b->dirty || !b->body) continue;
    if (b->gameObject->layer != b->layer) {
      MarkDirty(b);
      continue;
    }
    if (b->transform->version() != b->version) TeleportBody(*b);
  }
  // Only colliders whose transform moved (itself or through a parent) or whose object changed
  // layer can be out of date; the transforms tell us which.
  while (engine::Transform* t = engine::Transform::TakeChanged()) {
    auto it = onTransform_.find(t);
    if (it == onTransform_.end()) continue;
    for (ColliderSlot* s = it->second; s; s = s->nextOnTransform) SyncCollider(*s);
  }
  Flush();
}

void PhysicsSystem::WriteBack() {
  for (BodySlot* b : bodies_) {
    if (!b->body || !b->inWorld) continue;
    btRigidBody& body = *b->body;
    if (b->kinematic) {
      if (!b->moved) continue;
      b->moved = false;
    } else {
      // A body that just fell asleep still writes the pose of its last step.
      bool active = body.isActive();
      // Skips a body that was already asleep at the last write, so resting objects do not touch
      // their transforms in each step.
      if (!active && !b->wasActive) continue;
      b->wasActive = active;
    }
    const btTransform& t = body.getWorldTransform();
    glm::quat r = ToGlm(t.getRotation());
    // The reverse of BodyFrame: the rotated centre of mass is taken off to find the object's
    // origin.
    glm::vec3 p = ToGlm(t.getOrigin()) - r * b->com;
    b->transform->SetPositionAndRotation(p, r);
    // Taking over the new version keeps the next SyncTransforms from treating our own write as a
    // teleport.
    b->version = b->transform->version();
    // A kinematic body stands where ApplyMoves put it, and its zones and sensors went with it.
    if (!b->kinematic && b->objects) PlaceObjects(*b, t);
  }
  // What is on the change list now was put there by the poses just written: the bodies and the
  // colliders under them, which follow their bodies already. (Nothing else ran since the list was
  // emptied at the start of the step.) A collider moved against its body by game code later on
  // is listed again and found at the next step.
  while (engine::Transform::TakeChanged()) {
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsSystem::OnFixedStep(float dt) {
  if (colliders_.empty() && bodies_.empty() && world_->getNumCollisionObjects() == 0) return;
  SyncTransforms();
  for (BodySlot* b : bodies_) {
    if (!b->body) continue;
    if (b->kinematic) {
      ApplyMoves(*b, dt);
    } else {
      // The velocities from before the step are kept, because the solver overwrites them when it
      // resolves contacts.
      b->preLinear = b->body->getLinearVelocity();
      b->preAngular = b->body->getAngularVelocity();
    }
  }
  // While this is set, Flush returns at once, so a call from within the step cannot rebuild the
  // world.
  stepping_ = true;
  // With zero substeps Bullet advances by dt directly, without saving up time or interpolating
  // poses.
  world_->stepSimulation(dt, 0, dt);  // one step of exactly the engine's fixed length
  stepping_ = false;
  boxesStale_ = true;
  // Poses are written before contacts are delivered, so event handlers see the transforms where
  // the step left them.
  WriteBack();
  contacts_.Collect(*dispatcher_);
  contacts_.Update();
  contacts_.Deliver();
  // Flush does not reach its own cleanup when nothing is dirty, so shapes of colliders freed in
  // the meantime are let go here.
  retired_.clear();
  retiredMeshes_.clear();
  retiredData_.clear();
}

// Rebuilt only when a step, teleport, rebuild or removal has made it stale. The returned list is
// refilled in place, so a caller should not keep it across such changes.
const std::vector<BodyBox>& PhysicsSystem::bodyBoxes() {
  if (!boxesStale_) return bodyBoxes_;
  bodyBoxes_.clear();
  for (const BodySlot* b : bodies_) {
    if (!b->body || !b->inWorld) continue;
    const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
    if (!proxy) continue;
    bodyBoxes_.push_back(BodyBox{proxy->m_aabbMin, proxy->m_aabbMax, b, b->solidLayers, b->kinematic});
  }
  boxesStale_ = false;
  return bodyBoxes_;
}

void PhysicsSystem::StaticsIn(const btVector3& min, const btVector3& max, unsigned mask,
                              std::vector<ColliderSlot*>& out) {
  struct Gather : btBroadphaseAabbCallback {
    unsigned mask;
    std::vector<ColliderSlot*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!info) return true;
      if (info->role == Role::Patch) {
        if (info->layer >= 0 && info->layer < 32 && (mask & (1u << info->layer)))
          StaticPatches::ChildrenIn(*info, *min, *max, *out);
        return true;
      }
      if (info->role != Role::Static || info->body || !info->collider) return true;
      int layer = info->collider->gameObject->layer;
      if (layer >= 0 && layer < 32 && (mask & (1u << layer))) out->push_back(info->collider);
      return true;
    }
    const btVector3* min;
    const btVector3* max;
  } gather;
  gather.mask = mask;
  gather.out = &out;
  gather.min = &min;
  gather.max = &max;
  out.clear();
  Flush();
  world_->getBroadphase()->aabbTest(min, max, gather);
}

void PhysicsSystem::Refilter() {
  for (ColliderSlot* s : colliders_)
    if (s->shape) MarkDirty(s);
  for (BodySlot* b : bodies_) MarkDirty(b);
  patches_.RefilterAll();
}

void PhysicsSystem::SetGravity(const btVector3& g) {
  // Kept here too, because ApplyBodySettings hands it to bodies built later.
  gravity_ = g;
  world_->setGravity(g);  // every body that uses gravity
}

void PhysicsSystem::OnWorldReset() {
  // Components were destroyed before this; anything still here is dropped without events.
  for (ColliderSlot* s : colliders_) {
    if (s->collider) s->collider->slot_ = nullptr;
    RemoveObject(*s);
  }
  for (BodySlot* b : bodies_) {
    if (b->rb) b->rb->slot_ = nullptr;
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
  }
  if (!colliders_.empty() || !bodies_.empty())
    engine::Log::Warning("physics: colliders or bodies outlived a world reset");
  while (world_->getNumConstraints() > 0) world_->removeConstraint(world_->getConstraint(0));
  if (int dropped = static_cast<DynamicsWorld*>(world_.get())->DropActions(); dropped > 0)
    engine::Log::Warning("physics: " + std::to_string(dropped) + " actions outlived a world reset");
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
  patches_.Clear();
  contacts_.Clear();
  ++resets_;
  bodyBoxes_.clear();
  boxesStale_ = true;
  // The transforms of slots left over may be gone: they are forgotten, not touched. One still
  // alive keeps reporting changes, which find nothing here.
  onTransform_.clear();
  while (engine::Transform::TakeChanged()) {
  }
  loose_.fill(0);
  colliders_.clear();
  bodies_.clear();
  dirtyColliders_.clear();
  dirtyBodies_.clear();
  freeColliders_.clear();
  freeBodies_.clear();
  colliderPool_.clear();
  bodyPool_.clear();
  retired_.clear();
  retiredMeshes_.clear();
  retiredData_.clear();
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
  filter_.Reset();
  SetGravity(kDefaultGravity);
  queriesHitTriggers = false;
}

}  // namespace physics
