#include "game/world/WeatherController.h"

#include "engine/render/RenderSettings.h"
#include "game/gameplay/ORNCity.h"
#include "game/world/ORNBuilding.h"
#include "game/world/ORNBuildingProp.h"
#include "game/world/ORNLightable.h"

namespace game {

void WeatherController::Awake() {
  iSwitchTimes.clear();
  for (auto* b : engine::FindObjectsOfType<ORNBuilding>()) iSwitchTimes.emplace_back(b);
  for (auto* l : engine::FindObjectsOfType<ORNLightable>()) iSwitchTimes.emplace_back(l);
  for (auto* p : engine::FindObjectsOfType<ORNBuildingProp>()) iSwitchTimes.emplace_back(p);
}

void WeatherController::UpdateWeather() {
  if (ORNCity::isNight) {
    if (Sun) Sun->intensity = 0;
    if (Probe_DAY) Probe_DAY->SetActive(false);
    if (Probe_NIGHT) Probe_NIGHT->SetActive(true);
    if (engine::Scene* scene = gameObject().scene()) {
      engine::RenderSettings& settings = engine::RenderSettings::For(*scene);
      if (NightSky) settings.skybox = NightSky;
      settings.RecomputeAmbientFromSky();
    }
    for (auto& s : iSwitchTimes)
      if (s) s->SetNight(false);
  } else {
    // The authored scene is the day look; only the switchables need telling.
    for (auto& s : iSwitchTimes)
      if (s) s->SetDay(false);
  }
}

}  // namespace game
