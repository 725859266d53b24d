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
  engine::MaterialPtr DaySky;
  engine::MaterialPtr NightSky;
  engine::Ref<engine::Light> Sun;
  engine::Ref<engine::GameObject> Probe_DAY;
  engine::Ref<engine::GameObject> Probe_NIGHT;
  std::vector<InterfaceRef<ISwitchTime>> iSwitchTimes;

  // Applies ORNCity::isNight to the whole map.
  void UpdateWeather() override;

 protected:
  void Awake() override;
};

}  // namespace game
