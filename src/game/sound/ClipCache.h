#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/Context.h"
#include "engine/audio/AudioClip.h"
#include "game/sound/EngineVoice.h"

namespace game {

// The clips one world plays, each made on first request and shared from then on: every bus of a
// design asks for the same hum and horn, every rider of a figure for the same "Kiri!", every
// street car for the same horns. One lives in the world's context (ClipCache::In), so a second
// world (the next test, a check run) makes its own and never hands out another world's clips.
// Safe to use from a loading thread.
class ClipCache {
 public:
  static ClipCache& In(engine::Context& ctx) { return ctx.Get<ClipCache>(); }

  // A built-in sound by name (SoundRecipes lists them); null for an unknown name. "horn", "kiri"
  // and "engine" are the same clips as Horn(), Kiri() and EngineHum().
  engine::AudioClipPtr Builtin(const std::string& name);
  engine::AudioClipPtr Click() { return Builtin("click1"); }
  engine::AudioClipPtr Cring() { return Builtin("cring1"); }
  engine::AudioClipPtr Handbrake() { return Builtin("handbrake"); }
  // The same scale (after clamping) gives the same clip.
  engine::AudioClipPtr Horn(float scale = 1.0f);
  // The same arguments (after clamping) give the same clip.
  engine::AudioClipPtr Kiri(float f0Hz = 200.0f, uint32_t seed = 1);
  // One clip per voice (after clamping); the standard voice without one.
  engine::AudioClipPtr EngineHum() { return EngineHum(EngineVoice{}); }
  engine::AudioClipPtr EngineHum(const EngineVoice& voice);
  // Level and variant as SoundRecipes::Crash, TrafficHorn and BirdCall name them.
  engine::AudioClipPtr Crash(int level);
  engine::AudioClipPtr TrafficHorn(int variant);
  engine::AudioClipPtr BirdCall(int variant);

 private:
  std::mutex mutex_;
  std::map<std::string, engine::AudioClipPtr> named_;
  std::map<long, engine::AudioClipPtr> horns_;
  std::map<std::pair<long, uint32_t>, engine::AudioClipPtr> voices_;
  std::map<EngineVoice, engine::AudioClipPtr> hums_;
};

}  // namespace game
