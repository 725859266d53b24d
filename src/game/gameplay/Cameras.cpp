/*
 * Moves the showroom camera in LateUpdate towards the viewpoint SwitchCam last accepted; until
 * then index_ is -1 and the camera is left alone.
 */
#include "game/gameplay/Cameras.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace game {

bool Cameras::SwitchCam(int index) {
  if (index < 0 || index >= static_cast<int>(tripods.size()) || index >= static_cast<int>(targets.size())) {
    engine::Log::Warning("Cameras: no viewpoint " + std::to_string(index));
    return false;
  }
  index_ = index;
  return true;
}

void Cameras::LateUpdate() {
  if (!cam || index_ < 0) return;
  auto& tripod = tripods[index_];
  auto& target = targets[index_];
  if (!tripod || !target) return;
  // Frame-rate independent easing towards the tripod; the look-at is exact every frame.
  float k = 1.0f - std::exp(-damping * engine::Time::deltaTime());
  glm::vec3 p = cam->transform().position();
  // At damping 4 and a 0.1 s frame, k is about 0.33, so a third of the remaining distance is
  // covered.
  cam->transform().SetPosition(p + (tripod->transform().position() - p) * k);
  cam->transform().LookAt(target->transform().position());
}

}  // namespace game
