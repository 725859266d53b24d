#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace physics {

struct ObjectInfo;

// Decides which pairs of our objects Bullet looks at: the layer collision matrix, triggers only
// against things that can move, no static–static or kinematic–kinematic contacts, nothing
// against the body it rides on, sensors only against triggers. Objects of other layers fall back
// to Bullet's group and mask test.
class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter() { Reset(); }
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  static bool Allowed(const ObjectInfo& a, const ObjectInfo& b, const std::array<uint32_t, 32>& collides);

  // collides[a] bit b: layers a and b touch.
  std::array<uint32_t, 32> collides;
  // Every layer touches every other, but the view blockers touch nothing.
  void Reset();
};

}  // namespace physics
