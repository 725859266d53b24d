/*
 * Keeps the player's car, its camera and two events in one record held by the world's context,
 * which the static methods reach through Get. Setting a car also puts a relay on it, and a
 * reported crash is passed to listeners only while that car is still the player's.
 */
#include "vehicle/VehicleRegistry.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "physics/Collision.h"
#include "vehicle/CarController.h"
#include "vehicle/PlayerCollisionRelay.h"
#include "vehicle/VehicleCamera.h"

namespace vehicle {
namespace {

// Kept in the world's context, which a world reset empties: no test or scene inherits a listener
// that points into objects of the last one.
struct State {
  engine::Ref<CarController> vehicle;
  engine::Ref<VehicleCamera> camera;
  engine::Event<CarController&, const physics::Collision&> collision;
  engine::Event<CarController*> vehicleChanged;
};

State& Get() { return engine::World::Get().context().Get<State>(); }

}  // namespace

void VehicleRegistry::SetPlayerVehicle(CarController* car) {
  State& s = Get();
  // Compared before the slot is overwritten, so setting the same car again, or null over an empty
  // slot, raises no event.
  bool changed = s.vehicle.get() != car;
  s.vehicle = engine::Ref<CarController>(car);
  if (car && !car->GetComponent<PlayerCollisionRelay>()) car->gameObject().AddComponent<PlayerCollisionRelay>();
  // Raised last, so a listener that asks for playerVehicle() already gets the new car.
  if (changed) s.vehicleChanged.Invoke(car);
}

CarController* VehicleRegistry::playerVehicle() { return Get().vehicle.get(); }

engine::Event<CarController*>& VehicleRegistry::playerVehicleChanged() { return Get().vehicleChanged; }

void VehicleRegistry::SetPlayerCamera(VehicleCamera* camera) { Get().camera = engine::Ref<VehicleCamera>(camera); }

VehicleCamera* VehicleRegistry::playerCamera() { return Get().camera.get(); }

engine::Event<CarController&, const physics::Collision&>& VehicleRegistry::playerCollision() { return Get().collision; }

void VehicleRegistry::RaisePlayerCollision(CarController& car, const physics::Collision& collision) {
  if (playerVehicle() != &car) return;
  Get().collision.Invoke(car, collision);
}

// Empties the vehicle slot without raising vehicleChanged, so listeners are dropped untold.
void VehicleRegistry::Clear() {
  State& s = Get();
  s.vehicle.reset();
  s.camera.reset();
  s.collision.RemoveAllListeners();
  s.vehicleChanged.RemoveAllListeners();
}

}  // namespace vehicle
