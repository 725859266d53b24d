#pragma once
#include <glm/glm.hpp>

#include "game/gameplay/RouteWaypoints.h"

namespace game {

// The way out for a minibus that is wedged (against a pole, a tree or a kerb at a junction): it
// notices when the driver has asked for throttle for a while without getting anywhere, offers a
// reset, and picks where the reset puts the bus: on the route's own lane, at the point of it
// nearest the bus, facing the way the route runs. The reset costs nothing: the crash that got the
// bus there has already cost its condition, the offer only comes once the bus is stuck, and the
// nearest point of the route gains the driver no distance, so there is nothing to exploit.
class RoadReset {
 public:
  struct Def {
    float stuckSeconds = 4.0f;  // of throttle asked without progress before the offer shows
    float stuckSpeed = 1.0f;    // km/h: slower than this is no progress
    float freeSpeed = 5.0f;     // km/h: once this fast again the bus is free and the offer goes
    float throttle = 0.2f;      // pedal from which the throttle counts as asked
  };
  struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about +Y, 0 facing +Z
  };

  RoadReset() = default;
  explicit RoadReset(Def def) : def_(def) {}

  // One frame of the drive: the pedal, the speed in km/h, and whether the bus can drive off at
  // all (engine running, in gear, handbrake off); with none of that the wait starts again.
  void Watch(float throttle, float speedKmh, bool canDrive, float dt);
  // True from the moment the bus is found stuck until it moves off or is reset.
  bool offered() const { return offered_; }
  // Seconds of throttle without progress so far.
  float stuckFor() const { return stuck_; }
  // The reset was done: the wait starts again.
  void Done();

  // Where a reset puts a bus standing at `from`: the nearest point on the line through the
  // waypoints (and back to the first when the route runs round), facing along that stretch.
  // False when the route has fewer than two distinct waypoints.
  static bool PlaceOnRoute(const RouteWaypoints::List& waypoints, bool loop, const glm::vec3& from, Pose& out);

 private:
  Def def_;
  float stuck_ = 0.0f;
  bool offered_ = false;
};

}  // namespace game
