/*
 * Shows or hides the lamp each frame by scaling its own object to 1 or 0.
 */
#include "game/gameplay/ReverseLight.h"

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void ReverseLight::Update() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  // Without a player vehicle the lamp keeps its last scale.
  if (!car) return;
  transform().SetLocalScale(glm::vec3(car->direction() == -1 ? 1.0f : 0.0f));
}

}  // namespace game
