#pragma once
#include <functional>

namespace engine {

// Work handed to the main thread from other threads (HTTP completions, ad events). Post is
// thread-safe; the frame loop drains the queue once per frame, right after input events.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);
  // Runs everything posted so far, in order; actions posted while draining wait for the next drain.
  static int Drain();
  static int Pending();
};

}  // namespace engine
