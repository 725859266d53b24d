#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A route's waypoints as a line to drive along: where along it the minibus is (never going
// back more than a little, so a loop that passes near itself is not skipped), the point a
// driver looks at ahead, how far ahead along the line another point lies, and how fast each
// corner may be taken. Distances are metres along the line, measured on the ground (x, z).
class RouteTracker {
 public:
  struct Corner {
    float at = 0;     // distance along the line
    float speed = 0;  // km/h the corner allows
  };

  void SetPoints(std::vector<glm::vec3> points, std::vector<float> speedHints, float speedLimit,
                 float lateralAccel);
  bool empty() const { return points_.size() < 2; }
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  const std::vector<Corner>& corners() const { return corners_; }

  // Moves the tracked position to the part of the line nearest `p`, searching a short way
  // ahead of the current position (the whole line when `p` is far from there, as after the
  // minibus was put somewhere else); returns the distance along the line.
  float Update(const glm::vec3& p);
  float progress() const { return progress_; }
  // The point `ahead` metres further along the line (the end point past its end).
  glm::vec3 PointAt(float distance) const;
  // Where `p` lies along the line near the tracked position, and how far it is from the line;
  // false when it is nowhere near (farther than `maxOffset` from the line within `window`).
  bool Locate(const glm::vec3& p, float window, float maxOffset, float& along, float& offset) const;

  // Corner speed for a turn of `turnDegrees` between two legs of the given lengths.
  static float CornerSpeed(float turnDegrees, float legIn, float legOut, float lateralAccel, float speedLimit);

 private:
  float Project(size_t segment, const glm::vec3& p, float& distance) const;

  std::vector<glm::vec3> points_;
  std::vector<float> cumulative_;
  std::vector<Corner> corners_;
  size_t segment_ = 0;
  float progress_ = 0;
};

}  // namespace game
