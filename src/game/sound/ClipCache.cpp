/*
 * Looks up each request in one of four maps under a single mutex and synthesises the clip on a
 * miss. Arguments are brought into range before they become keys, so odd requests add no extra
 * entries. Numbered sounds are turned into names and go through Builtin.
 */
#include "game/sound/ClipCache.h"

#include <cmath>

#include "game/sound/SoundRecipes.h"

namespace game {

using engine::AudioClipPtr;

AudioClipPtr ClipCache::Builtin(const std::string& name) {
  // These three have to return before the lock below, because their methods take the same
  // non-recursive mutex.
  if (name == "horn") return Horn();
  if (name == "kiri") return Kiri();
  if (name == "engine") return EngineHum();
  {
    std::lock_guard lock(mutex_);
    if (auto it = named_.find(name); it != named_.end()) return it->second;
  }
  // Made outside the lock: recipes take a while, and another thread may want another clip.
  AudioClipPtr clip = SoundRecipes::MakeBuiltin(name);
  if (!clip) return nullptr;
  std::lock_guard lock(mutex_);
  // If another thread stored this name in the meantime, emplace keeps that clip and ours is
  // dropped, so both callers share one.
  return named_.emplace(name, std::move(clip)).first->second;
}

AudioClipPtr ClipCache::Horn(float scale) {
  scale = SoundRecipes::HornScale(scale);
  std::lock_guard lock(mutex_);
  // Keys are thousandths: 1.0 and 1.0004 both round to 1000 and share whichever was made first.
  AudioClipPtr& clip = horns_[std::lround(scale * 1000.0f)];
  if (!clip) clip = SoundRecipes::MakeHorn(scale);
  return clip;
}

AudioClipPtr ClipCache::Kiri(float f0Hz, uint32_t seed) {
  f0Hz = SoundRecipes::VoiceHz(f0Hz);
  std::lock_guard lock(mutex_);
  AudioClipPtr& clip = voices_[{std::lround(f0Hz * 10.0f), seed}];
  if (!clip) clip = SoundRecipes::MakeKiri(f0Hz, seed);
  return clip;
}

AudioClipPtr ClipCache::EngineHum(const EngineVoice& asked) {
  const EngineVoice voice = asked.Clamped();
  std::lock_guard lock(mutex_);
  AudioClipPtr& clip = hums_[voice];
  if (!clip) clip = SoundRecipes::MakeEngineHum(voice);
  return clip;
}

AudioClipPtr ClipCache::Crash(int level) { return Builtin(SoundRecipes::CrashName(level)); }
AudioClipPtr ClipCache::TrafficHorn(int variant) { return Builtin(SoundRecipes::TrafficHornName(variant)); }
AudioClipPtr ClipCache::BirdCall(int variant) { return Builtin(SoundRecipes::BirdCallName(variant)); }

}  // namespace game
