/*
 * Books each touching manifold under a pair of slots and turns the differences between two steps
 * into handler calls. Collect fills touches_, Update merges it with pairs_ and queues events, and
 * Deliver sends them; they must run in that order, and Update still reads the manifolds Collect
 * pointed at. Each slot's `pairs` counts the entries of pairs_ that name it, so every change to
 * that list has to adjust both slots.
 */
#include "physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Slots.h"

namespace physics {
namespace {
// The smaller id goes in the high half, so both orders give one key: (7, 3) and (3, 7) both become
// 3 << 32 | 7.
uint64_t KeyOf(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// The slot a contact is booked under: the collider for trigger pairs, else the body or the
// static collider (inside a patch, the child the contact names).
Slot* BookedSlot(const btCollisionObject* object, const ObjectInfo& info, bool trigger, int child) {
  // A body's solid contacts share one booking, however many of its colliders touch. For triggers
  // the collider is needed, and PairFilter lets a body itself meet a trigger only when it has
  // exactly one solid collider.
  if (info.role == Role::Body) {
    if (trigger) return ResolveCollider(object, -1);
    return info.body;
  }
  if (info.role == Role::Patch) return ResolveCollider(object, child);
  return info.collider;
}

// Velocity of one side at a world point just before the step (kinematic bodies: during it).
btVector3 VelocityAt(const Slot* s, const btVector3& point) {
  if (!s->isBody) return btVector3(0, 0, 0);
  auto* b = static_cast<const BodySlot*>(s);
  if (!b->body) return btVector3(0, 0, 0);
  btVector3 r = point - b->body->getCenterOfMassPosition();
  if (b->kinematic) return b->body->getLinearVelocity() + b->body->getAngularVelocity().cross(r);
  // A point away from the centre also moves with the spin: at 2 rad/s, a point 3 m from the axis
  // gains 6 m/s.
  return b->preLinear + b->preAngular.cross(r);
}

// Runs `call` on the enabled components of `go`. It walks by index and rereads the size because a
// handler may add or remove components, and it tests the life flag before touching `go` again
// because a handler may destroy it. An exception is logged per component, so the remaining ones
// are still called.
template <class F>
void ForEachEnabled(engine::GameObject* go, const engine::Ref<physics::Collider>& other, F&& call) {
  if (!go) return;
  auto life = go->lifeFlag();
  for (size_t i = 0; *life && i < go->components().size(); ++i) {
    if (other.get() == nullptr) return;
    engine::Component* c = go->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    try {
      call(*c);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("uncaught exception in a contact handler: ") + e.what());
    }
  }
}
}  // namespace

// The ids must still match those noted when the event was queued, so a slot that now stands for
// something else fails. The body is optional, but a side without a collider is never valid.
bool ContactTracker::Side::valid() const {
  return col && col->id == colId && (!body || body->id == bodyId);
}

ContactTracker::Side ContactTracker::SideOf(Slot* s) {
  Side side;
  // A body slot names no collider, so such a side is not valid until QueueCollision fills in
  // `col`.
  if (s->isBody) {
    side.body = static_cast<BodySlot*>(s);
    side.bodyId = s->id;
  } else {
    side.col = static_cast<ColliderSlot*>(s);
    side.colId = s->id;
    if (side.col->body) {
      side.body = side.col->body;
      side.bodyId = side.body->id;
    }
  }
  return side;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touches_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while the bounding volumes overlap, even with no contact point in
    // it.
    if (m->getNumContacts() == 0) continue;
    const ObjectInfo* a = InfoOf(m->getBody0());
    const ObjectInfo* b = InfoOf(m->getBody1());
    if (!a || !b) continue;
    // Settled before booking, because one trigger side makes both sides book by collider.
    bool trigger = a->role == Role::Trigger || a->role == Role::Sensor || b->role == Role::Trigger ||
                   b->role == Role::Sensor;
    const btManifoldPoint& first = m->getContactPoint(0);
    Slot* sa = BookedSlot(m->getBody0(), *a, trigger, first.m_index0);
    Slot* sb = BookedSlot(m->getBody1(), *b, trigger, first.m_index1);
    if (!sa || !sb || sa == sb) continue;
    // Puts lo and hi in the same order as the key, whichever body Bullet lists first.
    if (sa->id > sb->id) std::swap(sa, sb);
    touches_.push_back({KeyOf(sa->id, sb->id), sa, sb, m, trigger});
  }
  // Sorting puts equal keys side by side for the removal below and gives Update the same order as
  // pairs_.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  // Compound shapes may keep several manifolds for one pair; the first stands for all.
  touches_.erase(std::unique(touches_.begin(), touches_.end(),
                             [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                 touches_.end());
}

// Walks both sorted lists at once. With old keys 3, 5 and touching keys 5, 8, key 3 has ended, 5
// is carried over and 8 is new.
void ContactTracker::Update() {
  events_.clear();
  nextPairs_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < touches_.size()) {
    if (j == touches_.size() || (i < pairs_.size() && pairs_[i].key < touches_[j].key)) {
      Pair& p = pairs_[i++];  // no longer touching
      --p.lo->pairs;
      --p.hi->pairs;
      // An exit is sent only if the enter was delivered; collision pairs end without an event.
      if (p.trigger && p.entered) events_.push_back({Kind::TriggerExit, p.key, SideOf(p.lo), SideOf(p.hi), {}, {}});
    } else if (i == pairs_.size() || touches_[j].key < pairs_[i].key) {
      const Touch& t = touches_[j++];  // new
      ++t.lo->pairs;
      ++t.hi->pairs;
      // `entered` stays false until Deliver reaches the event.
      nextPairs_.push_back({t.key, t.lo, t.hi, t.trigger, false});
      if (t.trigger)
        events_.push_back({Kind::TriggerEnter, t.key, SideOf(t.lo), SideOf(t.hi), {}, {}});
      else
        QueueCollision(t);
    } else {
      // The old entry is kept rather than the new touch, so its `entered` flag survives and no
      // second enter is queued.
      nextPairs_.push_back(pairs_[i++]);
      ++j;
    }
  }
  // The new list was built in ascending key order, which FindPair's binary search depends on.
  pairs_.swap(nextPairs_);
}

// Builds one event holding both views of a new contact, while the manifold still has the step's
// impulses.
void ContactTracker::QueueCollision(const Touch& t) {
  const btPersistentManifold& m = *t.manifold;
  const ObjectInfo* info0 = InfoOf(m.getBody0());
  // Which booked slot is Bullet's body 0 of this manifold.
  const btManifoldPoint& first = m.getContactPoint(0);
  Slot* s0 = BookedSlot(m.getBody0(), *info0, false, first.m_index0);
  bool loIs0 = s0 == t.lo;
  ColliderSlot* c0 = ResolveCollider(m.getBody0(), first.m_index0);
  ColliderSlot* c1 = ResolveCollider(m.getBody1(), first.m_index1);
  if (!c0 || !c1) return;

  btVector3 point(0, 0, 0), impulse(0, 0, 0);
  const int n = m.getNumContacts();
  for (int k = 0; k < n; ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    point += (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
    // Bullet's normal points from body 1 to body 0, so the sum is the push on body 0; the other
    // side gets its negative.
    impulse += p.m_normalWorldOnB * p.getAppliedImpulse();
  }
  point /= btScalar(n);
  const btVector3 normal0 = first.m_normalWorldOnB;  // from body 1 towards body 0
  Slot* s1 = loIs0 ? t.hi : t.lo;
  btVector3 v0 = VelocityAt(s0, point);
  btVector3 v1 = VelocityAt(s1, point);

  Side side0 = SideOf(s0);
  Side side1 = SideOf(s1);
  // Replaces the booked collider, empty for a body, with the one that actually touched, so
  // handlers learn which part was hit.
  side0.col = c0;
  side0.colId = c0->id;
  side1.col = c1;
  side1.colId = c1->id;

  auto fill = [&](physics::Collision& c, const Side& other, const btVector3& relative, const btVector3& n,
                  const btVector3& imp) {
    c.collider = other.col->collider;
    c.rigidbody = other.body ? other.body->rb : nullptr;
    c.gameObject = other.col->gameObject;
    c.relativeVelocity = ToGlm(relative);
    c.relativeSpeed = relative.length();
    c.point = ToGlm(point);
    c.normal = ToGlm(n);
    c.impulse = ToGlm(imp);
  };
  Event e{Kind::CollisionEnter, t.key, side0, side1, {}, {}};
  // If side 0 drives at 10 m/s along X into a wall, its view gets -10 along X and the wall's view
  // +10; relativeSpeed is 10 in both.
  fill(e.forA, side1, v1 - v0, normal0, impulse);
  fill(e.forB, side0, v0 - v1, -normal0, -impulse);
  e.forA.contactCount = e.forB.contactCount = n;
  if (!loIs0) {  // the lower id is told first, as with triggers, whatever Bullet's order
    std::swap(e.a, e.b);
    std::swap(e.forA, e.forB);
  }
  events_.push_back(e);
}

// Null once the pair has ended or been forgotten.
ContactTracker::Pair* ContactTracker::FindPair(uint64_t key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Deliver() {
  // Handlers may disable, destroy or move things; each event checks its sides again.
  for (size_t i = 0; i < events_.size(); ++i) {
    // A copy, so the event stays usable if a handler leads to Clear, which empties events_.
    Event e = events_[i];
    if (!e.a.valid() || !e.b.valid()) continue;
    // An enter whose pair was forgotten is dropped. The flag is set before the handlers run, so if
    // one of them removes a side of a trigger pair, Forget already sees the enter as delivered.
    // Exits skip this, since Update has removed their pair.
    if (e.kind != Kind::TriggerExit) {
      Pair* p = FindPair(e.key);
      if (!p || p->entered) continue;
      p->entered = true;
    }
    if (e.kind == Kind::CollisionEnter) {
      SendCollision(e.a, e.forA);
      // The first side's handlers may have removed either side, so both are checked again.
      if (e.a.valid() && e.b.valid()) SendCollision(e.b, e.forB);
      continue;
    }
    bool enter = e.kind == Kind::TriggerEnter;
    engine::GameObject* bodyA = e.a.body ? e.a.body->gameObject : nullptr;
    engine::GameObject* bodyB = e.b.body ? e.b.body->gameObject : nullptr;
    engine::GameObject* goB = e.b.col->gameObject;
    physics::Collider* colB = e.b.col->collider;
    SendTrigger(enter, e.a.col->gameObject, bodyA, *colB);
    if (!e.a.valid() || !e.b.valid()) continue;
    // For an exit, the pair is already gone; a handler above may not bring it back.
    if (enter && !FindPair(e.key)) continue;
    SendTrigger(enter, goB, bodyB, *e.a.col->collider);
  }
  events_.clear();
}

void ContactTracker::SendTrigger(bool enter, engine::GameObject* to, engine::GameObject* alsoTo,
                                 physics::Collider& other) {
  engine::Ref<physics::Collider> ref(other);
  // Null when both are the same object, so its components are not called twice; as a Ref it is
  // also tested after the first round of handlers.
  engine::Ref<engine::GameObject> second(alsoTo != to ? alsoTo : nullptr);
  auto call = [&](engine::Component& c) {
    if (enter)
      engine::ComponentEvents::TriggerEnter(c, other);
    else
      engine::ComponentEvents::TriggerExit(c, other);
  };
  ForEachEnabled(to, ref, call);
  if (second) ForEachEnabled(second.get(), ref, call);
}

void ContactTracker::SendCollision(const Side& to, const physics::Collision& c) {
  engine::Ref<physics::Collider> ref(c.collider);
  engine::GameObject* first = to.col->gameObject;
  // Here the body's object is told before the collider's own, the reverse of SendTrigger. When
  // they are the same object, only the second call runs.
  engine::Ref<engine::GameObject> second(to.body && to.body->gameObject != first ? to.body->gameObject : nullptr);
  auto call = [&](engine::Component& comp) { engine::ComponentEvents::CollisionEnter(comp, c); };
  if (second) ForEachEnabled(second.get(), ref, call);
  if (to.valid()) ForEachEnabled(first, ref, call);
}

// Removes the slot's pairs at once instead of waiting for the next step. Erasing keeps the rest in
// order, so pairs_ stays sorted.
void ContactTracker::Forget(Slot& slot, std::vector<LostContact>* lost) {
  if (slot.pairs == 0) return;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.lo != &slot && p.hi != &slot) return false;
    Slot* other = p.lo == &slot ? p.hi : p.lo;
    // The survivor's count must drop too, or it would claim a pair that no longer exists.
    --other->pairs;
    if (lost && p.trigger && p.entered && !other->isBody)
      lost->push_back({static_cast<ColliderSlot*>(other), other->id});
    return true;
  });
  slot.pairs = 0;
}

// Drops everything without sending exits. The slots must still exist, as their counts are reset
// through the pairs.
void ContactTracker::Clear() {
  for (Pair& p : pairs_) {
    p.lo->pairs = 0;
    p.hi->pairs = 0;
  }
  pairs_.clear();
  touches_.clear();
  events_.clear();
}

}  // namespace physics

