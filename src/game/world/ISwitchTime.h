#pragma once

namespace engine {
class Component;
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

  // The delay of a staggered switch: uniform in [1, 5] seconds.
  static float RandomDelay();
  // The component behind the interface (for its delayed calls and its life).
  virtual engine::Component& component() = 0;
};

}  // namespace game
