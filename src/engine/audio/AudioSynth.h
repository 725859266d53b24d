#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the game's sounds from code at start-up, so the build ships no binary audio. The building
// blocks (tones, noise, envelopes) are public for one-off effects; the named sounds are made once
// and shared through Builtin:
//   "click1"     a soft button click
//   "cring1"     a bright two-note coin chime for money events
//   "handbrake"  the ratchet of a handbrake lever being pulled
//   "horn"       a two-tone car horn (Horn(scale) for other vehicles' horns)
//   "kiri"       a short voice-like "Kiri!" stop call (Kiri(f0, seed) for one voice per figure)
//   "engine"     a one-second engine hum that loops seamlessly; pitch it with the revs
class AudioSynth {
 public:
  static constexpr int kRate = AudioClip::kDefaultFrequency;
  enum class Wave { Sine, Square, Saw, Triangle };

  // A built-in sound by name (list above), made on first request; null for an unknown name.
  static AudioClipPtr Builtin(const std::string& name);
  static const std::vector<std::string>& BuiltinNames();

  static AudioClipPtr Click();
  static AudioClipPtr Cring();
  static AudioClipPtr Handbrake();
  // `scale` multiplies both horn tones: 1 for the minibus, other values for traffic. The same
  // scale gives the same (shared) clip.
  static AudioClipPtr Horn(float scale = 1.0f);
  // A stop call at base pitch `f0Hz` (about 120 for a man, 220 for a woman); `seed` varies the
  // vowel colour, melody and length a little, so every figure sounds like someone else. The same
  // arguments give the same (shared) clip.
  static AudioClipPtr Kiri(float f0Hz = 200.0f, uint32_t seed = 1);
  static AudioClipPtr EngineHum();
  static constexpr float kMaleVoiceHz = 120.0f;
  static constexpr float kFemaleVoiceHz = 215.0f;

  // Building blocks, all at kRate.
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

 private:
  static AudioClipPtr MakeKiri(float f0Hz, uint32_t seed);
  static AudioClipPtr MakeHorn(float scale);
};

}  // namespace engine
