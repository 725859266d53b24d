#pragma once
#include "engine/Prefab.h"
#include "scenes/prefabs/BusDesign.h"

namespace scenes::prefabs {

// The catalog minibuses as templates. The drivable one is the player's vehicle of a drive: the
// car controller on a raycast vehicle, PlayerCar with seats, door and driver, VehicleCustom for
// the livery and every accessory the dashboard reaches. The display one has the same look with
// no physics, for the showroom and the garage preview.
class BusPrefabs {
 public:
  static engine::Prefab Drive(const BusDesign& design);
  static engine::Prefab View(const BusDesign& design);
};

}  // namespace scenes::prefabs
