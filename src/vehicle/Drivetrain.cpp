/*
 * Turns gear, road speed and throttle into engine revs, drive force and gear choice from the
 * arguments alone, so no state is kept between calls. OverallRatio links the steps: RpmFromSpeed
 * uses it to get revs from wheel speed, and WheelForce uses it again to turn torque at those revs
 * into force. LimiterFactor is not part of WheelForce; the caller multiplies it in.
 */
#include "vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vehicle {
namespace {
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
}

int Drivetrain::ForwardGears(const CarControllerInfo& info) {
  return std::max(1, static_cast<int>(info.gearRatios.size()));
}

float Drivetrain::OverallRatio(const CarControllerInfo& info, int gear) {
  float ratio = 1.0f;
  // A gear past the last uses the last ratio; an empty list leaves 1, so only the final drive
  // counts.
  if (gear < 0)
    ratio = info.reverseRatio;
  else if (!info.gearRatios.empty())
    ratio = info.gearRatios[static_cast<size_t>(std::min(gear, ForwardGears(info) - 1))];
  // The sign is dropped, so callers must negate the force for reverse themselves.
  return std::abs(ratio * info.finalDriveRatio);
}

float Drivetrain::RpmFromSpeed(const CarControllerInfo& info, int gear, float speed, float wheelRadius) {
  if (wheelRadius <= 0.0f) return 0.0f;
  return std::abs(speed) / wheelRadius * OverallRatio(info, gear) * kRpmPerRadPerSecond;
}

float Drivetrain::TorqueShare(const CarControllerInfo& info, float rpm) {
  if (rpm >= info.maxRpm) return 0.0f;
  // The floor of 1 avoids dividing by zero when idleRpm equals maxRpm.
  float span = std::max(1.0f, info.maxRpm - info.idleRpm);
  float x = std::clamp((rpm - info.idleRpm) / span, 0.0f, 1.0f);
  // Peak torque in the middle of the band, about three quarters of it at either end.
  return 0.74f + 0.26f * std::sin(std::numbers::pi_v<float> * x);
}

float Drivetrain::WheelForce(const CarControllerInfo& info, int gear, float throttle, float speed,
                             float wheelRadius) {
  if (throttle <= 0.0f || wheelRadius <= 0.0f) return 0.0f;
  float rpm = std::max(info.idleRpm, RpmFromSpeed(info, gear, speed, wheelRadius));
  float torque = info.engineTorque * TorqueShare(info, rpm) * std::min(throttle, 1.0f);
  return torque * OverallRatio(info, gear) * info.drivetrainEfficiency / wheelRadius;
}

float Drivetrain::LimiterFactor(float speedKmh, float limitKmh, float bandKmh) {
  float over = limitKmh - std::abs(speedKmh);
  if (bandKmh <= 0.0f) return over > 0.0f ? 1.0f : 0.0f;
  // With limit 85 and band 4, 83 km/h gives 0.5.
  return std::clamp(over / bandKmh, 0.0f, 1.0f);
}

int Drivetrain::AutomaticGear(const CarControllerInfo& info, int gear, float rpm) {
  if (gear < 0) return gear;
  if (rpm > info.shiftUpRpm && gear < ForwardGears(info) - 1) {
    // Only shift up when the next gear would not drop below the shift-down point at once.
    float next = rpm * OverallRatio(info, gear + 1) / OverallRatio(info, gear);
    // With the defaults, 4000 rpm in gear 0 becomes 2400 in gear 1, so it shifts.
    if (next > info.shiftDownRpm) return gear + 1;
  }
  if (rpm < info.shiftDownRpm && gear > 0) {
    float previous = rpm * OverallRatio(info, gear - 1) / OverallRatio(info, gear);
    // The mirrored check prevents a downshift that would immediately call for an upshift.
    if (previous < info.shiftUpRpm) return gear - 1;
  }
  return gear;
}

}  // namespace vehicle
