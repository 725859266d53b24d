/*
 * Keeps an object above the player's vehicle, turned to its heading. Awake takes a fixed tilt from
 * the starting forward vector; Update joins it to the vehicle's yaw, and does nothing without a
 * vehicle.
 */
#include "game/hud/MiniMap.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Yaw.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void MiniMap::Awake() {
  glm::vec3 f = transform().forward();
  // Pitch from the forward vector: positive looks down.
  pitch_ = glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)));
  tilt_ = glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
}

void MiniMap::Update() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  glm::vec3 carPos = car->transform().position();
  glm::quat carTurn = car->transform().rotation();
  if (placed_ && carPos == followedAt_ && carTurn == followedTurn_ && transform().version() == placedVersion_) return;
  glm::vec3 p = transform().position();
  // The tilt applies first, then the yaw; height stays its own.
  transform().SetPositionAndRotation({carPos.x, p.y, carPos.z},
                                     engine::YawToward(carTurn * glm::vec3(0, 0, 1)) * tilt_);
  placed_ = true;
  followedAt_ = carPos;
  followedTurn_ = carTurn;
  // Read after the move, or the next frame would take it for an outside change.
  placedVersion_ = transform().version();
}

}  // namespace game
