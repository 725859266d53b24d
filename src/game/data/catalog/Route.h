#pragma once
#include <string>

#include "game/data/catalog/Map.h"

namespace game {

// One drivable route: the level placed on its map (by level name, e.g. "route-3") and whether
// it is driven at night.
struct Route {
  int id = 0;
  std::string names;
  std::string templateLevel;
  Map map;
  int dayOrNight = 0;

  bool IsNight() const { return dayOrNight == 2; }
};

}  // namespace game
