#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/sound/EngineVoice.h"

namespace game {

// The game's sounds, made from code with the engine's synth toolkit, so the build ships no audio
// files. Every call here makes a fresh clip; the world's ClipCache makes each once and shares it
// (every bus, rider and street car asks for the same clip). The named ones, through MakeBuiltin:
//   "click1"        a soft button click
//   "cring1"        a bright two-note coin chime for money events
//   "handbrake"     the ratchet of a handbrake lever being pulled
//   "horn"          a two-tone car horn (MakeHorn(scale) for other pitches)
//   "kiri"          a short voice-like "Kiri!" stop call (MakeKiri(f0, seed) for one voice per figure)
//   "engine"        a one-second engine hum that loops seamlessly; pitch it with the revs
//   "door-open", "door-close"          the bus's sliding door running open and slamming shut
//   "indicator-on", "indicator-off"    the flasher relay's tick and tock
//   "brake"         the squeal of brakes as the bus comes to a stop
//   "air-release"   the hiss of the air brakes letting go once stopped
//   "crash-1" … "crash-3"              a knock, a thud and a heavy crunch
//   "squeal"        tyres sliding in a hard turn, a one-second loop
//   "wiper"         one sweep of a wiper blade over wet glass
//   "traffic-horn-1" … "traffic-horn-4"  street cars' horns, from a small car's to a van's
//   "city"          distant traffic, a four-second loop
//   "insects"       crickets and cicadas at night, a two-second loop
//   "bird-1" … "bird-4"                short calls of birds by day
class SoundRecipes {
 public:
  static constexpr int kCrashLevels = 3;
  static constexpr int kTrafficHorns = 4;
  static constexpr int kBirdCalls = 4;
  static constexpr float kMaleVoiceHz = 120.0f;
  static constexpr float kFemaleVoiceHz = 215.0f;

  static const std::vector<std::string>& BuiltinNames();
  // A built-in sound by name (list above); null for an unknown name.
  static engine::AudioClipPtr MakeBuiltin(const std::string& name);
  // `scale` multiplies both horn tones: 1 for the minibus, other values for other designs.
  static engine::AudioClipPtr MakeHorn(float scale);
  // A stop call at base pitch `f0Hz` (about 120 for a man, 220 for a woman); `seed` varies the
  // vowel colour, melody and length a little, so every figure sounds like someone else.
  static engine::AudioClipPtr MakeKiri(float f0Hz, uint32_t seed);
  // The looping hum of an engine with that voice.
  static engine::AudioClipPtr MakeEngineHum(const EngineVoice& voice);

  // The horn scale and voice pitch actually used for what was asked (broken values give the
  // standard ones, others are kept in a range that still sounds like a horn or a voice).
  static float HornScale(float asked);
  static float VoiceHz(float asked);
  // The name of a crash of strength 1 (a knock) … kCrashLevels (a heavy crunch); others are clamped.
  static std::string CrashName(int level);
  // A street car's horn, 1 … kTrafficHorns (wraps).
  static std::string TrafficHornName(int variant);
  // A bird's call, 1 … kBirdCalls (wraps).
  static std::string BirdCallName(int variant);
};

// The recipes behind the named sounds, one file per family; MakeBuiltin calls them.
namespace recipes {
engine::AudioClipPtr Click();
engine::AudioClipPtr Cring();
engine::AudioClipPtr Handbrake();
engine::AudioClipPtr DoorOpen();
engine::AudioClipPtr DoorClose();
engine::AudioClipPtr IndicatorTick(bool on);
engine::AudioClipPtr BrakeSqueal();
engine::AudioClipPtr AirRelease();
engine::AudioClipPtr Crash(int level);
engine::AudioClipPtr TyreSqueal();
engine::AudioClipPtr WiperSweep();
engine::AudioClipPtr TrafficHorn(int variant);
engine::AudioClipPtr CityHum();
engine::AudioClipPtr Insects();
engine::AudioClipPtr BirdCall(int variant);
// A horn of driven diaphragms at `tones` (Hz), `seconds` long.
engine::AudioClipPtr HornBlast(const std::string& name, const std::vector<float>& tones, float seconds);
}  // namespace recipes

}  // namespace game
