/*
 * Synthesises the interface sounds and the horns, and holds the table that ties built-in names to
 * recipes. Each recipe here layers tones or noise in a sample buffer, shapes it, sets the level
 * last and moves the buffer into a clip. CrashName, TrafficHornName and BirdCallName turn any
 * number into a name that is in the table, and MakeBuiltin finds that name and runs its recipe.
 */
#include "game/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/AudioSynth.h"
#include "game/sound/RecipeKit.h"

namespace game {
namespace {

using namespace recipe_kit;

}  // namespace

AudioClipPtr recipes::Click() {
  std::vector<float> s = Synth::Tone(1900.0f, 0.035f);
  Synth::Decay(s, 0.006f);
  std::vector<float> tick = Synth::Noise(0.035f, 7, 0.6f);
  Synth::LowPass(tick, 4000.0f);
  Synth::Decay(tick, 0.003f);
  Synth::MixInto(s, tick);
  Synth::Envelope(s, 0.001f, 0.0f, 1.0f, 0.004f);
  Synth::Normalize(s, 0.5f);
  return AudioClip::Create("click1", std::move(s));
}

AudioClipPtr recipes::Cring() {
  // Two bell-like notes a fourth apart: the first short, the second ringing out.
  auto note = [](float hz, float seconds, float tau) {
    std::vector<float> n = Synth::Tone(hz, seconds);
    Synth::MixInto(n, Synth::Tone(hz * 2.0f, seconds, Wave::Sine, 0.35f));
    Synth::MixInto(n, Synth::Tone(hz * 3.0f, seconds, Wave::Sine, 0.12f));
    // The 4.2 is deliberately not a whole multiple: an overtone off the harmonic series is what
    // makes the note sound like struck metal.
    Synth::MixInto(n, Synth::Tone(hz * 4.2f, seconds, Wave::Sine, 0.08f));
    Synth::Decay(n, tau);
    Synth::Envelope(n, 0.002f, 0.0f, 1.0f, 0.02f);
    return n;
  };
  std::vector<float> s = note(987.77f, 0.10f, 0.05f);
  // Starts at 0.075 s while the first note runs to 0.10 s, so the two overlap for 25 ms and leave
  // no gap.
  Synth::MixInto(s, note(1318.51f, 0.52f, 0.16f), 0.075f);
  Synth::Normalize(s, 0.7f);
  return AudioClip::Create("cring1", std::move(s));
}

AudioClipPtr recipes::Handbrake() {
  std::vector<float> s(Synth::SamplesFor(0.42f), 0.0f);
  std::vector<float> rub = Synth::Noise(0.42f, 11, 0.08f);
  Synth::LowPass(rub, 600.0f);
  Synth::Envelope(rub, 0.03f, 0.0f, 1.0f, 0.1f);
  Synth::MixInto(s, rub);
  // Pawl clicks coming faster as the lever rises, each a little louder.
  float t = 0.02f, gap = 0.05f, level = 0.6f;
  // Each gap is nine tenths of the last, so clicks start at 0.02, 0.07, 0.115 s and so on. The
  // tenth starts near 0.326 s and lasts 0.012 s, which keeps it inside the 0.42 s clip; check this
  // again when changing the gap or the count.
  for (int i = 0; i < 10 && t < 0.38f; ++i) {
    std::vector<float> click = Synth::Noise(0.012f, 100 + i, level);
    Synth::HighPass(click, 1500.0f);
    Synth::LowPass(click, 6000.0f);
    Synth::Decay(click, 0.0015f);
    std::vector<float> ring = Synth::Tone(2600.0f + 40.0f * i, 0.012f, Wave::Sine, 0.4f * level);
    Synth::Decay(ring, 0.004f);
    Synth::MixInto(click, ring);
    Synth::MixInto(s, click, t);
    t += gap;
    gap *= 0.9f;
    level = std::min(1.0f, level * 1.05f);
  }
  Synth::Normalize(s, 0.6f);
  return AudioClip::Create("handbrake", std::move(s));
}

// The finite check comes first because NaN passes through std::clamp unchanged. Clamping twice
// changes nothing, so ClipCache can clamp for its key and MakeHorn can clamp again.
float SoundRecipes::HornScale(float asked) { return std::clamp(std::isfinite(asked) ? asked : 1.0f, 0.25f, 4.0f); }

AudioClipPtr SoundRecipes::MakeHorn(float scale) {
  scale = HornScale(scale);
  return recipes::HornBlast("horn", {410.0f * scale, 512.0f * scale}, 0.6f);
}

// Every tone runs through its own oscillator and is added to the same buffer; filter, envelope and
// level are then applied once to the sum. An empty list of tones leaves the buffer silent.
AudioClipPtr recipes::HornBlast(const std::string& name, const std::vector<float>& tones, float seconds) {
  std::vector<float> s(Synth::SamplesFor(seconds), 0.0f);
  for (float hz : tones) {
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Six wobbles a second of 0.3 percent either way: a 410 Hz tone moves by about 1.2 Hz.
      float vibrato = 1.0f + 0.003f * std::sin(kTwoPi * 6.0f * t);
      // A driven diaphragm: an overdriven sine gives the horn its brassy buzz.
      s[i] += std::tanh(3.0f * std::sin(kTwoPi * static_cast<float>(phase)));
      // Phase is counted in cycles and summed step by step, so the changing pitch never makes the
      // wave jump. Dropping the whole cycles keeps the value small enough to stay precise as a
      // float.
      phase += hz * vibrato / kRate;
      phase -= std::floor(phase);
    }
  }
  Synth::LowPass(s, 3500.0f);
  Synth::Envelope(s, 0.012f, 0.05f, 0.85f, 0.08f);
  Synth::Normalize(s, 0.6f);
  return AudioClip::Create(name, std::move(s));
}

namespace {

// make is a plain function pointer, so a lambda in the table can't capture anything; recipes with
// parameters get theirs as constants.
struct Recipe {
  const char* name;
  AudioClipPtr (*make)();
};

// BuiltinNames keeps this order. The numbered entries must cover the counts in SoundRecipes:
// raising kBirdCalls to 5 without adding "bird-5" here would make BirdCallName return a name that
// MakeBuiltin answers with null.
const Recipe kRecipes[] = {
    {"click1", recipes::Click},
    {"cring1", recipes::Cring},
    {"handbrake", recipes::Handbrake},
    {"horn", [] { return SoundRecipes::MakeHorn(1.0f); }},
    {"kiri", [] { return SoundRecipes::MakeKiri(200.0f, 1); }},
    {"engine", [] { return SoundRecipes::MakeEngineHum(EngineVoice{}); }},
    {"door-open", recipes::DoorOpen},
    {"door-close", recipes::DoorClose},
    {"indicator-on", [] { return recipes::IndicatorTick(true); }},
    {"indicator-off", [] { return recipes::IndicatorTick(false); }},
    {"brake", recipes::BrakeSqueal},
    {"air-release", recipes::AirRelease},
    {"crash-1", [] { return recipes::Crash(1); }},
    {"crash-2", [] { return recipes::Crash(2); }},
    {"crash-3", [] { return recipes::Crash(3); }},
    {"squeal", recipes::TyreSqueal},
    {"wiper", recipes::WiperSweep},
    {"traffic-horn-1", [] { return recipes::TrafficHorn(1); }},
    {"traffic-horn-2", [] { return recipes::TrafficHorn(2); }},
    {"traffic-horn-3", [] { return recipes::TrafficHorn(3); }},
    {"traffic-horn-4", [] { return recipes::TrafficHorn(4); }},
    {"city", recipes::CityHum},
    {"insects", recipes::Insects},
    {"bird-1", [] { return recipes::BirdCall(1); }},
    {"bird-2", [] { return recipes::BirdCall(2); }},
    {"bird-3", [] { return recipes::BirdCall(3); }},
    {"bird-4", [] { return recipes::BirdCall(4); }},
};

// Maps any i onto 1 to n in a circle. The extra + n is needed because % keeps the sign of a
// negative left side: with n = 4, 5 gives 1, and 0 gives (-1 + 4) % 4 + 1 = 4.
int Wrap(int i, int n) { return ((i - 1) % n + n) % n + 1; }

}  // namespace

const std::vector<std::string>& SoundRecipes::BuiltinNames() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& r : kRecipes) all.emplace_back(r.name);
    return all;
  }();
  return names;
}

AudioClipPtr SoundRecipes::MakeBuiltin(const std::string& name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return r.make();
  return nullptr;
}

std::string SoundRecipes::CrashName(int level) { return "crash-" + std::to_string(std::clamp(level, 1, kCrashLevels)); }

std::string SoundRecipes::TrafficHornName(int variant) {
  return "traffic-horn-" + std::to_string(Wrap(variant, kTrafficHorns));
}

std::string SoundRecipes::BirdCallName(int variant) { return "bird-" + std::to_string(Wrap(variant, kBirdCalls)); }

}  // namespace game
