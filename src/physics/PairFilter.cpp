/*
 * Decides in Bullet's broadphase which pairs may go on to contact tests. Allowed checks the shared
 * body first, then the layer matrix, then the roles, and each stage can end the matter.
 */
#include "physics/PairFilter.h"

#include "physics/LayerMask.h"
#include "physics/Slots.h"

namespace physics {
namespace {
bool Moves(const ObjectInfo& o) { return o.motion != Motion::Static; }
bool IsTrigger(const ObjectInfo& o) { return o.role == Role::Trigger; }
}  // namespace

void PairFilter::Reset() {
  collides.fill(~0u);
  constexpr int kBlocker = physics::LayerMask::kViewBlocker;
  collides[kBlocker] = 0;
  // Clears the blocker's bit in the other rows as well. Allowed reads only the row of its first
  // argument, so the matrix must be symmetric or the answer would depend on pair order.
  for (auto& row : collides) row &= ~(1u << kBlocker);
}

bool PairFilter::Allowed(const ObjectInfo& a, const ObjectInfo& b, const std::array<uint32_t, 32>& collides) {
  if (a.body && a.body == b.body) return false;  // parts of one body never meet
  if (a.layer >= 0 && a.layer < 32 && b.layer >= 0 && b.layer < 32 &&
      !(collides[static_cast<size_t>(a.layer)] & (1u << b.layer)))
    return false;
  // A body with several colliders meets triggers through its sensors, one per collider.
  if (a.role == Role::Sensor) return IsTrigger(b);
  if (b.role == Role::Sensor) return IsTrigger(a);
  if (IsTrigger(a) || IsTrigger(b)) {
    const ObjectInfo& t = IsTrigger(a) ? a : b;
    const ObjectInfo& o = IsTrigger(a) ? b : a;
    if (!Moves(t) && !Moves(o)) return false;  // two static things never enter each other
    // With one solid collider the body itself meets the trigger; with two or more its sensors do,
    // so an entry is not reported twice.
    if (o.role == Role::Body) return o.body->solids.size() == 1;
    return true;
  }
  // A body without solid colliders has nothing to collide with.
  if (a.role == Role::Body && a.body->solids.empty()) return false;
  if (b.role == Role::Body && b.body->solids.empty()) return false;
  // Contacts need something that responds to them.
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const ObjectInfo* a = InfoOf(o0);
  const ObjectInfo* b = InfoOf(o1);
  // Objects without an ObjectInfo fall back to Bullet's group and mask test, which both sides must
  // pass.
  if (!a || !b) {
    return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
           (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  }
  return Allowed(*a, *b, collides);
}

}  // namespace physics
