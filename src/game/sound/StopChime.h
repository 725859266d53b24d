#pragma once
#include "engine/audio/AudioClip.h"

namespace game {

// The stop guidance's two short chimes (game/gameplay's StopGuidance plays them): a soft,
// woody two-note knock, rising when a rider boards and falling when one gets off. They sit under
// the coin chime of the fare in pitch, so the two read apart when they sound together.
class StopChime {
 public:
  static engine::AudioClipPtr Board();
  static engine::AudioClipPtr Leave();

 private:
  static engine::AudioClipPtr Make(const char* name, float firstHz, float secondHz);
};

}  // namespace game
