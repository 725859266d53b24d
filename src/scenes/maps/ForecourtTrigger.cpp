/*
 * Switches its own object off at start if another fuel station lies within kSameForecourt.
 */
#include "scenes/maps/ForecourtTrigger.h"

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/gameplay/FuelStation.h"

namespace scenes {

void ForecourtTrigger::Start() {
  glm::vec3 here = transform().position();
  for (game::FuelStation* other : engine::FindObjectsOfType<game::FuelStation>()) {
    // The search can also return this object's own station, whose distance of 0 would always
    // switch it off.
    if (&other->gameObject() == &gameObject()) continue;
    glm::vec3 there = other->transform().position();
    // Height is ignored, and exactly 20 m still counts as the same forecourt.
    if (glm::distance(glm::vec2(here.x, here.z), glm::vec2(there.x, there.z)) > kSameForecourt) continue;
    engine::Log::Info("Map fuel station " + gameObject().name() + ": the level has its own trigger here");
    gameObject().SetActive(false);
    return;
  }
}

}  // namespace scenes
