#pragma once

namespace engine {
class Transform;
}

namespace game {

// Keeps the on-screen steering arrows and pedals readable over any scene, bright day or night
// street: each gets a dark rounded plate under it and a light face, so it stands out on both.
class ControlPlates {
 public:
  // Canvas units of plate showing round each control.
  static constexpr float kMargin = 10;
  // The controls are looked up by name anywhere under `controlsRoot`; returns how many got a plate.
  static int Apply(engine::Transform& controlsRoot);
};

}  // namespace game
