#include "physics/RayQuery.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsSystem.h"
#include "physics/Slots.h"

namespace physics {
namespace {
bool OnMask(const ColliderSlot& s, unsigned mask) {
  // A layer outside 0 to 31 matches no mask; the range test also keeps the shift defined.
  int layer = s.gameObject->layer;
  return layer >= 0 && layer < 32 && (mask & (1u << layer));
}

// Coarse test per Bullet object; the per-collider layer test follows in Accept.
bool MayHit(const RayQuery& q, const btBroadphaseProxy* proxy) {
  const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!info) return false;
  if (q.ignore && info->body == q.ignore) return false;
  switch (info->role) {
    case Role::Sensor: return false;
    case Role::Trigger: return q.hitTriggers && OnMask(*info->collider, q.layerMask);
    case Role::Static: return OnMask(*info->collider, q.layerMask);
    case Role::Patch: return info->layer >= 0 && info->layer < 32 && (q.layerMask & (1u << info->layer));
    // A body's colliders may sit on different layers; one on the mask is enough to look inside.
    case Role::Body: return (info->body->solidLayers & q.layerMask) != 0;
  }
  return false;
}

ColliderSlot* Accept(const RayQuery& q, const btCollisionWorld::LocalRayResult& r) {
  // Inside a compound, Bullet reports the child's index in the triangle index.
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  const ObjectInfo* info = InfoOf(r.m_collisionObject);
  const bool compound = info && (info->role == Role::Body || info->role == Role::Patch);
  ColliderSlot* s = ResolveCollider(r.m_collisionObject, compound ? child : -1);
  if (!s || !OnMask(*s, q.layerMask)) return nullptr;
  if (q.ignoreUnder && s->transform->IsChildOf(*q.ignoreUnder)) return nullptr;
  return s;
}

struct ClosestCallback : btCollisionWorld::ClosestRayResultCallback {
  ClosestCallback(const RayQuery& q, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(query, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderSlot* s = Accept(query, r);
    if (!s) return m_closestHitFraction;  // look further along the ray
    // The base class keeps fraction, point and normal but knows nothing of our slots. Bullet
    // reports only hits nearer than the current fraction, so the last collider accepted is the
    // closest.
    collider = s;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const RayQuery& query;
  ColliderSlot* collider = nullptr;
};

struct AllCallback : btCollisionWorld::RayResultCallback {
  AllCallback(const RayQuery& q, const btVector3& from, const btVector3& to, std::vector<RayQuery::Hit>& out)
      : query(q), from(from), to(to), hits(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(query, proxy); }
  // The fraction is never shortened here, so a triangle mesh can add one hit for each triangle the
  // ray crosses.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderSlot* s = Accept(query, r);
    if (!s) return m_closestHitFraction;
    RayQuery::Hit h;
    h.collider = s;
    h.object = r.m_collisionObject;
    h.fraction = r.m_hitFraction;
    h.point = from.lerp(to, r.m_hitFraction);
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back(h);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep the whole ray
  }
  const RayQuery& query;
  btVector3 from, to;
  std::vector<RayQuery::Hit>& hits;
};
// The ray's slab test against boxes, set up once for a pass over many of them.
struct RaySlab {
  RaySlab(const btVector3& from, const btVector3& to) : from(from) {
    // The direction keeps its full length, so box distances come out as fractions of the ray: from
    // x = 0 to 10 the inverse is 0.1, and a box from 4 to 6 is entered at 0.4. With a best hit at
    // 0.3 it is skipped. An axis the ray does not move along gets a huge inverse in place of a
    // division by zero.
    btVector3 dir = to - from;
    inverse = btVector3(dir.x() != 0 ? 1 / dir.x() : BT_LARGE_FLOAT, dir.y() != 0 ? 1 / dir.y() : BT_LARGE_FLOAT,
                        dir.z() != 0 ? 1 / dir.z() : BT_LARGE_FLOAT);
    signs[0] = inverse.x() < 0;
    signs[1] = inverse.y() < 0;
    signs[2] = inverse.z() < 0;
  }
  // Whether the ray enters the box nearer than `maxFraction` of its length.
  bool Crosses(const btVector3& min, const btVector3& max, btScalar maxFraction) const {
    const btVector3 bounds[2] = {min, max};
    btScalar enter = 0;
    return btRayAabb2(from, inverse, signs, bounds, enter, 0, maxFraction);
  }
  btVector3 from, inverse;
  unsigned signs[3];
};

// One object tested exactly, its hit (if nearer) kept by the callback.
void TestOne(const btCollisionWorld& world, const btVector3& from, const btVector3& to, const btCollisionObject& o,
             ClosestCallback& cb) {
  // This goes straight to the shape without asking needsCollision, so callers must do the coarse
  // filtering themselves; Accept still runs on each result.
  world.rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                      const_cast<btCollisionObject*>(&o), o.getCollisionShape(), o.getWorldTransform(), cb);
}

// A ray from `from` to `to` against a box shape posed at `pose`, as Bullet's convex cast answers
// it: the entry's fraction of the ray and the face's outward normal in the world; none when the
// ray misses or starts inside (the cast finds no normal there).
bool SlabHit(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
             btScalar& fraction, btVector3& normal) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
  btScalar enter = 0, exit = 1;
  int face = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = i;
      side = d[i] > 0 ? -1 : 1;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (face < 0) return false;
  btVector3 local(0, 0, 0);
  local[face] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

// Whether every part of `shape` is a box (a box, or a compound of boxes).
bool AllBoxes(const btCollisionShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return true;
}

// One object tested exactly: by slab tests when the query asks for them and the object is made
// of boxes (a compound's part reported by its index, as Bullet reports it), else by Bullet.
void TestExactly(const RayQuery& q, const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                 const btCollisionObject& o, ClosestCallback& cb) {
  const btCollisionShape& shape = *o.getCollisionShape();
  if (!q.slabBoxes || !AllBoxes(shape)) {
    TestOne(world, from, to, o, cb);
    return;
  }
  btScalar fraction = 1;
  btVector3 normal;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    if (!SlabHit(static_cast<const btBoxShape&>(shape), o.getWorldTransform(), from, to, fraction, normal)) return;
    if (fraction >= cb.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(&o, nullptr, normal, fraction);
    cb.addSingleResult(r, true);
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btTransform pose = o.getWorldTransform() * compound.getChildTransform(i);
    if (!SlabHit(*static_cast<const btBoxShape*>(compound.getChildShape(i)), pose, from, to, fraction, normal))
      continue;
    if (fraction >= cb.m_closestHitFraction) continue;
    btCollisionWorld::LocalShapeInfo part;
    part.m_shapePart = -1;
    part.m_triangleIndex = i;
    btCollisionWorld::LocalRayResult r(&o, &part, normal, fraction);
    cb.addSingleResult(r, true);
  }
}

// The closest hit a callback kept, as our Hit; false when it kept none of ours.
bool TakeHit(const ClosestCallback& cb, RayQuery::Hit& hit) {
  // On failure hit is left untouched, which lets ClosestAmong keep a hit passed in.
  if (!cb.hasHit() || !cb.collider) return false;
  hit.collider = cb.collider;
  hit.object = cb.m_collisionObject;
  hit.point = cb.m_hitPointWorld;
  // A normal of almost no length is passed on as it is, since normalising it would divide by about
  // zero.
  hit.normal = cb.m_hitNormalWorld.fuzzyZero() ? cb.m_hitNormalWorld : cb.m_hitNormalWorld.normalized();
  hit.fraction = cb.m_closestHitFraction;
  return true;
}
}  // namespace

bool RayQuery::Prepare(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask,
                       physics::QueryTriggerInteraction triggers, btVector3& from, btVector3& to, float& length) {
  // Bullet cannot cast an endless ray; this is far beyond any city.
  constexpr float kLongestRay = 100000.0f;
  MINIBUS_CHECK(engine::Check::Finite(origin) && engine::Check::Finite(direction) && !std::isnan(maxDistance),
                "a ray's origin, direction and length are numbers", false);
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
  from = ToBt(origin);
  to = ToBt(origin + direction / len * length);
  PhysicsSystem& system = PhysicsSystem::Get();
  system.Flush();
  layerMask = static_cast<unsigned>(mask);
  hitTriggers = triggers == physics::QueryTriggerInteraction::Collide ||
                (triggers == physics::QueryTriggerInteraction::UseGlobal && system.queriesHitTriggers);
  return true;
}

physics::RaycastHit RayQuery::ToHit(const Hit& h, float length) {
  physics::RaycastHit hit;
  hit.point = ToGlm(h.point);
  hit.normal = ToGlm(h.normal);
  hit.distance = h.fraction * length;
  hit.collider = h.collider->collider;
  return hit;
}

bool RayQuery::Closest(const btCollisionWorld& world, const btVector3& from, const btVector3& to, Hit& hit) const {
  ClosestCallback cb(*this, from, to);
  world.rayTest(from, to, cb);
  return TakeHit(cb, hit);
}

bool RayQuery::ClosestOnBodies(const btCollisionWorld& world, const std::vector<BodyBox>& bodies, bool kinematicToo,
                               const btVector3& from, const btVector3& to, Hit& hit) const {
  ClosestCallback cb(*this, from, to);
  const RaySlab slab(from, to);
  for (const BodyBox& box : bodies) {
    if ((box.kinematic && !kinematicToo) || box.body == ignore || !(box.layers & layerMask)) continue;
    // Only bodies whose box the ray crosses nearer than the best hit so far are tested exactly.
    if (slab.Crosses(box.min, box.max, cb.m_closestHitFraction))
      TestExactly(*this, world, from, to, *box.body->body, cb);
  }
  return TakeHit(cb, hit);
}

bool RayQuery::ClosestAmong(const btCollisionWorld& world, const std::vector<ColliderSlot*>& statics,
                            const btVector3& from, const btVector3& to, Hit& hit) const {
  ClosestCallback cb(*this, from, to);
  if (hit.collider) cb.m_closestHitFraction = hit.fraction;
  const RaySlab slab(from, to);
  for (const ColliderSlot* s : statics) {
    // Its own object, also when the world holds it in a patch.
    const btCollisionObject* o = s->object.get();
    if (!o || !s->inWorld || !OnMask(*s, layerMask)) continue;
    if (slab.Crosses(s->boundsMin, s->boundsMax, cb.m_closestHitFraction)) TestExactly(*this, world, from, to, *o, cb);
  }
  return TakeHit(cb, hit);
}

void RayQuery::All(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   std::vector<Hit>& hits) const {
  hits.clear();
  AllCallback cb(*this, from, to, hits);
  world.rayTest(from, to, cb);
  for (Hit& h : hits)
    if (!h.normal.fuzzyZero()) h.normal.normalize();
  // Bullet reports hits as it meets the objects, not in order along the ray. Hits at the same
  // fraction end up in no fixed order.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
}

}  // namespace physics
