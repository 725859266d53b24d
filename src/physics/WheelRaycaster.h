#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace physics {

// Wheel rays for a Bullet raycast vehicle that follow the game's rules: they never see the
// vehicle's own body, trigger zones or sensors, and only hit the given layers. (Bullet's default
// caster stops at the first object, so a trigger over the road would lift the wheels off it.)
class WheelRaycaster : public btVehicleRaycaster {
 public:
  explicit WheelRaycaster(engine::Rigidbody& self, int layerMask = ~(1 << 2));
  void SetLayerMask(int mask) { layerMask_ = mask; }
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  engine::Ref<engine::Rigidbody> self_;
  int layerMask_;
};

}  // namespace physics
