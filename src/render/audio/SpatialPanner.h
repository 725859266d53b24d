#pragma once
#include "engine/audio/AudioSystem.h"
#include "render/audio/MixVoice.h"

namespace render {

// Turns what the engine says should sound into what each speaker plays: distance attenuation
// (full up to minDistance, falling as minDistance/d, fading to silence approaching maxDistance)
// and equal-power stereo panning from the source's side of the listener, both blended by the
// source's spatialBlend; and the step through the clip for its pitch and sample rate.
class SpatialPanner {
 public:
  static MixVoice Plan(const engine::AudioVoice& voice, const engine::AudioListenerState& listener, int outputRate);
  // Distance gain alone, for a source `distance` away.
  static float Attenuation(float distance, float minDistance, float maxDistance);
};

}  // namespace render
