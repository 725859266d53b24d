#include "game/gameplay/MiniMap.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void MiniMap::Awake() {
  glm::vec3 f = transform().forward();
  // Pitch from the forward vector: positive looks down.
  pitch_ = glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)));
}

void MiniMap::Update() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  glm::vec3 carPos = car->transform().position();
  glm::vec3 f = car->transform().forward();
  float yaw = std::atan2(f.x, f.z);
  glm::vec3 p = transform().position();
  transform().SetPositionAndRotation({carPos.x, p.y, carPos.z},
                                     glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0)));
}

}  // namespace game
