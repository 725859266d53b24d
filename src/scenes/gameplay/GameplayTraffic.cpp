/*
 * Looks for the map's traffic manager at Init, again at a later Init if none was found, and until
 * one is found SwitchLights does nothing.
 */
#include "scenes/gameplay/GameplayTraffic.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "traffic/TrafficManager.h"

namespace scenes {

void GameplayTraffic::Init(engine::Transform& around, int count) {
  if (!manager_) manager_ = engine::FindObjectOfType<traffic::TrafficManager>();
  if (!manager_) {
    engine::Log::Warning("GameplayTraffic: the map has no traffic; the streets stay empty this drive");
    return;
  }
  manager_->Init(around, count);
}

void GameplayTraffic::SwitchLights(bool on) {
  if (manager_) manager_->SwitchLights(on);
}

}  // namespace scenes
