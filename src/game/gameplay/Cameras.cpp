/*
 * Moves the showroom camera towards the selected tripod after the frame's updates. SwitchCam only
 * checks and stores the index; LateUpdate does the movement, and does nothing until a first valid
 * choice replaces -1.
 */
#include "game/gameplay/Cameras.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace game {

bool Cameras::SwitchCam(int index) {
  if (index < 0 || index >= static_cast<int>(parts_.tripods.size()) ||
      index >= static_cast<int>(parts_.targets.size())) {
    engine::Log::Warning("Cameras: no viewpoint " + std::to_string(index));
    return false;
  }
  index_ = index;
  return true;
}

void Cameras::LateUpdate() {
  if (!parts_.camera || index_ < 0) return;
  auto& tripod = parts_.tripods[index_];
  auto& target = parts_.targets[index_];
  if (!tripod || !target) return;
  // Frame-rate independent easing towards the tripod; the look-at is exact every frame.
  float k = 1.0f - std::exp(-def_.damping * engine::Time::deltaTime());
  glm::vec3 p = parts_.camera->transform().position();
  // Covers a share of the remaining distance: at damping 4, a quarter second closes about 63% of
  // it.
  parts_.camera->transform().SetPosition(p + (tripod->transform().position() - p) * k);
  parts_.camera->transform().LookAt(target->transform().position());
}

}  // namespace game
