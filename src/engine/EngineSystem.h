#pragma once

namespace engine {

// A service that runs at fixed points of the frame (physics, UI events, tweens, audio). Systems
// are registered with World::AddSystem and called in registration order at each point.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}                 // after input events reached Input
  virtual void OnFixedStep(float /*dt*/) {} // after the components' FixedUpdate of each step
  virtual void OnPostUpdate() {}            // after Update, before delayed calls and routines
  virtual void OnPostLateUpdate() {}        // after LateUpdate, before destruction
  virtual void OnEndOfFrame() {}            // after destruction and scene loads
  virtual void OnWorldReset() {}            // everything was destroyed (tests, shutdown)
};

}  // namespace engine
