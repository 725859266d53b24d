#pragma once
#include "game/data/save/CustomDataV5.h"

namespace game {

struct Car;
class PlayerSave;

// Decides the livery a vehicle wears, wherever it is shown: the lobby's showroom, the garage's
// preview and the drive all ask here, so a vehicle looks the same in each. A vehicle with a stored
// record wears it; one without (not bought yet, or a record lost) wears what buying it would store.
class VehicleLivery {
 public:
  // The record a newly granted vehicle starts with: the catalog's colours and plate, no sign.
  static CustomDataV5 Built(const Car& car);
  // The stored record of `car` in `save`, else Built(car).
  static CustomDataV5 Of(const PlayerSave& save, const Car& car);
};

}  // namespace game
