/*
 * Plays named interface sounds through one audio source. Awake registers the player in the
 * context, prepares the source and fills the name-to-clip map that Play and Clip look up; before
 * that the map is empty, so Play does nothing and Clip returns null.
 */
#include "game/ui/Audio2D.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/ClipCache.h"

namespace game {

void Audio2D::Awake() {
  context().Get<engine::Ref<Audio2D>>() = this;
  aus_ = GetComponent<engine::AudioSource>();
  if (!aus_) aus_ = &gameObject().AddComponent<engine::AudioSource>();
  aus_->playOnAwake = false;
  aus_->spatialBlend = 0.0f;
  aus_->SetOutputMixer(engine::AudioMixer::Get(kMixerName));

  ClipCache& clips = ClipCache::In(context());
  // Chosen per sound: a definition with only horn set keeps that horn and takes the other three
  // from the cache.
  clips_ = {{"cring1", def_.cring1 ? def_.cring1 : clips.Cring()},
            {"click1", def_.click1 ? def_.click1 : clips.Click()},
            {"handbrake", def_.handbrake ? def_.handbrake : clips.Handbrake()},
            {"horn", def_.horn ? def_.horn : clips.Horn()}};
  engine::DontDestroyOnLoad(gameObject());
}

engine::AudioClipPtr Audio2D::Clip(const std::string& key) const {
  auto it = clips_.find(key);
  return it == clips_.end() ? nullptr : it->second;
}

void Audio2D::Play(const std::string& key) {
  auto it = clips_.find(key);
  if (it == clips_.end() || !it->second || !aus_) return;
  aus_->PlayOneShot(it->second);
}

void Audio2D::OnDestroy() {
  auto& live = context().Get<engine::Ref<Audio2D>>();
  // Leaves the slot alone if another player has taken it over.
  if (live.get() == this) live.reset();
}

}  // namespace game
