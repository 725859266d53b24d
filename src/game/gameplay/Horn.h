#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/IVehicleAccessories.h"

namespace game {

// The horn: one blast per press; pressing while it sounds does nothing. A template without its
// own clip uses the interface horn sound.
class Horn : public engine::Component, public IHorn {
 public:
  engine::Ref<engine::AudioSource> _audioSource;
  engine::AudioClipPtr _clip;

  void PlayHorn() override;

 protected:
  void Awake() override;
};

}  // namespace game
