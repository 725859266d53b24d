#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Delayed calls keyed by name, like the engine's Invoke, but on real time: the global windows
// must still hide their toasts and overlays while a paused drive holds the game clock at zero.
// The owner calls Tick once per frame.
class RealtimeInvoker {
 public:
  void Invoke(const std::string& name, float seconds, std::function<void()> action);
  // Removes every pending call of that name.
  void Cancel(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  // Runs the calls that are due, earliest first (equal times in the order they were asked).
  void Tick();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    std::string name;
    double due;
    long order;
    std::function<void()> action;
  };
  std::vector<Call> calls_;
  long nextOrder_ = 0;
};

}  // namespace game
