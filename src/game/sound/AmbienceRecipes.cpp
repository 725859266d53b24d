#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/AudioSynth.h"
#include "game/sound/RecipeKit.h"
#include "game/sound/SoundRecipes.h"

namespace game {
namespace {

using namespace recipe_kit;

std::vector<float> WhiteNoise(int n, uint32_t seed) {
  Random rng(seed);
  std::vector<float> s(n);
  for (float& x : s) x = rng.Signed();
  return s;
}

// One chirp of a bird: a sine gliding between two pitches under a rounded envelope.
std::vector<float> Chirp(float fromHz, float toHz, float seconds) {
  std::vector<float> s(Synth::SamplesFor(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, s.size() - 1));
    float env = std::sin(std::numbers::pi_v<float> * t);
    float p = kTwoPi * static_cast<float>(phase);
    s[i] = env * env * (std::sin(p) + 0.15f * std::sin(2.0f * p));
    phase += Synth::Lerp(fromHz, toHz, t) / kRate;
    phase -= std::floor(phase);
  }
  return s;
}

}  // namespace

AudioClipPtr recipes::CityHum() {
  // Traffic a few streets away: a deep roar of tyres and engines that swells and eases as cars
  // pass, with a thin hiss above it. Four seconds; every swell a whole number of cycles in it and
  // the noise filtered around the loop, so it repeats without a seam.
  const int n = 4 * kRate;
  std::vector<float> roar = WhiteNoise(n, 201);
  Synth::LowPassCircular(roar, 220.0f);
  Synth::LowPassCircular(roar, 300.0f);
  std::vector<float> hiss = WhiteNoise(n, 202);
  Synth::LowPassCircular(hiss, 2500.0f);
  Synth::HighPassCircular(hiss, 700.0f);
  std::vector<float> s(n);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float swell = 0.75f + 0.15f * std::sin(kTwoPi * 0.25f * t) + 0.1f * std::sin(kTwoPi * 0.75f * t + 1.3f);
    float pass = 0.5f + 0.5f * std::sin(kTwoPi * 0.5f * t + 0.4f);
    s[i] = swell * 6.0f * roar[i] + 0.08f * (0.6f + 0.4f * pass) * hiss[i];
  }
  Synth::Normalize(s, 0.4f);
  return AudioClip::Create("city", std::move(s));
}

AudioClipPtr recipes::Insects() {
  // Two crickets chirping out of step and a cicada's buzz behind them: two seconds, each
  // rhythm dividing it evenly and each carrier a whole number of hertz, so the loop has no seam.
  const int n = 2 * kRate;
  std::vector<float> s(n, 0.0f);
  struct Cricket {
    float carrierHz, chirpEvery, offset, level;
  };
  const Cricket crickets[] = {{4400.0f, 0.5f, 0.0f, 1.0f}, {4870.0f, 0.4f, 0.13f, 0.7f}};
  for (const Cricket& c : crickets) {
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      float inChirp = std::fmod(t - c.offset + 2.0f, c.chirpEvery);
      // Each chirp: four pulses of 12 ms, 28 ms apart.
      float gate = 0.0f;
      if (inChirp < 4 * 0.028f) {
        float inPulse = std::fmod(inChirp, 0.028f);
        if (inPulse < 0.012f) gate = std::sin(std::numbers::pi_v<float> * inPulse / 0.012f);
      }
      s[i] += c.level * gate * std::sin(kTwoPi * c.carrierHz * t);
    }
  }
  std::vector<float> buzz = WhiteNoise(n, 301);
  Synth::HighPassCircular(buzz, 5200.0f);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] += 0.5f * buzz[i] * (0.6f + 0.4f * std::sin(kTwoPi * 45.0f * t)) * (0.7f + 0.3f * std::sin(kTwoPi * 0.5f * t));
  }
  Synth::Normalize(s, 0.35f);
  return AudioClip::Create("insects", std::move(s));
}

AudioClipPtr recipes::BirdCall(int variant) {
  variant = ((variant - 1) % SoundRecipes::kBirdCalls + SoundRecipes::kBirdCalls) % SoundRecipes::kBirdCalls + 1;
  Random rng(400 + static_cast<uint32_t>(variant));
  std::vector<float> s;
  float t = 0.01f;
  switch (variant) {
    case 1:  // a sparrow's rising "tweet tweet tweet"
      for (int i = 0; i < 3; ++i, t += 0.13f) Synth::MixInto(s, Chirp(3000.0f, 4600.0f, 0.07f), t);
      break;
    case 2:  // a falling trill
      for (int i = 0; i < 9; ++i, t += 0.045f) {
        float hz = 5200.0f - 260.0f * i;
        Synth::MixInto(s, Chirp(hz, hz - 600.0f, 0.035f), t, 1.0f - 0.05f * i);
      }
      break;
    case 3:  // a two-note whistle
      Synth::MixInto(s, Chirp(2300.0f, 2250.0f, 0.18f), t);
      Synth::MixInto(s, Chirp(1900.0f, 1800.0f, 0.24f), t + 0.22f);
      break;
    default:  // quick twittering at random pitches
      for (int i = 0; i < 7; ++i) {
        float hz = rng.Range(3500.0f, 6000.0f);
        Synth::MixInto(s, Chirp(hz, hz * rng.Range(0.8f, 1.25f), rng.Range(0.025f, 0.05f)), t);
        t += rng.Range(0.04f, 0.08f);
      }
      break;
  }
  // Birds are heard from the trees, not next to the ear: soften the top a little.
  Synth::LowPass(s, 9000.0f);
  s.resize(s.size() + static_cast<size_t>(Synth::SamplesFor(0.02f)), 0.0f);
  Synth::Normalize(s, 0.4f);
  return AudioClip::Create("bird-" + std::to_string(variant), std::move(s));
}

}  // namespace game
