/*
 * Turns a level's waypoints, income target and passengers into the route list's figures; Of loads
 * the route's level and passes it to OfLevel.
 */
#include "game/lobby/RouteFigures.h"

#include "game/gameplay/LevelLoader.h"

namespace game::lobby {

RouteFigures RouteFigures::OfLevel(const LevelData& level, bool night) {
  RouteFigures f;
  float metres = 0;
  // Adds up straight legs: points at (0,0,0), (300,0,0) and (300,0,400) give 700, or 1200 on a
  // loop, whose way back is 500. Fewer than two points give 0.
  for (size_t i = 1; i < level.waypoints.size(); ++i)
    metres += glm::distance(level.waypoints[i - 1].position, level.waypoints[i].position);
  // A looping route drives its last leg back into the first point too.
  if (level.loop && level.waypoints.size() > 2)
    metres += glm::distance(level.waypoints.back().position, level.waypoints.front().position);
  f.lengthKm = metres / 1000.0f;
  f.incomeTarget = level.incomeTarget;
  f.riders = static_cast<int>(level.passengers.size());
  f.night = night;
  return f;
}

std::optional<RouteFigures> RouteFigures::Of(const Route& route) {
  auto level = LevelLoader::Load(route.templateLevel);
  if (!level) return std::nullopt;
  return OfLevel(*level, route.IsNight());
}

}  // namespace game::lobby
