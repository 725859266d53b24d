/*
 * Static front door to the one PhysicsSystem, which is created and added to the World on the first
 * call that reaches it. Settings and the layer matrix are read and written straight in that
 * system, so this code keeps no state of its own. The single-hit and all-hits rays share one path:
 * a RayQuery prepares the ends and the mask, searches the Bullet world or just the list of body
 * boxes, and its hits are converted to RaycastHit.
 */
#include "physics/Physics.h"

#include <cmath>

#include "engine/Check.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"

namespace physics {
void Physics::Init() { physics::PhysicsSystem::Get(); }

glm::vec3 Physics::gravity() { return physics::ToGlm(physics::PhysicsSystem::Get().gravity()); }

void Physics::SetGravity(const glm::vec3& g) { physics::PhysicsSystem::Get().SetGravity(physics::ToBt(g)); }

bool Physics::queriesHitTriggers() { return physics::PhysicsSystem::Get().queriesHitTriggers; }

// Holds until changed again or until a world reset, which sets it back to false.
void Physics::SetQueriesHitTriggers(bool hit) { physics::PhysicsSystem::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  // When Prepare refuses the ray or nothing is struck, hit keeps whatever the caller had in it.
  if (!q.Prepare(origin, direction, maxDistance, layerMask, triggers, from, to, length)) return false;
  physics::RayQuery::Hit h;
  physics::PhysicsSystem& system = physics::PhysicsSystem::Get();
  // A ray for layers that only bodies are on (the traffic, say) need not walk the static city.
  bool bodiesOnly = (q.layerMask & system.layersOutsideBodies()) == 0;
  // The body search is told to include kinematic bodies (true), so the shortcut does not drop them
  // from the result.
  if (bodiesOnly ? !q.ClosestOnBodies(system.world(), system.bodyBoxes(), true, from, to, h)
                 : !q.Closest(system.world(), from, to, h))
    return false;
  hit = physics::RayQuery::ToHit(h, length);
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

bool Physics::RaycastBodies(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                            RaycastHit& hit, bool kinematicToo) {
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  // Triggers never ride in a body's own shape, so the trigger setting has nothing to choose here.
  if (!q.Prepare(origin, direction, maxDistance, layerMask, QueryTriggerInteraction::Ignore, from, to, length))
    return false;
  physics::RayQuery::Hit h;
  auto& system = physics::PhysicsSystem::Get();
  if (!q.ClosestOnBodies(system.world(), system.bodyBoxes(), kinematicToo, from, to, h)) return false;
  hit = physics::RayQuery::ToHit(h, length);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  if (!q.Prepare(origin, direction, maxDistance, layerMask, triggers, from, to, length)) return out;
  std::vector<physics::RayQuery::Hit> hits;
  // Always searches the whole world; the body-only shortcut of Raycast is not taken here.
  q.All(physics::PhysicsSystem::Get().world(), from, to, hits);
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(physics::RayQuery::ToHit(h, length));
  return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  MINIBUS_CHECK(a >= 0 && a < LayerMask::Count && b >= 0 && b < LayerMask::Count, "a layer is 0 to 31");
  auto& m = physics::PhysicsSystem::Get().filter().collides;
  uint32_t before = m[static_cast<size_t>(a)];
  // The matrix is kept symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
  // together.
  auto set = [&](int x, int y) {
    if (ignore)
      m[static_cast<size_t>(x)] &= ~(1u << y);
    else
      m[static_cast<size_t>(x)] |= 1u << y;
  };
  set(a, b);
  set(b, a);
  // Refilter marks every body and every collider with a shape for rebuilding, so a call that
  // changes nothing skips it.
  if (m[static_cast<size_t>(a)] != before) physics::PhysicsSystem::Get().Refilter();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  MINIBUS_CHECK(a >= 0 && a < LayerMask::Count && b >= 0 && b < LayerMask::Count, "a layer is 0 to 31", false);
  // A set bit means the layers touch, hence the negation.
  return !(physics::PhysicsSystem::Get().filter().collides[static_cast<size_t>(a)] & (1u << b));
}

void Physics::SyncTransforms() { physics::PhysicsSystem::Get().SyncTransforms(); }

}  // namespace physics
