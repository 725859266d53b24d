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
  // `clip` is the vehicle's own horn; without one it sounds the interface horn.
  explicit Horn(engine::AudioClipPtr clip = nullptr) : clip_(std::move(clip)) {}

  void PlayHorn() override;
  engine::AudioSource* audioSource() const { return audioSource_.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::AudioSource> audioSource_;
  engine::AudioClipPtr clip_;
};

}  // namespace game
