#pragma once
#include <optional>

#include "game/data/catalog/Route.h"
#include "game/gameplay/LevelData.h"

namespace game::lobby {

// What the route list tells a player about a route before they drive it, read from the route's
// level file: how long the drive is, the income it asks for, how many people wait along it and
// whether it is driven at night.
struct RouteFigures {
  float lengthKm = 0;
  float incomeTarget = 0;
  int riders = 0;
  bool night = false;

  // The figures of a level as read; `night` comes from the catalog's route, not the level.
  static RouteFigures OfLevel(const LevelData& level, bool night);
  // The figures of a catalog route; nullopt when its level file does not read.
  static std::optional<RouteFigures> Of(const Route& route);
};

}  // namespace game::lobby
