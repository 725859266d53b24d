/*
 * Gives a behaviour its enable switch, delayed calls and routines, mostly by forwarding to the one
 * World with the component itself as the key. Switching updates the runnable flag first and then
 * runs OnEnable or OnDisable, which stay paired through enabledCalled_. A routine's state is
 * shared with the world and the caller, so a component ends it by setting the stopped flag.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Context& Component::context() const { return World::Get().context(); }

Component::~Component() {
  for (auto& r : routines_) r->stopped = true;
}

Transform& Component::transform() const { return gameObject_->transform(); }

// The base handlers run only when a component does not override them: the first call takes the
// component off that list, so idle components cost nothing per frame.
void Component::FixedUpdate() { World::Get().DropHandler(*this, 0); }
// The number picks the list as in slot_: 0 fixed, 1 update, 2 late. An override that calls this
// base version takes itself off the list too.
void Component::Update() { World::Get().DropHandler(*this, 1); }
void Component::LateUpdate() { World::Get().DropHandler(*this, 2); }

void Component::SetRunnable(bool runnable) {
  if (runnable_ == runnable) return;
  runnable_ = runnable;
  World::Get().OnRunnableChanged(*this);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  SetRunnable(on && gameObject_->activeInHierarchy() && !destroyQueued_);
  // Before Awake or on an inactive object only the flags change; GameObject runs OnEnable later,
  // when it wakes or activates the component.
  if (!awoken_ || !gameObject_->activeInHierarchy() || destroyQueued_) return;
  if (on && !enabledCalled_) {
    // Set before the handler, so an OnEnable that disables its own component still gets its
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
    World::Get().QueueStart(*this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> action) {
  World::Get().AddInvoke(*this, name, seconds, 0.0f, std::move(action));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatSeconds,
                                std::function<void()> action) {
  World::Get().AddInvoke(*this, name, seconds, repeatSeconds, std::move(action));
}

void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(*this, &name); }
void Component::CancelInvoke() { World::Get().CancelInvokes(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(*this, name); }

RoutineHandle Component::StartRoutine(Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->owner = this;
  state->handle = routine.release();
  if (!gameObject_->activeInHierarchy() || destroyQueued_) {
    Log::Warning("routine not started: '" + gameObject_->path() + "' is inactive");
    state->stopped = true;
    return state;
  }
  std::erase_if(routines_, [](const RoutineHandle& r) { return r->finished(); });
  // Listed before the first resume, so a StopAllRoutines made during that first stretch reaches
  // this routine too.
  routines_.push_back(state);
  World::Get().AddRoutine(state);
  auto keep = state;
  state->handle.resume();  // runs to its first wait, as the caller expects
  return state;
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle) handle->stopped = true;
}

void Component::StopAllRoutines() {
  for (auto& r : routines_) r->stopped = true;
  routines_.clear();
}

}  // namespace engine
