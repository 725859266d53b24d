#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "physics/Slots.h"

namespace physics {

// The solid static colliders of the world merged by square of the map and layer: each square's
// colliders on one layer are the children of one static compound, one Bullet object instead of
// dozens, so Bullet's per-step passes over its objects and the broadphase stay short. Each child
// keeps its collider's identity (the compound's child index names it in rays and contacts), and
// a patch holds one layer, so the layer matrix filters it as it filtered its colliders.
// Internal to the physics system, which adds and removes colliders as they are placed and
// taken out, and settles the patches' bounds before anything asks the world.
class StaticPatches {
 public:
  static constexpr btScalar kSquare = 100.0f;  // m

  // Whether a collider goes into a patch rather than into the world on its own. Concave shapes
  // stay apart: inside them Bullet names the triangle, not the child.
  static bool Takes(const ColliderSlot& s);

  // The collider, placed (its own object posed and its bounds set), joins the patch of its square.
  void Add(ColliderSlot& s);
  void Remove(ColliderSlot& s);
  // Puts new patches into the world, takes empty ones out and updates the bounds of the others.
  void Settle(btCollisionWorld& world);
  // Every patch leaves the world and comes back at the next Settle, so its pairs are filtered anew.
  void RefilterAll();
  // Forgets every patch; the world has already dropped their objects.
  void Clear();

  // The children of the patch behind `info` whose bounds touch the box.
  static void ChildrenIn(const ObjectInfo& info, const btVector3& min, const btVector3& max,
                         std::vector<ColliderSlot*>& out);
  size_t count() const { return patches_.size(); }

 private:
  std::unordered_map<uint64_t, std::unique_ptr<StaticPatch>> patches_;
  std::vector<StaticPatch*> dirty_;
};

}  // namespace physics
