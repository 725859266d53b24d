#include "physics/RayNeighbourhood.h"

#include <cmath>

#include "engine/Transform.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"
#include "physics/Slots.h"

namespace engine {

bool RayNeighbourhood::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                               RaycastHit& hit, const Transform* ignoreUnder) {
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len) || !std::isfinite(maxDistance)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  const glm::vec3 end = origin + direction / len * maxDistance;
  physics::PhysicsSystem& system = physics::PhysicsSystem::Get();
  system.Flush();
  const unsigned mask = static_cast<unsigned>(layerMask);

  const glm::vec3 lo = glm::min(origin, end), hi = glm::max(origin, end);
  // Every collider the ray can meet has bounds that touch the ray's box; while that box lies in
  // the gathered one, the gathered list holds them all.
  bool inside = glm::all(glm::greaterThanEqual(lo, min_)) && glm::all(glm::lessThanEqual(hi, max_));
  if (!gathered_ || !inside || mask != mask_ || system.looseChanges(mask) != changes_) {
    min_ = lo - glm::vec3(reach_);
    max_ = hi + glm::vec3(reach_);
    mask_ = mask;
    changes_ = system.looseChanges(mask);
    system.StaticsIn(physics::ToBt(min_), physics::ToBt(max_), mask, statics_);
    gathered_ = true;
    ++gatherings_;
  }

  physics::RayQuery q;
  q.layerMask = mask;
  q.ignoreUnder = ignoreUnder;
  const btVector3 from = physics::ToBt(origin), to = physics::ToBt(end);
  physics::RayQuery::Hit h;
  bool found = q.ClosestOnBodies(system.world(), system.bodyBoxes(), true, from, to, h);
  found = q.ClosestAmong(system.world(), statics_, from, to, h) || found;
  if (!found) return false;
  hit.point = physics::ToGlm(h.point);
  hit.normal = physics::ToGlm(h.normal);
  hit.distance = h.fraction * maxDistance;
  hit.collider = h.collider->collider;
  return true;
}

}  // namespace engine
