#pragma once
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <vector>

#include "physics/Physics.h"
#include "physics/RaycastHit.h"

namespace engine {
class Transform;
}  // namespace engine

namespace physics {

struct BodySlot;
struct BodyBox;
struct ColliderSlot;

// One ray against our objects with the game's rules: a layer mask checked per collider (also
// inside a body of several), triggers only on request, sensors never, and optionally one body
// left out (a vehicle's wheels must not see their own chassis).
struct RayQuery {
  unsigned layerMask = ~0u;
  bool hitTriggers = false;
  const BodySlot* ignore = nullptr;
  // Colliders on this transform or under it are looked through (a camera's own vehicle).
  const engine::Transform* ignoreUnder = nullptr;
  // ClosestAmong and ClosestOnBodies meet boxes (and bodies made of boxes) by a slab test in each
  // box's frame instead of Bullet's convex cast, which stops up to a centimetre short of the face:
  // the exact hit at a fraction of the cost, for rays cast many times a frame whose answers move
  // nothing (a camera's).
  // Rays that steer the simulation keep Bullet's test, so a drive goes exactly as before.
  bool slabBoxes = false;

  struct Hit {
    ColliderSlot* collider = nullptr;
    const btCollisionObject* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar fraction = 1;
  };

  // A ray as the game asks for it, checked (a zero or endless direction, a position that is not
  // a number, no length: false) and turned into Bullet's ends; an endless length is cut to one
  // far beyond any city. Colliders built or changed since the last step are built first.
  bool Prepare(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask,
               physics::QueryTriggerInteraction triggers, btVector3& from, btVector3& to, float& length);
  // A hit as the game sees it, on a ray of `length`.
  static physics::RaycastHit ToHit(const Hit& h, float length);

  bool Closest(const btCollisionWorld& world, const btVector3& from, const btVector3& to, Hit& hit) const;
  // The closest hit on a body of `bodies` (dynamic ones only, or kinematic ones too), tested one
  // by one: a ray that only cares for things that move skips the broadphase walk through the
  // whole static city.
  bool ClosestOnBodies(const btCollisionWorld& world, const std::vector<BodyBox>& bodies, bool kinematicToo,
                       const btVector3& from, const btVector3& to, Hit& hit) const;
  // The closest hit on one of `statics` (loose static colliders gathered before), each tested on
  // its own; `hit` may hold a nearer hit already, which only nearer ones replace.
  bool ClosestAmong(const btCollisionWorld& world, const std::vector<ColliderSlot*>& statics, const btVector3& from,
                    const btVector3& to, Hit& hit) const;
  // Every hit, nearest first.
  void All(const btCollisionWorld& world, const btVector3& from, const btVector3& to, std::vector<Hit>& hits) const;
};

}  // namespace physics
