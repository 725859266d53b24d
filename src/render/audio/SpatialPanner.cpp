#include "render/audio/SpatialPanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

float SpatialPanner::Attenuation(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(0.01f, minDistance);
  maxDistance = std::max(minDistance, maxDistance);
  if (!(distance > minDistance)) return 1.0f;
  if (distance >= maxDistance) return 0.0f;
  float g = minDistance / distance;
  // Fade the last fifth of the range out so a car crossing maxDistance does not pop.
  float fadeStart = maxDistance * 0.8f;
  if (distance > fadeStart) g *= (maxDistance - distance) / (maxDistance - fadeStart);
  return g;
}

MixVoice SpatialPanner::Plan(const engine::AudioVoice& voice, const engine::AudioListenerState& listener,
                             int outputRate) {
  MixVoice out;
  out.id = voice.id;
  out.clip = voice.clip;
  out.loop = voice.loop;
  out.seek = voice.seek;
  const int clipRate = voice.clip ? voice.clip->frequency() : outputRate;
  out.startSample = std::max(0.0, voice.position) * clipRate;
  out.step = std::max(0.0f, voice.pitch) * static_cast<double>(clipRate) / std::max(1, outputRate);

  float gain = std::isfinite(voice.gain) ? std::max(0.0f, voice.gain) : 0.0f;
  float pan = 0.0f;  // −1 left … +1 right
  const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
  if (blend > 0.0f && listener.present) {
    glm::vec3 rel = voice.worldPosition - listener.position;
    float d = glm::length(rel);
    float att = Attenuation(d, voice.minDistance, voice.maxDistance);
    gain *= 1.0f + (att - 1.0f) * blend;
    if (d > 1e-4f) {
      glm::vec3 local = glm::inverse(listener.rotation) * rel;  // +X is the listener's right
      pan = std::clamp(local.x / d, -1.0f, 1.0f) * blend;
    }
  }
  // Equal power, scaled so a centred sound keeps its gain on both channels.
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  out.gainLeft = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  out.gainRight = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  return out;
}

}  // namespace render
