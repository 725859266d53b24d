/*
 * Builds tweens and adjusts them through their handles. Each factory fills a TweenState, and Start
 * registers it with TweenSystem and returns a handle to that same state, so chained setters act on
 * a tween that is already registered. The delay and the From value can change only until the tween
 * has started. On an empty handle the setters and Cancel do nothing.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/TweenSystem.h"

namespace engine {
namespace {

// hasTarget records that an object was given, so a tween whose object has since gone can be told
// from one that never had any.
std::shared_ptr<TweenState> Make(TweenState::Kind kind, GameObject* target) {
  auto s = std::make_shared<TweenState>();
  s->kind = kind;
  if (target) {
    s->target = Ref<GameObject>(target);
    s->hasTarget = true;
  }
  return s;
}

// Negative, NaN and infinite times all become 0.
float Seconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenState> state, float seconds) {
  state->duration = Seconds(seconds);
  state->createdFrame = Time::frameCount();
  TweenSystem::Get().Add(state);
  return Tween(std::move(state));
}

Tween Tween::Scale(GameObject& go, const glm::vec3& to, float seconds) {
  auto s = Make(TweenState::Kind::Scale, &go);
  s->toV = to;
  return Start(std::move(s), seconds);
}

Tween Tween::LocalPosition(GameObject& go, const glm::vec3& to, float seconds) {
  auto s = Make(TweenState::Kind::LocalPosition, &go);
  s->toV = to;
  return Start(std::move(s), seconds);
}

Tween Tween::LocalRotation(GameObject& go, const glm::quat& to, float seconds) {
  auto s = Make(TweenState::Kind::LocalRotation, &go);
  s->toQ = glm::normalize(to);
  return Start(std::move(s), seconds);
}

Tween Tween::LocalEulerAngles(GameObject& go, const glm::vec3& degrees, float seconds) {
  // The angles become one orientation first, so (0, 360, 0) ends facing the same way as (0, 0, 0);
  // RotateAroundLocal keeps the angle as a number and suits full turns.
  return LocalRotation(go, glm::quat(glm::radians(degrees)), seconds);
}

Tween Tween::RotateAroundLocal(GameObject& go, const glm::vec3& axis, float degrees, float seconds) {
  auto s = Make(TweenState::Kind::RotateAroundLocal, &go);
  float len = glm::length(axis);
  // A near-zero axis has no direction to normalize, so the turn falls back to +Y instead of
  // dividing by zero.
  s->axis = len > 1e-6f ? axis / len : glm::vec3(0, 1, 0);
  s->angle = std::isfinite(degrees) ? degrees : 0.0f;
  return Start(std::move(s), seconds);
}

Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
  auto s = Make(TweenState::Kind::Value, nullptr);
  s->fromF = from;
  s->toF = to;
  s->onValue = std::move(onValue);
  return Start(std::move(s), seconds);
}

Tween Tween::Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onValue) {
  auto s = Make(TweenState::Kind::Value, &owner);
  s->fromF = from;
  s->toF = to;
  s->onValue = std::move(onValue);
  return Start(std::move(s), seconds);
}

Tween Tween::Value(GameObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                   std::function<void(const glm::vec3&)> onValue) {
  auto s = Make(TweenState::Kind::Vector, &owner);
  s->fromV = from;
  s->toV = to;
  // The caller gives the start value, so none has to be read from the owner.
  s->fromSet = true;
  s->onVector = std::move(onValue);
  return Start(std::move(s), seconds);
}

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Any negative count means endless, so -5 is stored as -1, while 0 still plays once.
    state_->loops = loops < 0 ? -1 : std::max(1, loops);
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (state_ && !state_->started) state_->delay = Seconds(seconds);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (state_) state_->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::From(const glm::vec3& value) {
  if (state_ && !state_->started) {
    state_->fromV = value;
    state_->fromSet = true;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (state_) state_->onComplete = std::move(action);
  return *this;
}

void Tween::Cancel(bool complete) {
  // A finished tween is left alone, so a late Cancel(true) cannot run OnComplete a second time.
  if (state_ && !state_->done) TweenSystem::Finish(*state_, complete);
}

}  // namespace engine
