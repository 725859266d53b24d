#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void EngineSound::Awake() {
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) {
    s = &gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = 1.0f;
    s->minDistance = 3.0f;
    s->maxDistance = 120.0f;
  }
  source_ = s;
  source_->loop = true;
  source_->pitch = idlePitch;
  source_->volume = idleVolume;
}

void EngineSound::SetInputs(float speedKmh, float throttle, bool running) {
  speedKmh_ = std::isfinite(speedKmh) ? std::abs(speedKmh) : 0.0f;
  throttle_ = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
  if (running != running_) settled_ = false;
  running_ = running;
}

void EngineSound::OnEnable() { settled_ = false; }

float EngineSound::RevFraction() const {
  float v = std::clamp(speedKmh_ / std::max(1.0f, topSpeedKmh), 0.0f, 1.0f);
  int n = std::max(1, gears);
  float inGear = v * n - std::min(std::floor(v * n), static_cast<float>(n - 1));
  // Half from the position within the gear (the saw-tooth of shifting), half from road speed, so
  // higher gears sit a little higher.
  return 0.5f * inGear + 0.5f * v;
}

float EngineSound::targetPitch() const {
  float v = std::clamp(speedKmh_ / std::max(1.0f, topSpeedKmh), 0.0f, 1.0f);
  float revs = std::clamp(RevFraction() + throttle_ * (0.15f + 0.15f * (1.0f - v)), 0.0f, 1.0f);
  return idlePitch + (maxPitch - idlePitch) * revs;
}

float EngineSound::targetVolume() const {
  return idleVolume + (fullVolume - idleVolume) * std::max(throttle_, 0.5f * RevFraction());
}

void EngineSound::Update() {
  // A street of cars cruising or standing: a hum that already sounds as its inputs ask, or a
  // stopped engine that stays stopped, needs nothing of its source this frame.
  constexpr float kHeard = 1e-4f;  // pitch or volume closer than this to the target: arrived
  if (settled_ && (!running_ || (std::abs(targetPitch() - pitch_) < kHeard &&
                                 std::abs(targetVolume() - volume_) < kHeard)))
    return;
  settled_ = false;
  if (!source_) return;
  if (!running_) {
    if (source_->isPlaying()) source_->Stop();
    settled_ = true;
    return;
  }
  if (!source_->isPlaying()) source_->Play();
  // The frame time and response rarely change: the exponential is paid only when one does.
  const float dt = Time::deltaTime();
  if (response != chaseResponse_ || dt != chaseDt_) {
    chaseResponse_ = response;
    chaseDt_ = dt;
    chase_ = 1.0f - std::exp(-response * dt);
  }
  const float pitch = targetPitch(), volume = targetVolume();
  source_->pitch += (pitch - source_->pitch) * chase_;
  source_->volume += (volume - source_->volume) * chase_;
  pitch_ = source_->pitch;
  volume_ = source_->volume;
  settled_ = std::abs(pitch - pitch_) < kHeard && std::abs(volume - volume_) < kHeard;
}

}  // namespace engine
