#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "game/sound/SoundMixers.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The player of short interface sounds (button clicks, the coin "cring", the handbrake ratchet,
// the horn). It lives for the whole run on its own object; the clips are made by the game's
// sound recipes unless a scene assigned them, so the build ships no sound files.
class Audio2D : public engine::Component {
 public:
  // The game's mixer, whose "volume" the settings window turns; interface sounds go through it.
  static constexpr const char* kMixerName = SoundMixers::kGame;
  // The live player of `ctx`, or null before the start-up scene made it.
  static Audio2D* In(engine::Context& ctx) { return ctx.Get<engine::Ref<Audio2D>>().get(); }

  // The interface sounds; an empty one is the game's built-in recipe.
  struct Def {
    engine::AudioClipPtr cring1;
    engine::AudioClipPtr click1;
    engine::AudioClipPtr handbrake;
    engine::AudioClipPtr horn;
  };

  Audio2D() = default;
  explicit Audio2D(Def def) : def_(std::move(def)) {}

  // Plays the clip named `key` once; names other than "cring1", "click1", "handbrake" and "horn"
  // are ignored.
  void Play(const std::string& key);

  const std::map<std::string, engine::AudioClipPtr>& clips() const { return clips_; }
  // The clip named `key`, or null for another name (or before it woke).
  engine::AudioClipPtr Clip(const std::string& key) const;
  engine::AudioSource* source() const { return aus_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Def def_;
  std::map<std::string, engine::AudioClipPtr> clips_;
  engine::AudioSource* aus_ = nullptr;
};

}  // namespace game
