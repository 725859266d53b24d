/*
 * Limits a voice field by field. A float that is NaN or infinite takes the standard value instead,
 * since std::clamp would let NaN through.
 */
#include "game/sound/EngineVoice.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Within(float v, float lo, float hi, float otherwise) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise;
}

}  // namespace

EngineVoice EngineVoice::Clamped() const {
  const EngineVoice standard;
  EngineVoice v;
  v.firingHz = std::clamp(firingHz, kMinFiringHz, kMaxFiringHz);
  v.evenHarmonics = Within(evenHarmonics, 0.0f, 3.0f, standard.evenHarmonics);
  v.rumble = Within(rumble, 0.0f, 2.0f, standard.rumble);
  v.rasp = Within(rasp, 0.0f, 8.0f, standard.rasp);
  v.brightness = Within(brightness, 500.0f, 8000.0f, standard.brightness);
  v.idlePitch = Within(idlePitch, 0.25f, 2.0f, standard.idlePitch);
  // idlePitch must be settled first, as it is the lower bound here: idle 2.0 with max 1.0 gives
  // 2.0.
  v.maxPitch = Within(maxPitch, v.idlePitch, 4.0f, std::max(v.idlePitch, standard.maxPitch));
  return v;
}

}  // namespace game
