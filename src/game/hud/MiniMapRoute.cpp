#include "game/hud/MiniMapRoute.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
// The horizontal distance squared, worked out as RouteWaypoints::Nearest does.
float Flat(const glm::vec3& w, const glm::vec3& p) {
  glm::vec2 d(w.x - p.x, w.z - p.z);
  return glm::dot(d, d);
}
}  // namespace

void MiniMapRoute::Take(const RouteWaypoints::List& waypoints) {
  if (waypoints.version() == version_) return;
  version_ = waypoints.version();
  last_ = -1;
  const size_t count = waypoints.size();
  bounds_.assign((count + kStretch - 1) / kStretch, Bounds{});
  for (size_t i = 0; i < count; ++i) {
    Bounds& b = bounds_[i / kStretch];
    const glm::vec3& p = waypoints[i].position;
    if (i % kStretch == 0) b.lo = b.hi = p;
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
}

int MiniMapRoute::Nearest(const RouteWaypoints::List& waypoints, const glm::vec3& point) {
  const int count = static_cast<int>(waypoints.size());
  if (count == 0) return -1;
  // No waypoint is nearer than the nearest of these; every stretch that cannot hold one as near
  // is passed over, and the rest are read in order, so ties still go to the first.
  float bound = std::numeric_limits<float>::infinity();
  if (last_ >= 0 && last_ < count)
    for (int i = std::max(0, last_ - 1); i <= std::min(count - 1, last_ + 2); ++i)
      bound = std::min(bound, Flat(waypoints[static_cast<size_t>(i)].position, point));
  // The bounds' distance and a waypoint's are rounded alike; the margin covers any difference.
  bound *= 1.0f + 1e-5f;
  int best = -1;
  float bestDist = 0;
  for (size_t k = 0; k < bounds_.size(); ++k) {
    const Bounds& b = bounds_[k];
    glm::vec2 out(std::max({b.lo.x - point.x, point.x - b.hi.x, 0.0f}),
                  std::max({b.lo.z - point.z, point.z - b.hi.z, 0.0f}));
    if (glm::dot(out, out) > bound) continue;
    const int end = std::min(count, static_cast<int>(k + 1) * kStretch);
    for (int i = static_cast<int>(k) * kStretch; i < end; ++i) {
      float dist = Flat(waypoints[static_cast<size_t>(i)].position, point);
      if (best < 0 || dist < bestDist) {
        best = i;
        bestDist = dist;
      }
    }
  }
  last_ = best;
  return best;
}

}  // namespace game
