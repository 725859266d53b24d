/*
 * Advances the game clock once per frame: the real step is clamped first, then scaled, and both
 * totals grow from that clamped value.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  time_ = 0.0;
  unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledDt) {
  unscaledDeltaTime_ = std::clamp(unscaledDt, 0.0f, maximumDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

}  // namespace engine
