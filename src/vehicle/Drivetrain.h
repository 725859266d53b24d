#pragma once
#include "vehicle/CarControllerInfo.h"

namespace vehicle {

// The arithmetic of engine, gearbox and speed limits, kept apart from the physics so it can be
// reasoned about (and tested) on its own. Speeds are in m/s unless a name says km/h.
class Drivetrain {
 public:
  static constexpr int kReverse = -1;

  // Number of forward gears (at least one).
  static int ForwardGears(const CarControllerInfo& info);
  // Overall ratio from crankshaft to wheel for a gear: gear ratio × final drive, always positive.
  static float OverallRatio(const CarControllerInfo& info, int gear);
  // Crankshaft revs (1/min) that a road speed gives in a gear, before any clutch slip.
  static float RpmFromSpeed(const CarControllerInfo& info, int gear, float speed, float wheelRadius);
  // Share of peak torque the engine gives at these revs: a broad hump, nothing past the limiter.
  static float TorqueShare(const CarControllerInfo& info, float rpm);
  // Total drive force at the road (N) for a gear, throttle and speed; engine revs below idle are
  // taken as idle (the clutch slips when moving off). Zero past the rev limiter.
  static float WheelForce(const CarControllerInfo& info, int gear, float throttle, float speed, float wheelRadius);
  // 1 well below the limit, fading to 0 at it (limit and speed in km/h, speed unsigned).
  static float LimiterFactor(float speedKmh, float limitKmh, float bandKmh);
  // The gear an automatic box wants next from `gear` at these revs (the same gear when none).
  static int AutomaticGear(const CarControllerInfo& info, int gear, float rpm);
};

}  // namespace vehicle
