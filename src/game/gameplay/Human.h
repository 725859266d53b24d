#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"

namespace game {

// On every passenger figure: the figure's animator and this person's stop call.
class Human : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::AudioClipPtr voice;
};

}  // namespace game
