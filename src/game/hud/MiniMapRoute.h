#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/RouteWaypoints.h"

namespace game {

// The route as the minimap guide reads it every frame: its waypoints in stretches of a few, with
// the bounds of each, kept until the waypoints change (their version moves), and the waypoint
// nearest the minibus found from the last answer, so a frame reads a stretch or two of the route
// rather than all of it.
class MiniMapRoute {
 public:
  static constexpr int kStretch = 8;  // waypoints per stretch; a stretch holds [k * 8, k * 8 + 7]
  struct Bounds {
    glm::vec3 lo{0.0f}, hi{0.0f};
  };

  // Takes the stretches again when the waypoints are not those they were taken from.
  void Take(const RouteWaypoints::List& waypoints);
  // The same index RouteWaypoints::Nearest gives (the first of equally near ones): a stretch is
  // read only when its bounds could hold a waypoint as near as the last answer or its neighbours.
  // Take must have seen these waypoints.
  int Nearest(const RouteWaypoints::List& waypoints, const glm::vec3& point);
  const Bounds& stretch(int k) const { return bounds_[static_cast<size_t>(k)]; }

 private:
  RouteWaypoints::List::Version version_;  // of the waypoints taken
  std::vector<Bounds> bounds_;
  int last_ = -1;
};

}  // namespace game
