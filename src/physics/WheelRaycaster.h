#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "physics/Physics.h"

namespace physics {
class Rigidbody;
}  // namespace physics

namespace physics {

struct ColliderSlot;

// Wheel rays for a Bullet raycast vehicle that follow the game's rules: they never see the
// vehicle's own body, trigger zones or sensors, and only hit the given layers. (Bullet's default
// caster stops at the first object, so a trigger over the road would lift the wheels off it.)
// Like a RayNeighbourhood, it gathers the static colliders round the wheels once and tests the
// next rays against those and the bodies alone, instead of walking the whole city each time.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  explicit WheelRaycaster(physics::Rigidbody& self, int layerMask = Physics::kDefaultRaycastLayers);
  void SetLayerMask(int mask) { layerMask_ = mask; }
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  engine::Ref<physics::Rigidbody> self_;
  int layerMask_;
  btVector3 min_{0, 0, 0}, max_{0, 0, 0};  // the gathered box
  unsigned gatheredMask_ = 0;
  uint64_t changes_ = 0;
  bool gathered_ = false;
  std::vector<ColliderSlot*> statics_;
};

}  // namespace physics
