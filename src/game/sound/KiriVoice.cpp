#include "game/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSynth.h"
#include "game/sound/RecipeKit.h"

namespace game {
namespace {

using namespace recipe_kit;

// Amplitude response of one vocal-tract resonance (formant) at frequency f.
float Formant(float f, float centre, float bandwidth) {
  float x = (f - centre) / (0.5f * bandwidth);
  return 1.0f / std::sqrt(1.0f + x * x);
}

}  // namespace

float SoundRecipes::VoiceHz(float asked) { return std::clamp(std::isfinite(asked) ? asked : 200.0f, 60.0f, 500.0f); }

AudioClipPtr SoundRecipes::MakeKiri(float f0Hz, uint32_t seed) {
  f0Hz = VoiceHz(f0Hz);
  Random rng(seed * 2654435761u + 1);
  const float length = 0.42f * (0.9f + 0.2f * rng.Unit());
  const float f0 = f0Hz * (0.93f + 0.14f * rng.Unit());
  // Shorter vocal tracts (higher voices) have higher formants.
  const float tract = (f0 > 165.0f ? 1.15f : 1.0f) * (0.94f + 0.12f * rng.Unit());
  const float rise = 1.18f + 0.15f * rng.Unit();  // how much the voice lifts on "-ri!"
  const float tapAt = 0.17f * length / 0.42f;     // the tongue tap of the "r"
  const float tapLen = 0.03f;

  std::vector<float> s(Synth::SamplesFor(length), 0.0f);
  // "K": a short burst of hiss before the voice starts.
  std::vector<float> k = Synth::Noise(0.035f, seed + 17, 0.5f);
  Synth::HighPass(k, 2200.0f);
  Synth::LowPass(k, 5000.0f);
  Synth::Decay(k, 0.008f);
  Synth::MixInto(s, k);

  // The voice: harmonics of a rising-falling pitch, each weighted by the formants of "i", which
  // dip towards an "r" during the tap.
  const float voiceStart = 0.03f;
  double phase = 0.0;
  std::vector<float> amps;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    if (t < voiceStart) continue;
    float pitch;
    if (t < tapAt) pitch = Synth::Lerp(1.0f, 1.06f, (t - voiceStart) / (tapAt - voiceStart));
    else
      pitch = t < tapAt + 0.06f ? Synth::Lerp(1.06f, rise, (t - tapAt) / 0.06f)
                                : Synth::Lerp(rise, 0.92f, (t - tapAt - 0.06f) / (length - tapAt - 0.06f));
    float hz = f0 * pitch;
    float tap = std::clamp(1.0f - std::abs(t - tapAt - tapLen * 0.5f) / tapLen, 0.0f, 1.0f);
    if (i % 32 == 0 || amps.empty()) {
      float f1 = 290.0f * tract, f2 = Synth::Lerp(2250.0f, 1600.0f, tap) * tract,
            f3 = Synth::Lerp(2950.0f, 2100.0f, tap) * tract;
      amps.clear();
      for (int h = 1; h * hz < 5000.0f; ++h) {
        float f = h * hz;
        // The glottal source falls off as 1/h; the floor keeps the fundamental, which the ear
        // takes the pitch from, present below the first formant.
        float tractGain =
            0.15f + Formant(f, f1, 70.0f) + 0.6f * Formant(f, f2, 110.0f) + 0.35f * Formant(f, f3, 160.0f);
        amps.push_back(tractGain / h);
      }
    }
    // sin((h + 1)x) from the two before it (Chebyshev's recurrence): one sine a sample, not one a
    // harmonic.
    float v = 0.0f;
    const double x = 2.0 * std::numbers::pi * phase;
    const double twoCos = 2.0 * std::cos(x);
    double prev = 0.0, cur = std::sin(x);
    for (size_t h = 0; h < amps.size(); ++h) {
      v += amps[h] * static_cast<float>(cur);
      const double next = twoCos * cur - prev;
      prev = cur;
      cur = next;
    }
    float env = std::min(1.0f, (t - voiceStart) / 0.03f) * (1.0f - 0.65f * tap);
    env *= std::min(1.0f, (length - t) / 0.09f);
    s[i] += v * env * 3.0f + 0.02f * env * rng.Signed();
    phase += hz / kRate;
    phase -= std::floor(phase);
  }
  Synth::Normalize(s, 0.7f);
  return AudioClip::Create("kiri", std::move(s));
}

}  // namespace game
