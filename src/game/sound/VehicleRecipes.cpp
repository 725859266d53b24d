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

// A sine whose pitch glides from `fromHz` to `toHz` over its length.
std::vector<float> Glide(float fromHz, float toHz, float seconds, float amplitude = 1.0f) {
  std::vector<float> out(Synth::SamplesFor(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = out.size() > 1 ? static_cast<float>(i) / static_cast<float>(out.size() - 1) : 0.0f;
    out[i] = amplitude * std::sin(kTwoPi * static_cast<float>(phase));
    phase += Synth::Lerp(fromHz, toHz, t) / kRate;
    phase -= std::floor(phase);
  }
  return out;
}

// A short knock: a decaying low tone with a click of noise on top.
std::vector<float> Knock(float hz, float tau, float seconds, uint32_t seed, float clickLevel) {
  std::vector<float> s = Synth::Tone(hz, seconds);
  Synth::MixInto(s, Synth::Tone(hz * 2.3f, seconds, Wave::Sine, 0.3f));
  Synth::Decay(s, tau);
  std::vector<float> click = Synth::Noise(seconds, seed, clickLevel);
  Synth::LowPass(click, 3000.0f);
  Synth::Decay(click, tau * 0.25f);
  Synth::MixInto(s, click);
  Synth::Envelope(s, 0.001f, 0.0f, 1.0f, 0.005f);
  return s;
}

// A metallic latch: a bright, very short click.
std::vector<float> Latch(uint32_t seed, float level) {
  std::vector<float> s = Synth::Noise(0.02f, seed, level);
  Synth::HighPass(s, 1800.0f);
  Synth::Decay(s, 0.002f);
  std::vector<float> ring = Synth::Tone(2300.0f, 0.02f, Wave::Sine, 0.5f * level);
  Synth::Decay(ring, 0.005f);
  Synth::MixInto(s, ring);
  return s;
}

// The rollers of a sliding door running along their rail: a low rumble that swells and fades.
std::vector<float> Slide(float seconds, uint32_t seed, float fromHz, float toHz) {
  std::vector<float> s = Synth::Noise(seconds, seed, 1.0f);
  Synth::LowPass(s, 450.0f);
  Synth::LowPass(s, 700.0f);
  std::vector<float> roll = Glide(fromHz, toHz, seconds, 0.06f);
  Synth::MixInto(s, roll);
  // Each roller rattles over the joints of the rail.
  Random rng(seed);
  for (float t = 0.03f; t < seconds - 0.05f; t += rng.Range(0.05f, 0.09f)) {
    std::vector<float> bump = Synth::Noise(0.015f, rng.Next(), 0.12f);
    Synth::LowPass(bump, 1500.0f);
    Synth::Decay(bump, 0.004f);
    Synth::MixInto(s, bump, t);
  }
  s.resize(Synth::SamplesFor(seconds));
  std::vector<float> env(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(s.size());
    env[i] = std::sin(std::numbers::pi_v<float> * t);
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] *= env[i];
  return s;
}

}  // namespace

AudioClipPtr recipes::DoorOpen() {
  std::vector<float> s = Latch(31, 0.8f);
  Synth::MixInto(s, Slide(0.6f, 32, 80.0f, 130.0f), 0.03f, 1.0f);
  // The door meets its stop.
  Synth::MixInto(s, Knock(120.0f, 0.04f, 0.15f, 33, 0.5f), 0.62f, 0.6f);
  Synth::Normalize(s, 0.6f);
  return AudioClip::Create("door-open", std::move(s));
}

AudioClipPtr recipes::DoorClose() {
  std::vector<float> s = Slide(0.42f, 41, 130.0f, 90.0f);
  // The slam, heavier than the open's stop, and the latch catching.
  Synth::MixInto(s, Knock(72.0f, 0.09f, 0.28f, 42, 0.9f), 0.42f, 1.4f);
  Synth::MixInto(s, Latch(43, 0.6f), 0.45f);
  Synth::Normalize(s, 0.7f);
  return AudioClip::Create("door-close", std::move(s));
}

AudioClipPtr recipes::IndicatorTick(bool on) {
  // The flasher relay: its armature clicks in as the lamps light (tick) and drops out (tock).
  const float bright = on ? 3200.0f : 2400.0f, body = on ? 900.0f : 650.0f;
  std::vector<float> s = Synth::Noise(0.04f, on ? 51 : 52, 0.5f);
  Synth::HighPass(s, 2000.0f);
  Synth::Decay(s, 0.0012f);
  std::vector<float> ring = Synth::Tone(bright, 0.04f, Wave::Sine, 0.5f);
  Synth::Decay(ring, 0.003f);
  Synth::MixInto(s, ring);
  std::vector<float> knock = Synth::Tone(body, 0.04f, Wave::Sine, 0.6f);
  Synth::Decay(knock, 0.007f);
  Synth::MixInto(s, knock);
  Synth::Envelope(s, 0.0005f, 0.0f, 1.0f, 0.004f);
  Synth::Normalize(s, on ? 0.5f : 0.4f);
  return AudioClip::Create(on ? "indicator-on" : "indicator-off", std::move(s));
}

AudioClipPtr recipes::BrakeSqueal() {
  // Drum brakes singing as the bus comes to a stop: a high wavering tone with its octave,
  // sagging a little as the wheels slow, over a rub of the linings.
  const float seconds = 0.9f;
  std::vector<float> s(Synth::SamplesFor(seconds), 0.0f);
  double phase = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float hz = 2900.0f * (1.0f - 0.04f * t / seconds) * (1.0f + 0.012f * std::sin(kTwoPi * 7.0f * t));
    float p = kTwoPi * static_cast<float>(phase);
    s[i] = std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.1f * std::sin(3.0f * p);
    phase += hz / kRate;
    phase -= std::floor(phase);
  }
  Synth::Envelope(s, 0.08f, 0.2f, 0.7f, 0.3f);
  std::vector<float> rub = Synth::Noise(seconds, 61, 0.25f);
  Synth::LowPass(rub, 800.0f);
  Synth::Envelope(rub, 0.05f, 0.0f, 1.0f, 0.2f);
  Synth::MixInto(s, rub);
  Synth::Normalize(s, 0.35f);
  return AudioClip::Create("brake", std::move(s));
}

AudioClipPtr recipes::AirRelease() {
  // The valve clicks, then air rushes out: a hiss that bursts and dies away.
  const float seconds = 1.1f;
  std::vector<float> s = Synth::Noise(seconds, 71, 1.0f);
  Synth::HighPass(s, 2200.0f);
  Synth::LowPass(s, 9000.0f);
  Synth::Decay(s, 0.32f);
  Synth::Envelope(s, 0.006f, 0.0f, 1.0f, 0.25f);
  std::vector<float> body = Synth::Noise(seconds, 72, 0.4f);
  Synth::LowPass(body, 900.0f);
  Synth::Decay(body, 0.12f);
  Synth::MixInto(s, body);
  Synth::MixInto(s, Latch(73, 0.5f));
  Synth::Normalize(s, 0.5f);
  return AudioClip::Create("air-release", std::move(s));
}

AudioClipPtr recipes::Crash(int level) {
  level = std::clamp(level, 1, SoundRecipes::kCrashLevels);
  const float k = static_cast<float>(level - 1) / static_cast<float>(SoundRecipes::kCrashLevels - 1);  // 0…1
  const float seconds = Synth::Lerp(0.35f, 0.95f, k);
  // The body's thump: a tone falling fast, lower and longer the harder the hit.
  std::vector<float> s = Glide(Synth::Lerp(130.0f, 80.0f, k), 38.0f, seconds);
  Synth::Decay(s, Synth::Lerp(0.05f, 0.16f, k));
  // The crunch of panels, brighter and longer for a harder hit.
  std::vector<float> crunch = Synth::Noise(seconds, 80 + static_cast<uint32_t>(level), Synth::Lerp(0.5f, 0.9f, k));
  Synth::LowPass(crunch, Synth::Lerp(1600.0f, 3800.0f, k));
  Synth::Decay(crunch, Synth::Lerp(0.025f, 0.09f, k));
  Synth::MixInto(s, crunch);
  // From a thud up, the sheet metal rings with a few inharmonic modes.
  if (level >= 2) {
    Random rng(90 + static_cast<uint32_t>(level));
    for (float hz : {430.0f, 712.0f, 1131.0f, 1687.0f, 2390.0f}) {
      std::vector<float> mode =
          Synth::Tone(hz * rng.Range(0.95f, 1.05f), seconds, Wave::Sine, rng.Range(0.05f, 0.15f) * k + 0.04f);
      Synth::Decay(mode, rng.Range(0.08f, 0.22f));
      Synth::MixInto(s, mode, rng.Range(0.0f, 0.02f));
    }
  }
  // And a heavy crash shakes loose bits that rattle down after it.
  if (level >= 3) {
    Random rng(99);
    for (int i = 0; i < 9; ++i) {
      std::vector<float> bit = Synth::Noise(0.02f, rng.Next(), rng.Range(0.1f, 0.3f));
      Synth::HighPass(bit, 2500.0f);
      Synth::Decay(bit, 0.004f);
      Synth::MixInto(s, bit, rng.Range(0.08f, seconds - 0.1f));
    }
  }
  s.resize(Synth::SamplesFor(seconds));
  Synth::Envelope(s, 0.001f, 0.0f, 1.0f, 0.05f);
  Synth::Normalize(s, Synth::Lerp(0.6f, 0.9f, k));
  return AudioClip::Create("crash-" + std::to_string(level), std::move(s));
}

AudioClipPtr recipes::TyreSqueal() {
  // Exactly one second, with every tone and wobble a whole number of hertz and the noise filtered
  // around the loop, so it repeats without a seam while the tyres slide.
  const int n = kRate;
  std::vector<float> s(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float a = 0.6f * std::sin(kTwoPi * 1730.0f * t) * (0.6f + 0.4f * std::sin(kTwoPi * 3.0f * t));
    float b = 0.35f * std::sin(kTwoPi * 1910.0f * t) * (0.5f + 0.5f * std::sin(kTwoPi * 5.0f * t + 1.0f));
    float c = 0.15f * std::sin(kTwoPi * 3460.0f * t) * (0.5f + 0.5f * std::sin(kTwoPi * 2.0f * t + 2.0f));
    s[i] = a + b + c;
  }
  Random rng(101);
  std::vector<float> hiss(n);
  for (float& x : hiss) x = rng.Signed();
  Synth::LowPassCircular(hiss, 3200.0f);
  Synth::HighPassCircular(hiss, 1100.0f);
  for (int i = 0; i < n; ++i) s[i] += 0.9f * hiss[i];
  Synth::Normalize(s, 0.5f);
  return AudioClip::Create("squeal", std::move(s));
}

AudioClipPtr recipes::WiperSweep() {
  // Rubber wiping wet glass: a swish that rises and falls with the blade's speed, a faint squeak
  // in the middle of the stroke and a soft bump where it turns.
  const float seconds = 0.48f;
  std::vector<float> s = Synth::Noise(seconds, 111, 1.0f);
  Synth::HighPass(s, 500.0f);
  Synth::LowPass(s, 2800.0f);
  std::vector<float> squeak = Glide(880.0f, 960.0f, seconds, 0.12f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(s.size());
    float speed = std::sin(std::numbers::pi_v<float> * t);
    s[i] = s[i] * speed + squeak[i] * speed * speed * speed;
  }
  Synth::MixInto(s, Knock(160.0f, 0.015f, 0.05f, 112, 0.2f), seconds - 0.04f, 0.25f);
  s.resize(Synth::SamplesFor(seconds));
  Synth::Normalize(s, 0.35f);
  return AudioClip::Create("wiper", std::move(s));
}

AudioClipPtr recipes::TrafficHorn(int variant) {
  variant =
      ((variant - 1) % SoundRecipes::kTrafficHorns + SoundRecipes::kTrafficHorns) % SoundRecipes::kTrafficHorns + 1;
  const std::string name = "traffic-horn-" + std::to_string(variant);
  // From a small car's high single beep to a van's low two-tone blare.
  switch (variant) {
    case 1: return HornBlast(name, {520.0f, 655.0f}, 0.3f);
    case 2: return HornBlast(name, {440.0f}, 0.38f);
    case 3: return HornBlast(name, {350.0f, 441.0f}, 0.45f);
    default: return HornBlast(name, {298.0f, 372.0f}, 0.55f);
  }
}

}  // namespace game
