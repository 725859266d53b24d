#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace traffic {

// The roads as traffic sees them: lanes as polylines in driving direction, which lanes follow
// which, and the traffic lights at the ends of lanes that enter a junction. Whoever owns the map
// fills it (the map builder derives it from the map file) and calls Finish; nothing in here
// knows about the game.
struct LaneGraph {
  struct Lane {
    std::vector<glm::vec3> points;  // at least two, in driving direction
    float speedLimit = 40.0f;       // km/h
    std::vector<int> next;          // lanes a car may take at the end of this one
    int signal = -1;                // the light at the end of this lane, or -1
    // Road lanes take new cars; the short connectors across junctions do not.
    bool spawnable = true;
    std::vector<float> cumulative;  // distance from the start at each point (Finish fills it)
  };
  // A junction with lights: two phases that take turns (green, yellow, all red), offset in time
  // so that neighbouring junctions do not all switch at once.
  struct Junction {
    glm::vec3 position{0.0f};
    float green = 14.0f;   // s
    float yellow = 3.0f;   // s
    float allRed = 2.0f;   // s
    float offset = 0.0f;   // s added to the clock
    float cycle() const { return 2.0f * (green + yellow + allRed); }
  };
  // One signal head: which junction and phase it shows, and where it stands.
  struct Signal {
    int junction = 0;
    int phase = 0;  // 0 or 1
    glm::vec3 position{0.0f};  // foot of the pole
    float yaw = 0.0f;          // degrees; the lamps face the cars of this yaw + 180
  };

  std::vector<Lane> lanes;
  std::vector<Junction> junctions;
  std::vector<Signal> signals;

  // Computes the lengths; call after filling (and after any change).
  void Finish();
  float Length(int lane) const {
    const Lane& l = lanes[static_cast<size_t>(lane)];
    return l.cumulative.empty() ? 0.0f : l.cumulative.back();
  }
  // The point `s` metres along a lane (clamped to it) and the driving direction there.
  glm::vec3 PointAt(int lane, float s, glm::vec3* direction = nullptr) const;
  // The piece of a lane's line that holds the point `s` metres along it, as PointAt picks it: the
  // index of the piece's end point (1 to points - 1). Needs a finished lane of two points or more.
  size_t SegmentAt(int lane, float s) const {
    const Lane& l = lanes[static_cast<size_t>(lane)];
    size_t i = 1;
    while (i + 1 < l.points.size() && l.cumulative[i] < s) ++i;
    return i;
  }
  // The points at `count` distances along one lane, given in ascending order: the same points as
  // PointAt, found in one walk along the lane.
  void PointsAt(int lane, const float* s, int count, glm::vec3* out) const;
  // Least horizontal distance from `p` to a lane's line, over the segments that touch the stretch
  // from..to metres along it (the whole lane by default); `s` (when given) gets the distance
  // along the lane of the nearest point. Infinite for a lane without segments.
  float DistanceTo(int lane, const glm::vec3& p, float* s = nullptr, float from = 0.0f,
                   float to = INFINITY) const;
  // The lane point nearest to `p` (horizontally); false when there are no lanes.
  bool Nearest(const glm::vec3& p, int& lane, float& s, float* distance = nullptr) const;
  // Empty when usable, otherwise what is wrong (a lane with one point, a next lane that does not
  // exist, a signal that names no junction).
  std::string Validate() const;
};

enum class SignalState { Green, Yellow, Red };

// What a light of `phase` shows at game time `time`: phase 0 has the first green of the cycle.
SignalState SignalStateAt(const LaneGraph::Junction& junction, int phase, float time);

}  // namespace traffic
