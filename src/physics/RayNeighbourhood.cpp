/*
 * Answers a closest-hit ray from two lists: the current boxes of the bodies, and static colliders
 * kept from an earlier ray while they still hold. Prepare has to run first, as it builds pending
 * colliders and so brings the change counts compared here up to date.
 */
#include "physics/RayNeighbourhood.h"

#include "physics/BulletMath.h"
#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"

namespace physics {

bool RayNeighbourhood::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                               RaycastHit& hit, const engine::Transform* ignoreUnder) {
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  if (!q.Prepare(origin, direction, maxDistance, layerMask, QueryTriggerInteraction::Ignore, from, to, length))
    return false;
  q.ignoreUnder = ignoreUnder;
  q.slabBoxes = true;
  physics::PhysicsSystem& system = physics::PhysicsSystem::Get();

  const glm::vec3 end = physics::ToGlm(to);
  const glm::vec3 lo = glm::min(origin, end), hi = glm::max(origin, end);
  // Every collider the ray can meet has bounds that touch the ray's box; while that box lies in
  // the gathered one, the gathered list holds them all.
  bool inside = glm::all(glm::greaterThanEqual(lo, min_)) && glm::all(glm::lessThanEqual(hi, max_));
  if (!gathered_ || !inside || q.layerMask != mask_ || system.looseChanges(q.layerMask) != changes_) {
    // With a reach of 20, a ray spanning x 0 to 10 gathers -20 to 30.
    min_ = lo - glm::vec3(reach_);
    max_ = hi + glm::vec3(reach_);
    mask_ = q.layerMask;
    changes_ = system.looseChanges(q.layerMask);
    system.StaticsIn(physics::ToBt(min_), physics::ToBt(max_), q.layerMask, statics_);
    gathered_ = true;
    ++gatherings_;
  }

  physics::RayQuery::Hit h;
  bool found = q.ClosestOnBodies(system.world(), system.bodyBoxes(), true, from, to, h);
  // h goes in with any body hit, which only a nearer static replaces; the call stands left of ||
  // so it runs even then.
  found = q.ClosestAmong(system.world(), statics_, from, to, h) || found;
  if (!found) return false;
  hit = physics::RayQuery::ToHit(h, length);
  return true;
}

}  // namespace physics
