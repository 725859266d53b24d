#pragma once
#include <cstdint>

#include "engine/Prefab.h"

namespace traffic {

// The built-in street cars, made from boxes: a saloon, a hatchback, a van and a pickup, each in
// several paints. A car is one body mesh (colours baked into its vertices, one shared material)
// plus a lamp mesh that is only shown with the lights on, so 25 cars stay cheap to draw. Every
// car carries a kinematic Rigidbody and a BoxCollider on the "Traffic" layer and a
// TrafficVehicle with its size.
class TrafficCarFactory {
 public:
  static constexpr int kTypes = 4;
  static constexpr int kPaints = 8;
  // The prefab of one type and paint (indices wrap).
  static engine::Prefab Prefab(int type, int paint);
};

}  // namespace traffic
