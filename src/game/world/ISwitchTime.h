#pragma once
#include <random>

namespace engine {
class Component;
class Context;
}  // namespace engine

namespace game {

// Everything in a map that looks different by night: windows and signs that glow, lamps that
// throw light. The weather controller switches all of them at once; with `useDelay` the change
// comes 1 to 5 seconds later, so a city left to itself does not flip in one frame.
class ISwitchTime {
 public:
  virtual ~ISwitchTime() = default;
  virtual void SetNight(bool useDelay) = 0;
  virtual void SetDay(bool useDelay) = 0;

  // The delay of a staggered switch in the world of `ctx`: uniform in [1, 5] seconds.
  static float RandomDelay(engine::Context& ctx);
  // The component behind the interface (for its delayed calls and its life).
  virtual engine::Component& component() = 0;
};

// The random source of the staggered switches of one world, held in its context: two worlds
// never draw from one sequence, and a world seeded alike draws the same delays.
class SwitchDelays {
 public:
  static SwitchDelays& In(engine::Context& ctx);
  void Seed(unsigned seed) { random_.seed(seed); }
  // Uniform in [1, 5] seconds.
  float Next() { return std::uniform_real_distribution<float>(1.0f, 5.0f)(random_); }

 private:
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
