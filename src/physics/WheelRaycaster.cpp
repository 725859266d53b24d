#include "physics/WheelRaycaster.h"

#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"
#include "physics/Rigidbody.h"

namespace physics {

WheelRaycaster::WheelRaycaster(physics::Rigidbody& self, int layerMask) : self_(self), layerMask_(layerMask) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  PhysicsSystem& system = PhysicsSystem::Get();
  system.Flush();
  RayQuery q;
  q.layerMask = static_cast<unsigned>(layerMask_);
  q.ignore = self_ ? PhysicsSystem::SlotOf(*self_) : nullptr;
  // Every collider the ray can meet has bounds touching the ray's box; while that box lies in the
  // gathered one (and no static collider on the mask came, went or moved), the list holds them.
  constexpr btScalar kReach = 12.0f;  // m round the wheels: a few steps' driving
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  bool inside = lo.x() >= min_.x() && lo.y() >= min_.y() && lo.z() >= min_.z() && hi.x() <= max_.x() &&
                hi.y() <= max_.y() && hi.z() <= max_.z();
  if (!gathered_ || !inside || q.layerMask != gatheredMask_ || system.looseChanges(q.layerMask) != changes_) {
    min_ = lo - btVector3(kReach, kReach, kReach);
    max_ = hi + btVector3(kReach, kReach, kReach);
    gatheredMask_ = q.layerMask;
    changes_ = system.looseChanges(q.layerMask);
    system.StaticsIn(min_, max_, q.layerMask, statics_);
    gathered_ = true;
  }
  RayQuery::Hit hit;
  bool found = q.ClosestOnBodies(system.world(), system.bodyBoxes(), true, from, to, hit);
  found = q.ClosestAmong(system.world(), statics_, from, to, hit) || found;
  if (!found) return nullptr;
  result.m_hitPointInWorld = hit.point;
  result.m_hitNormalInWorld = hit.normal;
  result.m_distFraction = hit.fraction;
  return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace physics
