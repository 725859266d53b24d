#pragma once
#include "game/data/save/CustomDataV5.h"

namespace game {

// The livery painter on a vehicle model, as the player's vehicle hands it the stored livery.
class IVehicleCustom {
 public:
  virtual ~IVehicleCustom() = default;
  virtual void SetData(const CustomDataV5& data) = 0;
};

}  // namespace game
