/*
 * Answers a vehicle's wheel rays with the closest hit of a RayQuery, limited to the layer mask and
 * blind to the vehicle's own body.
 */
#include "physics/WheelRaycaster.h"

#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"
#include "physics/Rigidbody.h"

namespace physics {

WheelRaycaster::WheelRaycaster(engine::Rigidbody& self, int layerMask) : self_(self), layerMask_(layerMask) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  RayQuery q;
  q.layerMask = static_cast<unsigned>(layerMask_);
  q.ignore = self_ ? PhysicsSystem::Get().SlotOf(*self_) : nullptr;
  RayQuery::Hit hit;
  if (!q.Closest(PhysicsSystem::Get().world(), from, to, hit)) return nullptr;
  result.m_hitPointInWorld = hit.point;
  result.m_hitNormalInWorld = hit.normal;
  result.m_distFraction = hit.fraction;
  // A non-null return is what tells Bullet the wheel hit something; on a miss, result stays
  // untouched.
  return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace physics
