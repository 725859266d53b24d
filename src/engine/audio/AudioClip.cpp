#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
  if (frequency <= 0) frequency = kDefaultFrequency;
  // A NaN in a buffer would poison the whole device mix, so clean samples once here.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

}  // namespace engine
