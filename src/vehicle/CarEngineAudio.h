#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class EngineSound;
}  // namespace engine

namespace vehicle {

class CarController;

// Lets the vehicle be heard: each frame it hands the CarController's speed, throttle and engine
// state to the EngineSound on its own object (added if missing). Put it on the vehicle or on a
// child of it; the controller is found among its parents.
class CarEngineAudio : public engine::Component {
 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<CarController> car_;
  engine::Ref<engine::EngineSound> sound_;
};

}  // namespace vehicle
