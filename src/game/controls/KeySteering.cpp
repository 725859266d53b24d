/*
 * Turns a key direction into a gradual wheel position kept between frames. Step picks a rate for
 * the current speed and moves the position by rate times frame time.
 */
#include "game/controls/KeySteering.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// Speed counts by magnitude, so reversing blends alike. With the default turn-in rates, 30 of 60
// km/h gives t = 0.5 and a rate of 1.65.
float Blend(float slow, float fast, float speedKmh, float fastSpeed) {
  float t =
      fastSpeed > 0.0f && std::isfinite(speedKmh) ? std::clamp(std::fabs(speedKmh) / fastSpeed, 0.0f, 1.0f) : 0.0f;
  return slow + (fast - slow) * t;
}

float Toward(float v, float target, float step) {
  if (v < target) return std::min(target, v + step);
  return std::max(target, v - step);
}
}  // namespace

float KeySteering::TurnInRate(float speedKmh) const {
  return Blend(def_.turnInSlow, def_.turnInFast, speedKmh, def_.fastSpeed);
}

float KeySteering::ReturnRate(float speedKmh) const {
  return Blend(def_.returnSlow, def_.returnFast, speedKmh, def_.fastSpeed);
}

float KeySteering::Step(int held, float speedKmh, float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return value_;
  held = std::clamp(held, -1, 1);
  if (held == 0) {
    value_ = Toward(value_, 0.0f, ReturnRate(speedKmh) * dt);
  } else if (value_ * static_cast<float>(held) < 0.0f) {
    // Still turned the other way: back to the middle first, at the returning rate.
    float back = ReturnRate(speedKmh) * dt;
    // The frame reaches the middle with time to spare, and the rest goes into turning in. From
    // -0.2 at a standstill with dt 0.1, back is 0.4, so left is 0.05 and the wheel ends at 0.13.
    if (back >= std::fabs(value_)) {
      float left = dt * (1.0f - std::fabs(value_) / back);
      value_ = static_cast<float>(held) * TurnInRate(speedKmh) * left;
    } else {
      value_ = Toward(value_, 0.0f, back);
    }
  } else {
    value_ = Toward(value_, static_cast<float>(held), TurnInRate(speedKmh) * dt);
  }
  return value_;
}

}  // namespace game
