/*
 * Tests flat rectangles against each other, standing still or along a straight path, by projecting
 * both on their side and forward axes. Height is dropped: a vec2 holds world x and z.
 */
#include "traffic/Footprint.h"

namespace traffic {

// The length test keeps a vertical or zero direction from being normalized, which would divide by
// zero.
glm::vec2 FlatForward(const glm::vec3& dir) {
  glm::vec2 d(dir.x, dir.z);
  return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
}

Footprint FootprintAt(const glm::vec3& position, const glm::vec3& dir, float halfLength, float halfWidth) {
  Footprint f;
  f.centre = glm::vec2(position.x, position.z);
  f.forward = FlatForward(dir);
  f.halfLength = halfLength;
  f.halfWidth = halfWidth;
  return f;
}

bool Overlap(const Footprint& a, const Footprint& b) {
  glm::vec2 d = b.centre - a.centre;
  const Footprint* boxes[2] = {&a, &b};
  for (const Footprint* box : boxes) {
    glm::vec2 axes[2] = {box->forward, {box->forward.y, -box->forward.x}};
    for (const glm::vec2& axis : axes) {
      auto reach = [&axis](const Footprint& f) {
        glm::vec2 side(f.forward.y, -f.forward.x);
        return f.halfLength * std::abs(glm::dot(f.forward, axis)) + f.halfWidth * std::abs(glm::dot(side, axis));
      };
      // One separating axis is enough to answer no. Outlines that just touch count as overlapping.
      if (std::abs(glm::dot(d, axis)) > reach(a) + reach(b)) return false;
    }
  }
  return true;
}

// Only narrows `from` and `to`, so `line` must arrive with their defaults.
void SweepStraight(Straight& line, glm::vec2 f, float halfLength, float halfWidth, const Footprint& obstacle,
                   float behind) {
  glm::vec2 side(f.y, -f.x), obstacleSide(obstacle.forward.y, -obstacle.forward.x);
  glm::vec2 toObstacle = obstacle.centre - line.centre;
  const glm::vec2 axes[4] = {f, side, obstacle.forward, obstacleSide};
  for (const glm::vec2& n : axes) {
    float reach = halfLength * std::abs(glm::dot(f, n)) + halfWidth * std::abs(glm::dot(side, n)) +
                  obstacle.halfLength * std::abs(glm::dot(obstacle.forward, n)) +
                  obstacle.halfWidth * std::abs(glm::dot(obstacleSide, n));
    float p = glm::dot(toObstacle, n), q = glm::dot(line.along, n);
    if (std::abs(q) < 1e-9f) {
      // No travel along this axis closes the gap, and an infinite `from` makes Meets false.
      if (std::abs(p) > reach) line.from = INFINITY;
      continue;
    }
    // With p = 10, reach = 3 and q = 1 the span is 7 to 13.
    float t1 = (p - reach) / q, t2 = (p + reach) / q;
    line.from = std::max(line.from, std::min(t1, t2));
    line.to = std::min(line.to, std::max(t1, t2));
  }
  float q = glm::dot(line.along, f);
  // With the obstacle 10 ahead, `behind` 2 and q = 1, it counts until t = 12.
  if (q > 1e-9f) line.before = (glm::dot(toObstacle, f) + behind) / q;
  else if (glm::dot(toObstacle, f) <= -behind) line.before = -INFINITY;
}

}  // namespace traffic
