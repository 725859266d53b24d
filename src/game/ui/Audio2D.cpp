#include "game/ui/Audio2D.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/ClipCache.h"

namespace game {

void Audio2D::Awake() {
  context().Get<engine::Ref<Audio2D>>() = this;
  _aus = GetComponent<engine::AudioSource>();
  if (!_aus) _aus = &gameObject().AddComponent<engine::AudioSource>();
  _aus->playOnAwake = false;
  _aus->spatialBlend = 0.0f;
  _aus->SetOutputMixer(engine::AudioMixer::Get(kMixerName));

  ClipCache& clips = ClipCache::In(context());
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
  if (it == clips_.end() || !it->second || !_aus) return;
  _aus->PlayOneShot(it->second);
}

void Audio2D::OnDestroy() {
  auto& live = context().Get<engine::Ref<Audio2D>>();
  if (live.get() == this) live.reset();
}

}  // namespace game
