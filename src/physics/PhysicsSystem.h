#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/EngineSystem.h"
#include "physics/ContactTracker.h"
#include "physics/PairFilter.h"
#include "physics/Slots.h"
#include "physics/StaticPatches.h"

namespace physics {
class Collider;
struct RaycastHit;
class Rigidbody;
}  // namespace physics

namespace physics {

// The one Bullet world behind the engine and the bookkeeping that ties it to components. It runs
// in each fixed step of the frame: structural changes (colliders and bodies enabled or changed)
// are built, moves made by game code are pushed into Bullet, Bullet takes exactly one step of the
// engine's fixed length, dynamic bodies write their poses back to their transforms, and the
// contact events of the step are delivered. Internal to src/physics; the rest of the game uses
// the component classes, Physics and (vehicle, traffic) PhysicsWorld.
class PhysicsSystem final : public engine::EngineSystem {
 public:
  static PhysicsSystem& Get();

  btDiscreteDynamicsWorld& world() { return *world_; }
  PairFilter& filter() { return filter_; }

  void Register(physics::Collider& c);
  // `notify`: tell the colliders it was inside that it left (it is being disabled or destroyed).
  void Unregister(physics::Collider& c, bool notify);
  void ColliderChanged(physics::Collider& c);
  void Register(physics::Rigidbody& rb);
  void Unregister(physics::Rigidbody& rb);
  // Kinematic flag or centre of mass changed: the body is rebuilt.
  void BodyChanged(physics::Rigidbody& rb);
  // Mass, drag, gravity and constraints go straight into an existing body.
  void ApplyBodySettings(BodySlot& b);
  static BodySlot* SlotOf(physics::Rigidbody& rb);
  btRigidBody* BodyOf(physics::Rigidbody& rb);
  void QueueMove(physics::Rigidbody& rb, const btVector3* position, const btQuaternion* rotation);

  // Builds what changed since the last step; cheap when nothing did.
  void Flush();
  // Pushes moves made by game code into Bullet.
  void SyncTransforms();
  // Layer matrix changed: every pair is filtered anew.
  void Refilter();

  void SetGravity(const btVector3& g);
  const btVector3& gravity() const { return gravity_; }
  bool queriesHitTriggers = false;

  void OnFixedStep(float dt) override;
  void OnWorldReset() override;

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  size_t patchCount() const { return patches_.count(); }
  // Every body in the world with its bounds, gathered again after anything may have moved one.
  const std::vector<BodyBox>& bodyBoxes();
  // Layers (bit per layer) with a collider a ray can meet outside every body: static colliders
  // and triggers.
  unsigned layersOutsideBodies() const {
    unsigned mask = 0;
    for (size_t i = 0; i < loose_.size(); ++i)
      if (loose_[i] > 0) mask |= 1u << i;
    return mask;
  }
  // Grows whenever a collider outside every body on one of the layers of `mask` is added,
  // removed or moved (and at a world reset), so a list of them gathered earlier can tell it is
  // still right.
  uint64_t looseChanges(unsigned mask) const {
    uint64_t sum = resets_;
    for (size_t i = 0; i < looseChanges_.size(); ++i)
      if (mask & (1u << i)) sum += looseChanges_[i];
    return sum;
  }
  // The solid static colliders (outside every body) on `mask` whose bounds touch the box.
  void StaticsIn(const btVector3& min, const btVector3& max, unsigned mask, std::vector<ColliderSlot*>& out);

 private:
  PhysicsSystem();
  class DynamicsWorld;

  ColliderSlot* NewCollider();
  BodySlot* NewBody();
  void Free(ColliderSlot* s);
  void Free(BodySlot* b);
  void MarkDirty(ColliderSlot* s);
  void MarkDirty(BodySlot* b);
  BodySlot* HomeOf(physics::Collider& c) const;
  void BuildCollider(ColliderSlot& s);
  void RebuildBody(BodySlot& b);
  void LeaveBody(ColliderSlot& s);
  void RemoveObject(ColliderSlot& s);
  void PlaceObject(ColliderSlot& s, Role role, Motion motion, const btTransform& pose);
  void TeleportBody(BodySlot& b);
  void SyncCollider(ColliderSlot& s);
  void Watch(ColliderSlot& s);
  void Unwatch(ColliderSlot& s);
  void ApplyMoves(BodySlot& b, float dt);
  void WriteBack();
  // PlaceObjects, and the colliders' transforms taken as seen where they now are (after a
  // teleport or a rebuild, before the change list is read).
  void FollowBody(BodySlot& b, const btTransform& frame);
  // The body's own Bullet objects (zones riding on it, sensors of its colliders) moved to it.
  void PlaceObjects(BodySlot& b, const btTransform& frame);
  void WakeAround(const btCollisionObject& object);
  btTransform ColliderPose(const ColliderSlot& s) const;
  btTransform BodyFrame(const BodySlot& b) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  PairFilter filter_;
  ContactTracker contacts_;
  StaticPatches patches_;
  btVector3 gravity_;

  std::deque<ColliderSlot> colliderPool_;
  std::deque<BodySlot> bodyPool_;
  std::vector<ColliderSlot*> freeColliders_;
  std::vector<BodySlot*> freeBodies_;
  std::vector<ColliderSlot*> colliders_;  // live, in no particular order
  std::vector<BodySlot*> bodies_;
  std::vector<ColliderSlot*> dirtyColliders_;
  std::vector<BodySlot*> dirtyBodies_;
  // The colliders on each watched transform (chained through nextOnTransform), for the moves
  // and layer changes the transforms report.
  std::unordered_map<const engine::Transform*, ColliderSlot*> onTransform_;
  // Shapes (and their triangle data) a compound may still name until its body is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> retiredMeshes_;
  std::vector<std::shared_ptr<const MeshData>> retiredData_;
  std::array<int, 32> loose_{};  // colliders outside bodies, by layer
  std::array<uint64_t, 32> looseChanges_{};
  std::vector<BodyBox> bodyBoxes_;
  bool boxesStale_ = true;
  uint64_t resets_ = 0;
  void LooseChanged(const ColliderSlot& s) {
    if (!s.body && s.info.layer >= 0 && s.info.layer < 32) ++looseChanges_[static_cast<size_t>(s.info.layer)];
  }
  uint32_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace physics
