/*
 * Groups static convex colliders into one compound object per map square and layer. Add and Remove
 * edit the compounds at once but only queue the patch in dirty_; Settle then applies the result to
 * the world, so it must run before queries rely on it. A patch left empty leaves the world but
 * stays in the map, ready for the next collider of that square.
 */
#include "physics/StaticPatches.h"

#include <cmath>

#include <LinearMath/btAabbUtil2.h>

namespace physics {
namespace {
uint64_t KeyOf(const btVector3& centre, int layer) {
  // Rounding down keeps squares even across zero: x = -50 gives cell -1, stored as 0xffffff, while
  // x = 50 gives 0. The masks stop a negative cell from spilling into the neighbouring fields.
  auto cell = [](btScalar v) { return static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(std::floor(v / StaticPatches::kSquare)))) & 0xffffff; };
  return (cell(centre.x()) << 40) | (cell(centre.z()) << 16) | (static_cast<uint64_t>(layer) & 0xffff);
}

void MarkDirty(StaticPatch& p, std::vector<StaticPatch*>& dirty) {
  if (p.dirty) return;
  p.dirty = true;
  dirty.push_back(&p);
}
}  // namespace

bool StaticPatches::Takes(const ColliderSlot& s) {
  return !s.trigger && !s.body && s.shape && s.shape->isConvex() && s.layer >= 0 && s.layer < 32;
}

void StaticPatches::Add(ColliderSlot& s) {
  // The centre of the bounds picks the square, so a collider lying across a border belongs wholly
  // to one patch.
  auto& slot = patches_[KeyOf((s.boundsMin + s.boundsMax) * 0.5f, s.layer)];
  if (!slot) {
    slot = std::make_unique<StaticPatch>();
    slot->compound = std::make_unique<btCompoundShape>(true);
    slot->object = std::make_unique<btCollisionObject>();
    slot->object->setCollisionShape(slot->compound.get());
    slot->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    slot->object->forceActivationState(ISLAND_SLEEPING);
    // The raw pointers into the patch stay valid when the map grows, because the patch itself
    // lives on the heap.
    slot->info = ObjectInfo{Role::Patch, Motion::Static, s.layer, nullptr, nullptr, slot.get()};
    slot->object->setUserPointer(&slot->info);
    slot->object->setUserIndex(kOwnedMarker);
  }
  StaticPatch& p = *slot;
  s.patch = &p;
  s.patchChild = static_cast<int>(p.children.size());
  p.children.push_back(&s);
  // The patch object stays at the identity transform, so a child's world pose serves as its local
  // pose.
  p.compound->addChildShape(s.object->getWorldTransform(), s.shape.get());
  MarkDirty(p, dirty_);
}

void StaticPatches::Remove(ColliderSlot& s) {
  StaticPatch* p = s.patch;
  if (!p) return;
  const auto i = static_cast<size_t>(s.patchChild);
  // Bullet moves the last child into the gap; its collider follows.
  p->compound->removeChildShapeByIndex(s.patchChild);
  p->children[i] = p->children.back();
  // Removing A from [A, B, C] leaves [C, B] with C's index set to 0. When s is itself the last
  // child this writes its own index, so s is reset only afterwards.
  p->children[i]->patchChild = static_cast<int>(i);
  p->children.pop_back();
  s.patch = nullptr;
  s.patchChild = -1;
  MarkDirty(*p, dirty_);
}

void StaticPatches::Settle(btCollisionWorld& world) {
  for (StaticPatch* p : dirty_) {
    p->dirty = false;
    // A patch to refilter is removed here and added again below in the same pass, which makes the
    // broadphase form its pairs anew.
    if (p->inWorld && (p->children.empty() || p->refilter)) {
      world.removeCollisionObject(p->object.get());
      p->inWorld = false;
    }
    p->refilter = false;
    if (p->children.empty()) continue;
    p->compound->recalculateLocalAabb();  // removing a child leaves the old bounds
    if (!p->inWorld) {
      world.addCollisionObject(p->object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
      p->inWorld = true;
    } else {
      world.updateSingleAabb(p->object.get());
    }
  }
  dirty_.clear();
}

void StaticPatches::RefilterAll() {
  for (auto& [key, p] : patches_) {
    p->refilter = true;
    MarkDirty(*p, dirty_);
  }
}

void StaticPatches::Clear() {
  patches_.clear();
  // The queue holds raw pointers to the patches just freed, so it must be emptied with them.
  dirty_.clear();
}

void StaticPatches::ChildrenIn(const ObjectInfo& info, const btVector3& min, const btVector3& max,
                               std::vector<ColliderSlot*>& out) {
  if (info.role != Role::Patch || !info.patch) return;
  // Matches are appended to out without clearing it, so results from several patches can be
  // gathered in one list.
  for (ColliderSlot* c : info.patch->children)
    if (TestAabbAgainstAabb2(min, max, c->boundsMin, c->boundsMax)) out.push_back(c);
}

}  // namespace physics
