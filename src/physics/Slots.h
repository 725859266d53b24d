#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/ShapeDesc.h"

namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The physics system's bookkeeping for each enabled collider and body. Internal to src/physics.
namespace physics {

struct BodySlot;
struct ColliderSlot;
struct StaticPatch;

// What one of our Bullet objects stands for: a static collider, a trigger, a body, a sensor
// (a copy of one collider of a body with several, so triggers can tell which collider entered),
// or a patch (the solid static colliders of one square of the map on one layer, as the children
// of one static compound).
enum class Role : uint8_t { Static, Trigger, Body, Sensor, Patch };
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet object we own.
struct ObjectInfo {
  Role role = Role::Static;
  Motion motion = Motion::Static;
  int layer = 0;
  ColliderSlot* collider = nullptr;  // null for a body and a patch
  BodySlot* body = nullptr;          // the body, or the body a trigger or sensor rides on
  StaticPatch* patch = nullptr;      // the patch, for a patch
};

struct Slot {
  uint32_t id = 0;  // 0 while the slot is free; never reused, so a stale reference can tell
  int pairs = 0;    // contact pairs this slot takes part in
  bool dirty = false;
  bool isBody = false;
  size_t index = 0;  // place in the system's list of live slots
};

struct ColliderSlot : Slot {
  physics::Collider* collider = nullptr;
  engine::Transform* transform = nullptr;
  engine::GameObject* gameObject = nullptr;
  unsigned version = 0;  // transform version last pushed into Bullet
  int layer = 0;         // layer the Bullet object was filtered with
  bool trigger = false;  // as built
  bool shapeDirty = true;
  glm::vec3 scale{1.0f};  // scale the shape was built with
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<const MeshData> mesh;  // keeps triangle data alive for the mesh shape
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  BodySlot* body = nullptr;  // the body this collider is part of
  int child = -1;            // index in the body's compound shape
  btTransform toBody = btTransform::getIdentity();
  // Static object, trigger, or sensor. A static collider in a patch keeps its own object, posed
  // but outside the world, for rays tested against it alone.
  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;
  bool inWorld = false;  // in the world itself or through its patch
  StaticPatch* patch = nullptr;
  int patchChild = -1;  // index in the patch's compound shape
  btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // of a static collider, where it was placed
  ColliderSlot* nextOnTransform = nullptr;  // another collider on the same transform
};

struct BodySlot : Slot {
  physics::Rigidbody* rb = nullptr;
  engine::Transform* transform = nullptr;
  engine::GameObject* gameObject = nullptr;
  unsigned version = 0;
  int layer = 0;
  bool kinematic = false;  // as built
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<ColliderSlot*> solids;    // compound children, in order
  // A bit for each layer one of the solids was on when the body was last built (a layer change
  // rebuilds it at the next step): rays pass over bodies with nothing on their layers.
  unsigned solidLayers = 0;
  bool objects = false;  // zones or sensors of its own ride on it
  glm::vec3 com{0.0f};   // the body's centre of mass when it was built (a new one rebuilds it)
  std::vector<ColliderSlot*> triggers;  // trigger colliders riding on the body
  btVector3 preLinear{0, 0, 0};         // velocities before the current step
  btVector3 preAngular{0, 0, 0};
  bool inWorld = false;
  bool wasActive = true;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool moved = false;  // a kinematic move ran in this step
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
};

struct StaticPatch {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;
  std::vector<ColliderSlot*> children;  // in the compound's order
  bool inWorld = false;
  bool dirty = false;   // children came or went: its bounds (or its place in the world) follow
  bool refilter = false;  // its pairs are filtered anew (taken out of the world and put back)
};

// A body's bounds as the broadphase had them, with what rays ask of it first, side by side for a
// quick pass over every body.
struct BodyBox {
  btVector3 min{0, 0, 0};
  btVector3 max{0, 0, 0};
  const BodySlot* body = nullptr;
  unsigned layers = 0;  // its solidLayers
  bool kinematic = false;
};

// Marks our objects in their user index, so objects other layers add to the world are left alone.
constexpr int kOwnedMarker = 0x6d62;

inline ObjectInfo* InfoOf(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != kOwnedMarker) return nullptr;
  return static_cast<ObjectInfo*>(object->getUserPointer());
}

// The collider a Bullet object (and, for a body's or a patch's compound, its child index) stands for.
inline ColliderSlot* ResolveCollider(const btCollisionObject* object, int childIndex) {
  const ObjectInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->role == Role::Patch) {
    const auto& children = info->patch->children;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()) return children[static_cast<size_t>(childIndex)];
    return nullptr;
  }
  if (info->role != Role::Body) return info->collider;
  const auto& solids = info->body->solids;
  if (solids.empty()) return nullptr;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size()) return solids[static_cast<size_t>(childIndex)];
  return solids.front();
}

}  // namespace physics
