#pragma once
#include "engine/Event.h"
#include "engine/Object.h"

namespace physics {
struct Collision;
}  // namespace physics

namespace vehicle {

class CarController;
class VehicleCamera;

// Which vehicle the player drives and which camera follows it, for everything that only needs
// "the player's car" (lamps, minimap, HUD, controls), and the event raised when that car hits
// something. Holds weak references: a destroyed car or camera reads as none. Cleared with the
// engine's world (tests, shutdown); listeners are removed by whoever added them.
class VehicleRegistry {
 public:
  // Making a car the player's puts a PlayerCollisionRelay on its object (once), which feeds the
  // event below; null clears the slot.
  static void SetPlayerVehicle(CarController* car);
  static CarController* playerVehicle();
  // Raised when another vehicle (or none) becomes the player's, with the new one; what binds to
  // the player's vehicle (the controls, the first drive's hints) rebinds here.
  static engine::Event<CarController*>& playerVehicleChanged();
  static void SetPlayerCamera(VehicleCamera* camera);
  static VehicleCamera* playerCamera();

  // Raised once per crash of the player's vehicle into something (not the road it drives on),
  // with the controller and the collision as its body saw it.
  static engine::Event<CarController&, const physics::Collision&>& playerCollision();
  // The relay calls this; it reaches the listeners only for the current player vehicle.
  static void RaisePlayerCollision(CarController& car, const physics::Collision& collision);

  // Forgets the vehicle, camera and every listener.
  static void Clear();
};

}  // namespace vehicle
