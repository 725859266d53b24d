/*
 * Scans all waypoints for the one nearest a point on the ground plane, comparing squared
 * distances; on a tie the lower index wins.
 */
#include "game/gameplay/RouteWaypoints.h"

namespace game {

int RouteWaypoints::Nearest(const glm::vec3& point) const {
  int best = -1;
  float bestDist = 0;
  for (size_t i = 0; i < waypoints_.size(); ++i) {
    glm::vec2 d(waypoints_[i].position.x - point.x, waypoints_[i].position.z - point.z);
    float dist = glm::dot(d, d);
    if (best < 0 || dist < bestDist) {
      best = static_cast<int>(i);
      bestDist = dist;
    }
  }
  return best;
}

}  // namespace game
