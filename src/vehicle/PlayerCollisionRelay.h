#pragma once
#include <vector>

#include "engine/Component.h"
#include "physics/LayerMask.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vehicle {

class CarController;

// Sits on the player vehicle's object (VehicleRegistry adds it) and turns the body's collision
// contacts into the registry's player-collision event. A crash is reported once: grazes slower
// than minimumSpeed, the surfaces the vehicle drives on, and new contacts with the same object
// within `repeatInterval` (a bumper scraping along a wall) are left out.
class PlayerCollisionRelay : public engine::Component {
 public:
  struct Def {
    float minimumSpeed = 1.0f;    // m/s of relative speed at the contact
    float repeatInterval = 0.5f;  // s of game time
    // Layers that never count as a crash: what the wheels roll on.
    int ignoredLayers = (1 << physics::LayerMask::Road) | (1 << physics::LayerMask::Ground);
  };

  PlayerCollisionRelay() = default;
  explicit PlayerCollisionRelay(Def def) : def_(def) {}

 protected:
  void OnCollisionEnter(const physics::Collision& collision) override;

 private:
  struct Recent {
    const engine::GameObject* other;
    double time;
  };
  Def def_;
  std::vector<Recent> recent_;
};

}  // namespace vehicle
