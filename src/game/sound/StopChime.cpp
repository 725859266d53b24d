#include "game/sound/StopChime.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioSynth.h"

namespace game {
namespace {
using Synth = engine::AudioSynth;

constexpr float kLow = 659.26f;  // E5
constexpr float kHigh = 880.0f;  // A5
constexpr float kGap = 0.085f;   // s between the two notes
constexpr float kPeak = 0.45f;   // quieter than the fare's chime

// One knock: a sine with the marimba's bright fourth partial, dying away fast.
std::vector<float> Knock(float hz, float seconds, float tau) {
  std::vector<float> n = Synth::Tone(hz, seconds);
  Synth::MixInto(n, Synth::Tone(hz * 3.93f, seconds, Synth::Wave::Sine, 0.22f));
  Synth::MixInto(n, Synth::Tone(hz * 0.5f, seconds, Synth::Wave::Sine, 0.18f));
  Synth::Decay(n, tau);
  Synth::Envelope(n, 0.003f, 0.0f, 1.0f, 0.03f);
  return n;
}
}  // namespace

engine::AudioClipPtr StopChime::Board() { return Make("stop_board", kLow, kHigh); }

engine::AudioClipPtr StopChime::Leave() { return Make("stop_leave", kHigh, kLow); }

engine::AudioClipPtr StopChime::Make(const char* name, float firstHz, float secondHz) {
  std::vector<float> s = Knock(firstHz, 0.16f, 0.05f);
  Synth::MixInto(s, Knock(secondHz, 0.32f, 0.09f), kGap);
  Synth::Normalize(s, kPeak);
  return engine::AudioClip::Create(name, std::move(s));
}

}  // namespace game
