#include "game/gameplay/RoadReset.h"

#include <cmath>
#include <limits>

namespace game {

void RoadReset::Watch(float throttle, float speedKmh, bool canDrive, float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  float speed = std::isfinite(speedKmh) ? std::fabs(speedKmh) : 0.0f;
  if (speed >= def_.freeSpeed) {
    stuck_ = 0.0f;
    offered_ = false;
    return;
  }
  bool asked = canDrive && std::isfinite(throttle) && throttle >= def_.throttle;
  if (asked && speed < def_.stuckSpeed) {
    stuck_ += dt;
    if (stuck_ >= def_.stuckSeconds) offered_ = true;
  } else if (!offered_) {
    // Creeping off or not trying: the wait starts again. An offer already made stays until the
    // bus is free, so letting go of the pedal to read it does not take it away.
    stuck_ = 0.0f;
  }
}

void RoadReset::Done() {
  stuck_ = 0.0f;
  offered_ = false;
}

bool RoadReset::PlaceOnRoute(const RouteWaypoints::List& waypoints, bool loop, const glm::vec3& from, Pose& out) {
  const size_t n = waypoints.size();
  if (n < 2) return false;
  const glm::vec2 p(from.x, from.z);
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  const size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const glm::vec3& a3 = waypoints[i].position;
    const glm::vec3& b3 = waypoints[(i + 1) % n].position;
    glm::vec2 a(a3.x, a3.z), b(b3.x, b3.z), ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 < 1e-6f) continue;  // two waypoints on one spot give no heading
    float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    glm::vec2 q = a + ab * t;
    float d = glm::dot(p - q, p - q);
    // The first of equally near stretches: the earlier one in driving order.
    if (d < best) {
      best = d;
      found = true;
      out.position = glm::vec3(q.x, a3.y + (b3.y - a3.y) * t, q.y);
      out.yaw = glm::degrees(std::atan2(ab.x, ab.y));
    }
  }
  return found;
}

}  // namespace game
