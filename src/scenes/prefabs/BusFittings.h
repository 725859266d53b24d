#pragma once
#include "scenes/prefabs/BusBuild.h"

namespace scenes::prefabs {

// What is fitted to the body: bumpers, grille, lamps with their lights and glow objects,
// plates, route signs, mirrors, wipers, wheel arches, door outlines, wheels and hubs.
class BusFittings : private BusPartBuilder {
 public:
  explicit BusFittings(BusBuild& b) : BusPartBuilder(b) {}
  void Build();

 private:
  float grilleLo() const;
  float grilleHi() const;
  float lampY() const;
  float headLampX() const;
  bool roundLamps() const;
  void Front();
  void Rear();
  void Sides();
  void Mirrors();
  void Wipers();
  void Signs();
  void Lamps();
  void Wheels();
};

}  // namespace scenes::prefabs
