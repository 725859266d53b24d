/*
 * Suspends routines by recording in the promise what each one waits for, along with the current
 * frame number or a wake time where needed. An awaited routine starts at once and becomes a child
 * only if it has to wait.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The exception stops here, so a parent awaiting this routine carries on as if it had ended
  // normally.
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

bool Routine::await_suspend(Handle parent) {
  // Taking the handle keeps the Routine's destructor from destroying a frame that the parent's
  // promise will point to.
  Handle child = release();
  child.resume();
  if (child.done()) {  // finished without waiting: the parent goes on at once
    child.destroy();
    return false;
  }
  auto& p = parent.promise();
  p.child = child;
  p.wait = promise_type::Wait::Child;
  return true;
}

RoutineState::~RoutineState() {
  if (!handle) return;
  // Children are owned by the frame that awaits them.
  for (Routine::Handle h = handle; h;) {
    // The child handle lives inside the frame, so it must be read before destroy.
    Routine::Handle child = h.promise().child;
    h.destroy();
    h = child;
  }
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::GameTime;
  p.frame = Time::frameCount();
  // At game time 10.0, a wait of 0.5 gives a wakeAt of 10.5.
  p.wakeAt = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::RealTime;
  p.frame = Time::frameCount();
  p.wakeAt = Time::unscaledTimeAsDouble() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Until;
  p.frame = Time::frameCount();
  p.until = condition;
}

}  // namespace engine
