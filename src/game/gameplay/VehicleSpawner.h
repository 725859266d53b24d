#pragma once
#include <map>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/save/CustomDataV5.h"
#include "game/gameplay/VehicleCustom.h"

namespace game {

// The lobby's showroom: one display model of every catalog vehicle stands on the spawner's spot,
// and exactly one of them shows at a time. Showing a vehicle does not repaint it, so the garage
// can preview a vehicle the player does not own in whatever livery it last had.
class VehicleSpawner : public engine::Component {
 public:
  // The display model shown now (null before the first spawn), and every one by vehicle id.
  VehicleCustom* spawned() const { return spawned_.get(); }
  const std::map<int, engine::Ref<VehicleCustom>>& spawnedVehicles() const { return spawnedVehicles_; }

  void Spawn(const CustomDataV5& data);
  void Spawn(int carId);
  void RealSpawn(int carId);
  void SetCustomData(const CustomDataV5& data);

 protected:
  void Start() override;

 private:
  engine::Ref<VehicleCustom> spawned_;
  std::map<int, engine::Ref<VehicleCustom>> spawnedVehicles_;
  // Builds the display models once; Spawn before the first frame builds them first.
  void BuildShowroom();
  bool built_ = false;
};

}  // namespace game
