#include "game/ui/Audio2D.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/SoundRecipes.h"

namespace game {

void Audio2D::Awake() {
  context().Get<engine::Ref<Audio2D>>() = this;
  _aus = GetComponent<engine::AudioSource>();
  if (!_aus) _aus = &gameObject().AddComponent<engine::AudioSource>();
  _aus->playOnAwake = false;
  _aus->spatialBlend = 0.0f;
  _aus->SetOutputMixer(engine::AudioMixer::Get(kMixerName));

  if (!cring1) cring1 = SoundRecipes::Cring();
  if (!click1) click1 = SoundRecipes::Click();
  if (!handbrake) handbrake = SoundRecipes::Handbrake();
  if (!horn) horn = SoundRecipes::Horn();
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
