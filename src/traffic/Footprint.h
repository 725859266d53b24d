#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace traffic {

// A car's or the player's outline seen from above: centre, unit forward, half sizes.
struct Footprint {
  glm::vec2 centre{0.0f};
  glm::vec2 forward{0.0f, 1.0f};
  float halfLength = 0.0f;
  float halfWidth = 0.0f;
};

// The level unit direction of `dir`, or +Z where it has next to none.
glm::vec2 FlatForward(const glm::vec3& dir);

// The outline of a car of the given half sizes standing at `position` facing `dir`.
Footprint FootprintAt(const glm::vec3& position, const glm::vec3& dir, float halfLength, float halfWidth);

// Whether two outlines overlap (separating axes of both rectangles).
bool Overlap(const Footprint& a, const Footprint& b);

// The stretch of a car's path on a straight piece of lane line (t from 0 to upTo metres ahead),
// where its outline meets an obstacle's from `from` to `to` and counts while short of `before`.
struct Straight {
  float upTo = -1.0f;
  glm::vec2 centre{0.0f};  // the middle at t = 0
  glm::vec2 along{0.0f};   // its move per metre of path
  float from = -INFINITY, to = INFINITY, before = INFINITY;
  // Whether any pose from t0 to t1 is in the way.
  bool Meets(float t0, float t1) const {
    float lo = std::max(from, t0), hi = std::min(to, t1);
    return lo <= hi && lo < before;
  }
};

// Fills in from, to and before of `line` (whose centre and along are set) for a car of the given
// half sizes heading `forward` along it: each axis of the two outlines holds them apart outside
// one span of the path. Only what stands ahead of the car's middle, less `behind`, counts.
void SweepStraight(Straight& line, glm::vec2 forward, float halfLength, float halfWidth, const Footprint& obstacle,
                   float behind);

}  // namespace traffic
