#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;

// A timed routine: a C++20 coroutine that waits on frames, game time, real time or a condition.
//
//   Routine Blink(Component& c) {
//     while (true) { co_await WaitForSeconds(0.5f); ...; co_await NextFrame(); }
//   }
//   component.StartRoutine(Blink(component));
//
// Routines resume in the frame's routine phase (after Update). A routine may co_await another
// Routine, which then runs to its end before the outer one continues.
class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Frame, GameTime, RealTime, Until, Child };
    Wait wait = Wait::None;
    long frame = 0;
    double wakeAt = 0.0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle parent);
  void await_resume() {}

 private:
  Handle handle_;
};

// What a component holds for a running routine; StopRoutine takes it.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  bool stopped = false;
  ~RoutineState();
  bool finished() const { return stopped || !handle || handle.done(); }
};
using RoutineHandle = std::shared_ptr<RoutineState>;

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume after this much game time (stands still while timeScale is 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume after this much real time, whatever the time scale (countdowns on a paused screen).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume on the first routine phase in which the condition holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
