#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "physics/Collision.h"

namespace physics {
class Collider;
}  // namespace physics

namespace engine {
class GameObject;
}  // namespace engine

namespace physics {

struct BodySlot;
struct ColliderSlot;
struct Slot;

// A trigger pair that ended because one side went away, as told to the survivor.
struct LostContact {
  ColliderSlot* other;
  uint32_t otherId;
};

// Turns Bullet's contact manifolds into enter and exit events. After each step it lists the pairs
// that touch, compares them with the pairs of the step before (both sorted, so no per-pair search)
// and queues what changed; then it delivers the queue. Trigger pairs are per collider, collision
// pairs per body (or static collider). A side that goes away between steps is forgotten at once
// through Forget, so no event ever names a dead object.
class ContactTracker {
 public:
  void Collect(btDispatcher& dispatcher);
  void Update();
  void Deliver();
  // Drops every pair of `slot`; trigger pairs whose enter was delivered are added to `lost`.
  void Forget(Slot& slot, std::vector<LostContact>* lost);
  void Clear();
  size_t pairCount() const { return pairs_.size(); }

  // Calls OnTriggerEnter/Exit(other) on the enabled components of `to` and, when it is another
  // object, of `alsoTo`. Stops if `other` dies on the way.
  static void SendTrigger(bool enter, engine::GameObject* to, engine::GameObject* alsoTo, physics::Collider& other);

 private:
  struct Side {
    ColliderSlot* col = nullptr;
    uint32_t colId = 0;
    BodySlot* body = nullptr;
    uint32_t bodyId = 0;
    bool valid() const;
  };
  struct Touch {
    uint64_t key;
    Slot* lo;
    Slot* hi;
    const btPersistentManifold* manifold;
    bool trigger;
  };
  struct Pair {
    uint64_t key;
    Slot* lo;
    Slot* hi;
    bool trigger;
    bool entered;
  };
  enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    Kind kind;
    uint64_t key;
    Side a, b;
    physics::Collision forA, forB;
  };

  static Side SideOf(Slot* s);
  void QueueCollision(const Touch& t);
  Pair* FindPair(uint64_t key);
  static void SendCollision(const Side& to, const physics::Collision& c);

  std::vector<Touch> touches_;
  std::vector<Pair> pairs_;  // sorted by key
  std::vector<Pair> nextPairs_;
  std::vector<Event> events_;
};

}  // namespace physics
