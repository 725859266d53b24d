#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "physics/RaycastHit.h"

namespace engine {
class Transform;
}  // namespace engine

namespace physics {

struct ColliderSlot;

// For the rays one thing casts again and again around where it is (a camera behind its vehicle):
// the static colliders near it are gathered once, and each ray is tested against those and the
// few rigidbodies alone. That finds the same nearest hit as Physics::Raycast (triggers never
// count; boxes are met by an exact slab test, up to a centimetre beyond where Bullet's cast
// stops), without the walk through the whole static city each time. It gathers again when a ray
// reaches out of the gathered box or a static collider on the ray's layers came, went or moved.
class RayNeighbourhood {
 public:
  // `reach`: how far round a ray the gathered box reaches, so the next rays fit in it too.
  explicit RayNeighbourhood(float reach = 20.0f) : reach_(reach) {}

  // The closest hit on `layerMask`, looking through colliders on `ignoreUnder` or under it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
               const engine::Transform* ignoreUnder = nullptr);

  // Times the static colliders were gathered (for tests).
  int gatherings() const { return gatherings_; }

 private:
  float reach_;
  glm::vec3 min_{0.0f}, max_{0.0f};
  unsigned mask_ = 0;
  uint64_t changes_ = 0;
  bool gathered_ = false;
  int gatherings_ = 0;
  std::vector<physics::ColliderSlot*> statics_;
};

}  // namespace physics
