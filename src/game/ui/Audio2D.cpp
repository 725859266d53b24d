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
  if (!cring1) cring1 = clips.Cring();
  if (!click1) click1 = clips.Click();
  if (!handbrake) handbrake = clips.Handbrake();
  if (!horn) horn = clips.Horn();
  clips_ = {{"cring1", cring1}, {"click1", click1}, {"handbrake", handbrake}, {"horn", horn}};
  engine::DontDestroyOnLoad(gameObject());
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
