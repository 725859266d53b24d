#pragma once
#include <glm/glm.hpp>

#include "traffic/LaneGraph.h"

namespace traffic {

// Where a car's path runs on the lane graph: from the lane it is on, on into the lane it has
// chosen next and the first of that one's, and back along the lane it came from. The poses of
// the traffic's cars are all taken from here.

// m from a car's middle to each axle point its heading is taken between.
inline constexpr float kHalfBase = 1.4f;

// The point `distance` metres along the path of a car on `lane` (before its start, on back along
// `previousLane`; past its end, on into `nextLane` and the lanes after it).
glm::vec3 PointOnPath(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane = -1);

// The middle of a car at `distance` and, in `dir`, its level heading from the rear axle to the
// front one, so a sharp corner of a lane's line is turned over a wheelbase instead of in one step.
glm::vec3 PoseOnPath(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane, glm::vec3& dir);

// Least distance (seen from above) from `point` to the line a car's middle follows over the next
// `limit` metres of its path from `distance` on; a lower bound.
float PathDistance(const LaneGraph& graph, int lane, float distance, int nextLane, int previousLane, glm::vec2 point,
                   float limit);

}  // namespace traffic
