#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/gameplay/IWeatherController.h"
#include "game/gameplay/InterfaceRef.h"
#include "game/world/ISwitchTime.h"

namespace game {

// The lighting controller of one map scene. The map is authored in its day look; for a night drive
// it turns the sun off, swaps to the night reflection probe and sky, recomputes the ambient light
// and makes every glowing building, prop and lamp of the loaded scenes light up. It collects those
// when it is created, so switchables made later are not switched.
class WeatherController : public engine::Component, public IWeatherController {
 public:
  // The map's day and night looks, bound once by the map builder.
  struct Parts {
    engine::MaterialPtr daySky;
    engine::MaterialPtr nightSky;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::GameObject> probeDay;
    engine::Ref<engine::GameObject> probeNight;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }
  // The glowing buildings, props and lamps found when it woke.
  const std::vector<InterfaceRef<ISwitchTime>>& switchables() const { return switchables_; }

  // Applies ORNCity::isNight to the whole map.
  void UpdateWeather() override;

 protected:
  void Awake() override;

 private:
  Parts parts_;
  std::vector<InterfaceRef<ISwitchTime>> switchables_;
};

}  // namespace game
