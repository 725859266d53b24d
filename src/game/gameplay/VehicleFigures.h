#pragma once
#include "engine/Component.h"

namespace game {

// What the garage tells a player about a vehicle as built: the riders it seats and its top speed
// in km/h with its standard parts. The bus templates put one on every display model.
class VehicleFigures : public engine::Component {
 public:
  struct Def {
    int seats = 0;
    float topSpeed = 0;
  };

  VehicleFigures() = default;
  explicit VehicleFigures(Def def) : def_(def) {}

  int seats() const { return def_.seats; }
  float topSpeed() const { return def_.topSpeed; }

 private:
  Def def_;
};

}  // namespace game
