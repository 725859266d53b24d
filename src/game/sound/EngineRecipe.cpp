#include "game/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSynth.h"
#include "game/sound/RecipeKit.h"

namespace game {
namespace {

using namespace recipe_kit;

}  // namespace

AudioClipPtr SoundRecipes::MakeEngineHum(const EngineVoice& asked) {
  const EngineVoice voice = asked.Clamped();
  // Exactly one second: every partial below has a whole number of cycles in it, and the noise is
  // filtered around the loop, so the clip repeats without a seam.
  const int n = kRate;
  std::vector<float> s(n, 0.0f);
  Random rng(42);
  const int fundamental = voice.firingHz;  // firing pulses at pitch 1; the game raises pitch with the revs
  // Every frequency below is a whole number of hertz, so each sample's phase is a whole step of
  // one table around the circle: sines are looked up and turned by the partial's offset.
  std::vector<float> sine(n), cosine(n);
  for (int k = 0; k < n; ++k) {
    sine[k] = static_cast<float>(std::sin(2.0 * std::numbers::pi * k / n));
    cosine[k] = static_cast<float>(std::cos(2.0 * std::numbers::pi * k / n));
  }
  auto at = [n](long long hz, int i) { return static_cast<size_t>(hz * i % n); };
  for (int h = 1; h * fundamental <= 1600; ++h) {
    float amp = 1.0f / std::pow(static_cast<float>(h), 0.8f) * (h % 2 == 0 ? voice.evenHarmonics : 1.0f);
    float offset = rng.Unit();
    const float co = amp * std::cos(kTwoPi * offset), so = amp * std::sin(kTwoPi * offset);
    const long long hz = static_cast<long long>(h) * fundamental;
    for (int i = 0; i < n; ++i) s[i] += sine[at(hz, i)] * co + cosine[at(hz, i)] * so;
  }
  // The rumble at half the firing rate: what makes a big slow engine sound big.
  const int half = std::max(1, fundamental / 2);
  for (int i = 0; i < n; ++i) s[i] += voice.rumble * sine[at(half, i)];
  std::vector<float> breath(n);
  for (int i = 0; i < n; ++i) {
    float pulse = sine[at(half, i)];
    breath[i] = rng.Signed() * (0.3f + 0.7f * pulse * pulse);
  }
  Synth::LowPassCircular(breath, 900.0f);
  for (int i = 0; i < n; ++i) s[i] += voice.rasp * breath[i];
  Synth::LowPassCircular(s, voice.brightness);
  Synth::Normalize(s, 0.5f);
  return AudioClip::Create("engine", std::move(s));
}

}  // namespace game
