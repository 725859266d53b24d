/*
 * Copies a livery out by value: the save's record under the car's ID when there is one, otherwise
 * a fresh one filled from the catalog entry.
 */
#include "game/gameplay/VehicleLivery.h"

#include "game/data/catalog/Car.h"
#include "game/data/save/PlayerSave.h"

namespace game {

CustomDataV5 VehicleLivery::Built(const Car& car) {
  CustomDataV5 livery;
  livery.carId = car.ID;
  livery.mainColor = car.mainColor;
  livery.color2 = car.color2;
  livery.color3 = car.color3;
  livery.numberPlate = car.numberPlate;
  return livery;
}

CustomDataV5 VehicleLivery::Of(const PlayerSave& save, const Car& car) {
  if (const CustomDataV5* stored = save.Livery(car.ID)) return *stored;
  return Built(car);
}

}  // namespace game
