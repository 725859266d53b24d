#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A route's waypoints as a line on the ground with the distance run to each point, and where along
// it a place lies: how far from the start, how far off to the side, and which way the route runs
// there. Heights are left out of the distances; the height of the line is kept for what is put on
// the road. The stop guidance measures "the next stop" and "how far to it" with it.
class RouteLine {
 public:
  // The nearest point of the line to a place.
  struct Spot {
    float along = 0;             // m from the route's start
    glm::vec3 point{0.0f};       // on the line
    glm::vec3 forward{0, 0, 1};  // the route's direction there, horizontal
    glm::vec3 right{1, 0, 0};    // to its right, horizontal
    float away = 0;              // m from the place to the line, horizontally
    int segment = -1;            // -1 on an empty line
  };

  void Take(const std::vector<glm::vec3>& points);
  // Fewer than two points: nothing can be located.
  bool empty() const { return points_.size() < 2; }
  float length() const { return along_.empty() ? 0.0f : along_.back(); }

  Spot Locate(const glm::vec3& place) const;
  // As Locate, looking first at the segments just around `hint` (a vehicle moves on from where it
  // was, so a route that passes near itself does not make it jump); the whole line when the
  // place is not near them or there is no hint.
  Spot Follow(const glm::vec3& place, int hint) const;

 private:
  Spot Nearest(const glm::vec3& place, int first, int last) const;
  std::vector<glm::vec3> points_;
  std::vector<float> along_;
};

}  // namespace game
