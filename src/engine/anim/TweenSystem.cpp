/*
 * Carries running tweens from their start value to their end value, frame by frame. Add numbers a
 * shared state and queues it; OnPostUpdate then walks the queue, where Tick uses up the delay, has
 * Begin read the starting pose once and hands eased progress to Apply, which writes a transform or
 * calls back. Tick ends a tween that runs out and Finish one that is cancelled. Both only mark the
 * state done, and the sweep after the walk removes it. Callbacks may re-enter the system, so the
 * walk copies each shared pointer and new tweens wait in added_.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/TweenState.h"

namespace engine {
namespace {

// A throwing callback must not take the other tweens down with it.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("tween ") + what + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("tween ") + what + " threw");
  }
}

// Frame steps in float can land a hair short of a cycle's end; a microsecond is far below a frame.
constexpr double kEndSlack = 1e-6;

// A value tween without an owner also has an empty target; hasTarget keeps it from being taken for
// one whose object has gone.
bool TargetGone(const TweenState& s) { return s.hasTarget && !s.target; }

// Which way the current cycle runs: ping-pong plays every second cycle backwards.
bool Backwards(const TweenState& s, int cycle) { return s.loopType == LoopType::PingPong && cycle % 2 == 1; }

}  // namespace

TweenSystem& TweenSystem::Get() {
  static TweenSystem* system = [] {
    auto* s = new TweenSystem();  // never destroyed, like the world it is registered with
    World::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

int TweenSystem::Add(std::shared_ptr<TweenState> state) {
  // Ids start at 1, so 0 marks a state that has not been added.
  state->id = ++lastId_;
  // Read before the push, which moves the pointer out of state.
  int id = state->id;
  (ticking_ ? added_ : tweens_).push_back(std::move(state));
  return id;
}

// Runs once the delay is over, so an object moved during the delay is tweened from where it is
// then. For scale and position a start that was given is kept.
void TweenSystem::Begin(TweenState& s) {
  s.started = true;
  GameObject* go = s.target.get();
  if (!go) return;
  Transform& t = go->transform();
  switch (s.kind) {
    case TweenState::Kind::Scale:
      if (!s.fromSet) s.fromV = t.localScale();
      break;
    case TweenState::Kind::LocalPosition:
      if (!s.fromSet) s.fromV = t.localPosition();
      break;
    case TweenState::Kind::LocalRotation: s.fromQ = t.localRotation(); break;
    case TweenState::Kind::RotateAroundLocal: s.appliedAngle = 0.0f; break;
    case TweenState::Kind::Value:
    case TweenState::Kind::Vector: break;
  }
}

void TweenSystem::Apply(TweenState& s, float e) {
  if (TargetGone(s)) return;
  GameObject* go = s.target.get();
  switch (s.kind) {
    case TweenState::Kind::Scale: go->transform().SetLocalScale(s.fromV + (s.toV - s.fromV) * e); break;
    case TweenState::Kind::LocalPosition: go->transform().SetLocalPosition(s.fromV + (s.toV - s.fromV) * e); break;
    case TweenState::Kind::LocalRotation: go->transform().SetLocalRotation(glm::normalize(glm::slerp(s.fromQ, s.toQ, e))); break;
    // Turns by the difference from the last call, so rotation added by other code in between
    // survives. With angle 90, going from e = 0.25 to 0.5 gives now = 45, appliedAngle = 22.5 and
    // a turn of 22.5 degrees.
    case TweenState::Kind::RotateAroundLocal: {
      float now = s.angle * e;
      float delta = now - s.appliedAngle;
      s.appliedAngle = now;
      Transform& t = go->transform();
      t.SetLocalRotation(glm::normalize(t.localRotation() * glm::angleAxis(glm::radians(delta), s.axis)));
      break;
    }
    case TweenState::Kind::Value:
      if (s.onValue) Guarded("update", [&] { s.onValue(s.fromF + (s.toF - s.fromF) * e); });
      break;
    case TweenState::Kind::Vector:
      if (s.onVector) Guarded("update", [&] { s.onVector(s.fromV + (s.toV - s.fromV) * e); });
      break;
  }
}

// Marks the state done before any callback, so a callback that cancels the same tween again
// returns at once. Completing a tween still in its delay has to Begin it first.
void TweenSystem::Finish(TweenState& s, bool complete) {
  if (s.done) return;
  s.done = true;
  if (!complete || TargetGone(s)) return;
  if (!s.started) Begin(s);
  if (s.loops < 0) {
    Apply(s, Backwards(s, s.cycle) ? 0.0f : 1.0f);  // endless: the end of the cycle it was in
    return;
  }
  // The last cycle decides the resting end: ping-pong with 2 loops ends on cycle 1, which runs
  // backwards, so at 0; with 3 loops it ends at 1.
  Apply(s, Backwards(s, s.loops - 1) ? 0.0f : 1.0f);
  if (s.onComplete) Guarded("completion", s.onComplete);
}

void TweenSystem::Tick(TweenState& s, float dt) {
  if (s.createdFrame == Time::frameCount()) return;
  if (s.delay > 0.0f) {
    s.delay -= dt;
    if (s.delay > 0.0f) return;
    // Time beyond the delay counts towards the tween: 0.010 s left and a 0.016 s frame start it
    // 0.006 s in.
    dt = -s.delay;
    s.delay = 0.0f;
  }
  if (!s.started) Begin(s);
  s.elapsed += dt;
  // A frame may cross several cycle ends (short cycles, long frames): each end lands exactly.
  for (int guard = 0; guard < 10000 && !s.done; ++guard) {
    if (s.duration > 0.0f && s.elapsed < s.duration - kEndSlack) {
      float p = static_cast<float>(s.elapsed / s.duration);
      Apply(s, Evaluate(s.ease, Backwards(s, s.cycle) ? 1.0f - p : p));
      return;
    }
    // The overshoot carries into the next cycle: with duration 0.1 and elapsed 0.25 two ends are
    // applied and the third cycle shows p = 0.5. The max is for an end reached within the slack,
    // where the difference is slightly negative.
    s.elapsed = s.duration > 0.0f ? std::max(0.0, s.elapsed - s.duration) : 0.0;
    Apply(s, Backwards(s, s.cycle) ? 0.0f : 1.0f);
    ++s.cycle;
    if (s.loops >= 0 && s.cycle >= s.loops) {
      s.done = true;
      if (s.onComplete && !TargetGone(s)) Guarded("completion", s.onComplete);
      return;
    }
    if (s.duration <= 0.0f) return;  // an endless zero-length tween: one cycle per frame
    if (s.elapsed <= kEndSlack) return;  // landed on the end of the cycle: show that end this frame
    if (s.loopType == LoopType::Restart && s.kind == TweenState::Kind::RotateAroundLocal) s.appliedAngle = 0.0f;
  }
}

void TweenSystem::OnPostUpdate() {
  ticking_ = true;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Hold a reference: a callback may cancel or start tweens.
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->done) continue;
    if (TargetGone(*s)) {
      s->done = true;
      continue;
    }
    Tick(*s, s->ignoreTimeScale ? unscaled : scaled);
  }
  // Cleared before the sweep and the merge; from here Add pushes straight to tweens_ again.
  ticking_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->done; });
  for (auto& s : added_) tweens_.push_back(std::move(s));
  added_.clear();
}

// Matches are collected before any is finished, because a completion callback may add a tween and
// reallocate the list being searched.
void TweenSystem::Cancel(const GameObject& go, bool complete) {
  auto cancel = [&](std::vector<std::shared_ptr<TweenState>>& list) {
    std::vector<std::shared_ptr<TweenState>> hit;
    for (auto& s : list)
      if (!s->done && s->hasTarget && s->target.get() == &go) hit.push_back(s);
    for (auto& s : hit) Finish(*s, complete);
  };
  cancel(tweens_);
  cancel(added_);
}

void TweenSystem::Cancel(int id, bool complete) {
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list)
      if (s->id == id && !s->done) {
        // The callback may reallocate the list and leave s dangling; the copy keeps the state
        // alive, and the return leaves the loop before its iterators are used again.
        std::shared_ptr<TweenState> keep = s;
        Finish(*keep, complete);
        return;
      }
}

bool TweenSystem::IsTweening(const GameObject& go) const {
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list)
      if (!s->done && s->hasTarget && s->target.get() == &go) return true;
  return false;
}

bool TweenSystem::IsTweening(int id) const {
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list)
      if (s->id == id) return !s->done;
  return false;
}

// Finished states stay listed until the next sweep, so they are skipped here rather than trusting
// the list sizes.
size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list) n += s->done ? 0 : 1;
  return n;
}

void TweenSystem::OnWorldReset() {
  // Handles share these states, so they are marked done before the lists let go; no completion
  // callback runs.
  for (auto& s : tweens_) s->done = true;
  for (auto& s : added_) s->done = true;
  tweens_.clear();
  added_.clear();
}

}  // namespace engine
