#pragma once
#include <compare>

namespace game {

// What one design of vehicle's engine sounds like: the makings of its looping hum and how far
// the revs lift its pitch. Content gives one per bus design; the defaults are the standard hum.
struct EngineVoice {
  static constexpr int kMinFiringHz = 10;
  static constexpr int kMaxFiringHz = 120;

  int firingHz = 40;           // firing pulses a second at pitch 1: lower sounds bigger
  float evenHarmonics = 1.4f;  // weight of the even harmonics: above 1 lumpier, below 1 smoother
  float rumble = 0.5f;         // the rumble at half the firing rate
  float rasp = 4.0f;           // the exhaust's breath (noise pulsing with the firing)
  float brightness = 2500.0f;  // Hz: how much of the top end comes through
  float idlePitch = 0.8f;      // pitch at rest with the engine running
  float maxPitch = 2.4f;       // pitch at the top of a gear at full throttle

  // The same voice with every value inside the range a hum can be made from.
  EngineVoice Clamped() const;
  auto operator<=>(const EngineVoice&) const = default;
};

}  // namespace game
