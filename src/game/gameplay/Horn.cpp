#include "game/gameplay/Horn.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "game/ui/Audio2D.h"

namespace game {

void Horn::Awake() {
  _audioSource = GetComponent<engine::AudioSource>();
  if (!_clip && Audio2D::In(context())) _clip = Audio2D::In(context())->Clip("horn");
}

void Horn::PlayHorn() {
  if (!_audioSource || !_clip || _audioSource->isPlaying()) return;
  _audioSource->clip = _clip;
  _audioSource->Play();
}

}  // namespace game
