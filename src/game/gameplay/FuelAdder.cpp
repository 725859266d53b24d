#include "game/gameplay/FuelAdder.h"

#include "engine/GameObject.h"
#include "physics/Collider.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void FuelAdder::OnTriggerEnter(physics::Collider& other) {
  if (used_ || !other.gameObject().CompareTag("Player")) return;
  used_ = true;
  // Only the tank changes; the vehicle's cached fraction follows on its next frame. The
  // controller keeps the tank within its capacity.
  if (auto* car = vehicle::VehicleRegistry::playerVehicle()) car->SetFuelTank(car->fuelTank() + addFuel_);
  engine::Destroy(gameObject());
}

}  // namespace game
