/*
 * Switches the lamp by scaling it to one or zero, so its object stays active and Update keeps
 * running.
 */
#include "game/gameplay/BrakeLight.h"

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void BrakeLight::Update() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  transform().SetLocalScale(glm::vec3(car->inputs().brakeInput > kThreshold ? 1.0f : 0.0f));
}

}  // namespace game
