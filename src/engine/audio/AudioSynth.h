#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A toolkit for making sounds from code: oscillators, noise, envelopes, filters and mixing on
// plain sample buffers at one rate. It knows no sound of any game; recipes built on it decide what
// a click or a horn sounds like. Everything is deterministic, so a recipe gives the same samples
// on every machine.
class AudioSynth {
 public:
  static constexpr int kRate = AudioClip::kDefaultFrequency;
  enum class Wave { Sine, Square, Saw, Triangle };

  // xorshift32: small, fast and the same everywhere. Recipes own one each, so no sound ever draws
  // from a shared random stream.
  class Random {
   public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
      state_ ^= state_ << 13;
      state_ ^= state_ >> 17;
      state_ ^= state_ << 5;
      return state_;
    }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0…1
    float Signed() { return Unit() * 2.0f - 1.0f; }                         // −1…1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

   private:
    uint32_t state_;
  };

  // Samples in `seconds` at kRate (never negative).
  static int SamplesFor(float seconds);

  static std::vector<float> Tone(float hz, float seconds, Wave wave = Wave::Sine, float amplitude = 1.0f);
  static std::vector<float> Noise(float seconds, uint32_t seed, float amplitude = 1.0f);
  // Attack/decay/sustain-level/release envelope applied in place (times in seconds).
  static void Envelope(std::vector<float>& samples, float attack, float decay, float sustain, float release);
  // Exponential decay with time constant `tau` seconds, applied in place.
  static void Decay(std::vector<float>& samples, float tau);
  // Adds `b` into `a` starting at `offsetSeconds`, growing `a` as needed.
  static void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds = 0.0f, float gain = 1.0f);
  // Scales so the loudest sample is `peak`.
  static void Normalize(std::vector<float>& samples, float peak);
  // One-pole low-pass (cutoff in Hz), in place.
  static void LowPass(std::vector<float>& samples, float cutoffHz);
  // A low-pass whose state wraps around the buffer, so a looping clip has no seam.
  static void LowPassCircular(std::vector<float>& samples, float cutoffHz);
  // Removes what is below `hz`: noise turns into a hiss band.
  static void HighPass(std::vector<float>& samples, float hz);
  // Like HighPass, with the filter's state wrapped around the buffer for a loop.
  static void HighPassCircular(std::vector<float>& samples, float hz);
  // Fades the last `seconds` into the first ones, so a buffer of noise loops without a click.
  // The buffer gets shorter by `seconds`.
  static void CrossfadeLoop(std::vector<float>& samples, float seconds);
  // Linear interpolation with t clamped to 0…1.
  static float Lerp(float a, float b, float t);
};

}  // namespace engine
