/*
 * Gathers the switchable objects into one list on waking, and on UpdateWeather reads ORNCity's
 * night flag to decide what to tell them. Awake has to run first or the list is empty, and Bind
 * has to come first for the sun, probes and sky, since an unset part is skipped.
 */
#include "game/world/WeatherController.h"

#include <utility>

#include "engine/render/RenderSettings.h"
#include "game/gameplay/ORNCity.h"
#include "game/world/ORNBuilding.h"
#include "game/world/ORNBuildingProp.h"
#include "game/world/ORNLightable.h"

namespace game {

void WeatherController::Bind(Parts parts) { parts_ = std::move(parts); }

void WeatherController::Awake() {
  switchables_.clear();
  for (auto* b : engine::FindObjectsOfType<ORNBuilding>()) switchables_.emplace_back(b);
  for (auto* l : engine::FindObjectsOfType<ORNLightable>()) switchables_.emplace_back(l);
  for (auto* p : engine::FindObjectsOfType<ORNBuildingProp>()) switchables_.emplace_back(p);
}

void WeatherController::UpdateWeather() {
  if (ORNCity::isNight) {
    if (parts_.sun) parts_.sun->intensity = 0;
    if (parts_.probeDay) parts_.probeDay->SetActive(false);
    if (parts_.probeNight) parts_.probeNight->SetActive(true);
    if (engine::Scene* scene = gameObject().scene()) {
      engine::RenderSettings& settings = engine::RenderSettings::For(*scene);
      if (parts_.nightSky) settings.skybox = parts_.nightSky;
      // Comes after the sky is assigned, so the ambient light is worked out from the night sky.
      settings.RecomputeAmbientFromSky();
    }
    for (auto& s : switchables_)
      if (s) s->SetNight(false);
  } else {
    // The authored scene is the day look; only the switchables need telling.
    for (auto& s : switchables_)
      if (s) s->SetDay(false);
  }
}

}  // namespace game
