#include "physics/Physics.h"

#include <cmath>

#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "physics/RayQuery.h"

namespace engine {
namespace {
// Bullet cannot cast an endless ray; this is far beyond any city.
constexpr float kLongestRay = 100000.0f;

bool Prepare(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers, physics::RayQuery& q, btVector3& from, btVector3& to, float& length) {
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
  from = physics::ToBt(origin);
  to = physics::ToBt(origin + direction / len * length);
  physics::PhysicsSystem& system = physics::PhysicsSystem::Get();
  system.Flush();
  q.layerMask = static_cast<unsigned>(layerMask);
  q.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && system.queriesHitTriggers);
  return true;
}

RaycastHit ToHit(const physics::RayQuery::Hit& h, float length) {
  RaycastHit hit;
  hit.point = physics::ToGlm(h.point);
  hit.normal = physics::ToGlm(h.normal);
  hit.distance = h.fraction * length;
  hit.collider = h.collider->collider;
  return hit;
}
}  // namespace

void Physics::Init() { physics::PhysicsSystem::Get(); }

glm::vec3 Physics::gravity() { return physics::ToGlm(physics::PhysicsSystem::Get().gravity()); }

void Physics::SetGravity(const glm::vec3& g) { physics::PhysicsSystem::Get().SetGravity(physics::ToBt(g)); }

bool Physics::queriesHitTriggers() { return physics::PhysicsSystem::Get().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool hit) { physics::PhysicsSystem::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  if (!Prepare(origin, direction, maxDistance, layerMask, triggers, q, from, to, length)) return false;
  physics::RayQuery::Hit h;
  physics::PhysicsSystem& system = physics::PhysicsSystem::Get();
  // A ray for layers that only bodies are on (the traffic, say) need not walk the static city.
  bool bodiesOnly = (q.layerMask & system.layersOutsideBodies()) == 0;
  if (bodiesOnly ? !q.ClosestOnBodies(system.world(), system.bodyBoxes(), true, from, to, h)
                 : !q.Closest(system.world(), from, to, h))
    return false;
  hit = ToHit(h, length);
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
  if (!Prepare(origin, direction, maxDistance, layerMask, QueryTriggerInteraction::Ignore, q, from, to, length))
    return false;
  physics::RayQuery::Hit h;
  auto& system = physics::PhysicsSystem::Get();
  if (!q.ClosestOnBodies(system.world(), system.bodyBoxes(), kinematicToo, from, to, h)) return false;
  hit = ToHit(h, length);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  physics::RayQuery q;
  btVector3 from, to;
  float length = 0.0f;
  if (!Prepare(origin, direction, maxDistance, layerMask, triggers, q, from, to, length)) return out;
  std::vector<physics::RayQuery::Hit> hits;
  q.All(physics::PhysicsSystem::Get().world(), from, to, hits);
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(ToHit(h, length));
  return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) return;
  auto& m = physics::PhysicsSystem::Get().filter().collides;
  uint32_t before = m[static_cast<size_t>(a)];
  auto set = [&](int x, int y) {
    if (ignore)
      m[static_cast<size_t>(x)] &= ~(1u << y);
    else
      m[static_cast<size_t>(x)] |= 1u << y;
  };
  set(a, b);
  set(b, a);
  if (m[static_cast<size_t>(a)] != before) physics::PhysicsSystem::Get().Refilter();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) return false;
  return !(physics::PhysicsSystem::Get().filter().collides[static_cast<size_t>(a)] & (1u << b));
}

void Physics::SyncTransforms() { physics::PhysicsSystem::Get().SyncTransforms(); }

}  // namespace engine
