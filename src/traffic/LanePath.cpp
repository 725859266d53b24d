#include "traffic/LanePath.h"

#include <algorithm>
#include <cmath>

namespace traffic {

glm::vec3 PointOnPath(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane) {
  // Before the start of the lane, on back along the lane it came from.
  if (distance < 0.0f && previousLane >= 0)
    return graph.PointAt(previousLane, std::max(0.0f, graph.Length(previousLane) + distance));
  // Past the end of the lane the car goes on into its next lane, then the first of the next's.
  int hop = nextLane;
  for (int guard = 0; guard < 8 && distance > graph.Length(lane); ++guard) {
    if (hop < 0) {
      distance = graph.Length(lane);
      break;
    }
    distance -= graph.Length(lane);
    lane = hop;
    const auto& next = graph.lanes[static_cast<size_t>(lane)].next;
    hop = next.empty() ? -1 : next.front();
  }
  return graph.PointAt(lane, distance);
}

glm::vec3 PoseOnPath(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane, glm::vec3& dir) {
  // (A kinematic body spun round a corner in one step would strike anything beside it at the
  // speed of its swinging ends.)
  const LaneGraph::Lane& l = graph.lanes[static_cast<size_t>(lane)];
  // Level, rear to front; where the two points fall together, the lane's own direction there.
  auto heading = [&](glm::vec3 d) {
    d.y = 0.0f;
    float len = glm::length(d);
    if (len > 1e-3f) return d / len;
    glm::vec3 along;
    graph.PointAt(lane, distance, &along);
    return along;
  };
  if (distance >= kHalfBase && distance + kHalfBase <= graph.Length(lane) && l.points.size() >= 2 &&
      l.cumulative.size() == l.points.size()) {
    // The common case: both axles on this lane.
    size_t i = graph.SegmentAt(lane, distance - kHalfBase);
    if (distance + kHalfBase <= l.cumulative[i]) {
      // Both on one straight piece of its line: the heading is that piece's, the same every step
      // along it (so the body need not be turned).
      glm::vec3 a = l.points[i - 1], b = l.points[i];
      dir = heading(b - a);
      float t = (distance - l.cumulative[i - 1]) / (l.cumulative[i] - l.cumulative[i - 1]);
      return a + (b - a) * t;
    }
    const float at[3] = {distance - kHalfBase, distance, distance + kHalfBase};
    glm::vec3 p[3];
    graph.PointsAt(lane, at, 3, p);
    dir = heading(p[2] - p[0]);
    return p[1];
  }
  glm::vec3 front = PointOnPath(graph, lane, distance + kHalfBase, nextLane);
  glm::vec3 rear = PointOnPath(graph, lane, distance - kHalfBase, nextLane, previousLane);
  dir = heading(front - rear);
  return PointOnPath(graph, lane, distance, nextLane);
}

float PathDistance(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane, glm::vec2 point,
                   float limit) {
  // The middle of every pose along the path lies on the lanes' lines between here and `limit`
  // ahead (PoseOnPath puts it there), so whole segments touching that stretch bound it.
  float best = INFINITY;
  const glm::vec3 at(point.x, 0.0f, point.y);
  auto walk = [&](int l, float from, float to) { best = std::min(best, graph.DistanceTo(l, at, nullptr, from, to)); };
  float from = distance, to = distance + limit;
  if (from < 0.0f && previousLane >= 0) {
    float length = graph.Length(previousLane);
    walk(previousLane, length + from, length);
  }
  from = std::max(0.0f, from);
  int hop = nextLane;
  for (int guard = 0; guard < 9; ++guard) {
    float length = graph.Length(lane);
    walk(lane, from, std::min(to, length));
    if (to <= length || hop < 0) break;
    to -= length;
    from = 0.0f;
    lane = hop;
    const auto& next = graph.lanes[static_cast<size_t>(lane)].next;
    hop = next.empty() ? -1 : next.front();
  }
  return best;
}

}  // namespace traffic
