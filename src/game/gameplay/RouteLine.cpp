#include "game/gameplay/RouteLine.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {
// Segments looked at around a hint: a few behind, more ahead.
constexpr int kBehind = 2;
constexpr int kAhead = 4;
// m off the hinted segments beyond which the whole line is searched.
constexpr float kLost = 12;

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
}  // namespace

void RouteLine::Take(const std::vector<glm::vec3>& points) {
  points_ = points;
  along_.assign(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i)
    along_[i] = along_[i - 1] + glm::distance(Flat(points_[i - 1]), Flat(points_[i]));
}

RouteLine::Spot RouteLine::Locate(const glm::vec3& place) const {
  return Nearest(place, 0, static_cast<int>(points_.size()) - 2);
}

RouteLine::Spot RouteLine::Follow(const glm::vec3& place, int hint) const {
  const int last = static_cast<int>(points_.size()) - 2;
  if (hint < 0 || hint > last) return Locate(place);
  Spot near = Nearest(place, std::max(0, hint - kBehind), std::min(last, hint + kAhead));
  return near.away <= kLost ? near : Locate(place);
}

RouteLine::Spot RouteLine::Nearest(const glm::vec3& place, int first, int last) const {
  Spot best;
  if (empty()) return best;
  best.away = std::numeric_limits<float>::infinity();
  const glm::vec2 p = Flat(place);
  for (int i = first; i <= last; ++i) {
    glm::vec2 a = Flat(points_[i]), b = Flat(points_[i + 1]);
    glm::vec2 d = b - a;
    float len2 = glm::dot(d, d);
    float t = len2 > 1e-8f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    float away = glm::distance(p, a + d * t);
    if (away >= best.away) continue;
    best.away = away;
    best.segment = i;
    best.along = along_[i] + t * (along_[i + 1] - along_[i]);
    best.point = points_[i] + (points_[i + 1] - points_[i]) * t;
    glm::vec2 f = len2 > 1e-8f ? d / std::sqrt(len2) : glm::vec2(0, 1);
    best.forward = {f.x, 0.0f, f.y};
    // As a transform's right with no roll: a quarter turn clockwise seen from above.
    best.right = {f.y, 0.0f, -f.x};
  }
  return best;
}

}  // namespace game
