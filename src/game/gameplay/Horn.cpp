/*
 * Plays the horn clip through the AudioSource found on the same object in Awake; without a source
 * or a clip PlayHorn stays silent.
 */
#include "game/gameplay/Horn.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "game/ui/Audio2D.h"

namespace game {

void Horn::Awake() {
  audioSource_ = GetComponent<engine::AudioSource>();
  if (!clip_ && Audio2D::In(context())) clip_ = Audio2D::In(context())->Clip("horn");
}

void Horn::PlayHorn() {
  if (!audioSource_ || !clip_ || audioSource_->isPlaying()) return;
  audioSource_->clip = clip_;
  audioSource_->Play();
}

}  // namespace game
