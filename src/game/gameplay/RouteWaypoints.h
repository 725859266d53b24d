#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace game {

// The line a route follows, in driving order, on the level's root: what the guidance and the
// autopilot steer by. It does nothing by itself.
class RouteWaypoints : public engine::Component {
 public:
  struct Waypoint {
    glm::vec3 position{0.0f};
    // km/h to slow to from the previous waypoint on; 0 means the route's speed limit.
    float speed = 0;
  };

  std::vector<Waypoint> waypoints;
  // km/h the autopilot keeps below.
  float speedLimit = 40;

  // Index of the waypoint nearest to a point (horizontally); -1 when there are none.
  int Nearest(const glm::vec3& point) const;
};

}  // namespace game
