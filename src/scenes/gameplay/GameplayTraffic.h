#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/ITraffic.h"

namespace traffic {
class TrafficManager;
}

namespace scenes {

// The gameplay scene's traffic component as the drive sees it: starts the idle traffic manager
// that the route's map scene carries, around the player's minibus, and switches the cars' lamps.
// A map without one simply has no traffic.
class GameplayTraffic : public engine::Component, public game::ITraffic {
 public:
  void Init(engine::Transform& around, int count) override;
  void SwitchLights(bool on) override;

 private:
  // Found in the loaded map when the drive starts.
  engine::Ref<traffic::TrafficManager> manager_;
};

}  // namespace scenes
