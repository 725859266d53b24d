#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/sound/EngineVoice.h"

namespace game {

// The game's sounds, made from code with the engine's synth toolkit, so the build ships no audio
// files. Each is made on first request and shared from then on (every bus, rider and street car
// asks for the same clip). The named ones, through Builtin:
//   "click1"        a soft button click
//   "cring1"        a bright two-note coin chime for money events
//   "handbrake"     the ratchet of a handbrake lever being pulled
//   "horn"          a two-tone car horn (Horn(scale) for other pitches)
//   "kiri"          a short voice-like "Kiri!" stop call (Kiri(f0, seed) for one voice per figure)
//   "engine"        a one-second engine hum that loops seamlessly; pitch it with the revs
class SoundRecipes {
 public:
  // A built-in sound by name (list above), made on first request; null for an unknown name.
  static engine::AudioClipPtr Builtin(const std::string& name);
  static const std::vector<std::string>& BuiltinNames();

  static engine::AudioClipPtr Click() { return Builtin("click1"); }
  static engine::AudioClipPtr Cring() { return Builtin("cring1"); }
  static engine::AudioClipPtr Handbrake() { return Builtin("handbrake"); }
  // `scale` multiplies both horn tones: 1 for the minibus, other values for other designs. The
  // same scale gives the same (shared) clip.
  static engine::AudioClipPtr Horn(float scale = 1.0f);
  // A stop call at base pitch `f0Hz` (about 120 for a man, 220 for a woman); `seed` varies the
  // vowel colour, melody and length a little, so every figure sounds like someone else. The same
  // arguments give the same (shared) clip.
  static engine::AudioClipPtr Kiri(float f0Hz = 200.0f, uint32_t seed = 1);
  static constexpr float kMaleVoiceHz = 120.0f;
  static constexpr float kFemaleVoiceHz = 215.0f;
  // The looping hum of an engine with that voice (the standard one without); one clip per voice.
  static engine::AudioClipPtr EngineHum();
  static engine::AudioClipPtr EngineHum(const EngineVoice& voice);

 private:
  static engine::AudioClipPtr MakeKiri(float f0Hz, uint32_t seed);
  static engine::AudioClipPtr MakeHorn(float scale);
  static engine::AudioClipPtr MakeEngineHum(const EngineVoice& voice);
};

// The recipes behind the named sounds, one file per family; Builtin calls them once each.
namespace recipes {
engine::AudioClipPtr Click();
engine::AudioClipPtr Cring();
engine::AudioClipPtr Handbrake();
// A horn of driven diaphragms at `tones` (Hz), `seconds` long.
engine::AudioClipPtr HornBlast(const std::string& name, const std::vector<float>& tones, float seconds);
}  // namespace recipes

}  // namespace game
