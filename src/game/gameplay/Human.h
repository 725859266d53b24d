#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"

namespace game {

// On every passenger figure: the figure's animator and this person's stop call.
class Human : public engine::Component {
 public:
  Human() = default;
  Human(engine::Animator* animator, engine::AudioClipPtr voice) : animator_(animator), voice_(std::move(voice)) {}
  engine::Animator* animator() const { return animator_.get(); }
  const engine::AudioClipPtr& voice() const { return voice_; }

 private:
  engine::Ref<engine::Animator> animator_;
  engine::AudioClipPtr voice_;
};

}  // namespace game
