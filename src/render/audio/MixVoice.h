#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace render {

// One voice as the device thread plays it: where to start, how fast to step through the clip and
// how loud each channel is. Worked out on the main thread from an engine::AudioVoice.
struct MixVoice {
  uint64_t id = 0;
  engine::AudioClipPtr clip;
  double startSample = 0.0;  // clip sample to start from when the device first sees this voice
  double step = 1.0;         // clip samples per output frame (pitch and sample-rate ratio)
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  bool loop = false;
  int seek = 0;              // a change makes the device jump to startSample
};

}  // namespace render
