/*
 * Passes the drive's traffic calls to the map's traffic manager, which Init looks up and keeps.
 * Without one, Init logs a warning and SwitchLights does nothing.
 */
#include "scenes/gameplay/GameplayTraffic.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "traffic/TrafficManager.h"

namespace scenes {

void GameplayTraffic::Init(engine::Transform& around, int count) {
  if (!manager) manager = engine::FindObjectOfType<traffic::TrafficManager>();
  if (!manager) {
    engine::Log::Warning("GameplayTraffic: the map has no traffic; the streets stay empty this drive");
    return;
  }
  manager->Init(around, count);
}

void GameplayTraffic::SwitchLights(bool on) {
  if (manager) manager->SwitchLights(on);
}

}  // namespace scenes
