#pragma once
#include "scenes/prefabs/BusBuild.h"

namespace scenes::prefabs {

// The bus's body: the painted shell with its windows and window dressings, the cabin with dash,
// steering wheel and seats, and the door, driver and camera points.
class BusShell : private BusPartBuilder {
 public:
  // The first-person eye: height over the seat cushion (m) and downward look (degrees).
  static constexpr float kEyeAboveCushion = 0.68f;
  static constexpr float kEyePitchDown = 4.0f;

  explicit BusShell(BusBuild& b) : BusPartBuilder(b) {}
  void Build();

 private:
  void Body();
  void Glass();
  void Seat(float x, float z, float yawDegrees);
  void Cabin();
  void Points();
};

}  // namespace scenes::prefabs
