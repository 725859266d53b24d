#include "game/autopilot/RouteTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// How far back the tracked position may slip, and how far ahead a search reaches, in metres.
constexpr float kBackSlack = 5.0f;
constexpr float kSearchAhead = 40.0f;
// Farther than this from the line near the tracked position, the minibus was moved (a station's
// exit, a restart): it is looked for along the whole line.
constexpr float kRejoin = 20.0f;

}  // namespace

float RouteTracker::CornerSpeed(float turnDegrees, float legIn, float legOut, float lateralAccel, float speedLimit) {
  float turn = std::fabs(turnDegrees);
  if (turn < 5.0f) return speedLimit;
  // The arc that fits in half of the shorter leg.
  float half = 0.5f * std::min(legIn, legOut);
  float radius = half / std::tan(glm::radians(turn) * 0.5f);
  float v = std::sqrt(std::max(0.0f, lateralAccel * radius)) * 3.6f;
  return std::clamp(v, 10.0f, speedLimit);
}

void RouteTracker::SetPoints(std::vector<glm::vec3> points, std::vector<float> speedHints, float speedLimit,
                             float lateralAccel) {
  points_ = std::move(points);
  cumulative_.assign(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + glm::distance(Flat(points_[i - 1]), Flat(points_[i]));
  corners_.clear();
  for (size_t i = 0; i < points_.size(); ++i) {
    float hint = i < speedHints.size() && speedHints[i] > 0 ? speedHints[i] : speedLimit;
    float speed = std::min(hint, speedLimit);
    if (i > 0 && i + 1 < points_.size()) {
      glm::vec2 in = Flat(points_[i]) - Flat(points_[i - 1]);
      glm::vec2 out = Flat(points_[i + 1]) - Flat(points_[i]);
      float lin = glm::length(in), lout = glm::length(out);
      if (lin > 1e-3f && lout > 1e-3f) {
        float cosTurn = std::clamp(glm::dot(in, out) / (lin * lout), -1.0f, 1.0f);
        speed = std::min(speed, CornerSpeed(glm::degrees(std::acos(cosTurn)), lin, lout, lateralAccel, speedLimit));
      }
    }
    if (speed < speedLimit) corners_.push_back({cumulative_[i], speed});
  }
  segment_ = 0;
  progress_ = 0;
}

float RouteTracker::Project(size_t segment, const glm::vec3& p, float& distance) const {
  glm::vec2 a = Flat(points_[segment]), b = Flat(points_[segment + 1]), q = Flat(p);
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 1e-6f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  distance = glm::distance(q, a + ab * t);
  return cumulative_[segment] + t * std::sqrt(len2);
}

float RouteTracker::Update(const glm::vec3& p) {
  if (empty()) return 0;
  float best = std::numeric_limits<float>::max();
  size_t bestSeg = segment_;
  float bestAlong = progress_;
  for (size_t s = segment_; s + 1 < points_.size(); ++s) {
    if (cumulative_[s] > progress_ + kSearchAhead) break;
    float d;
    float along = Project(s, p, d);
    if (d < best - 1e-4f && along >= progress_ - kBackSlack) {
      best = d;
      bestSeg = s;
      bestAlong = along;
    }
  }
  if (best > kRejoin) {
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
      float d;
      float along = Project(s, p, d);
      if (d < best - 1e-4f) {
        best = d;
        bestSeg = s;
        bestAlong = along;
      }
    }
    segment_ = bestSeg;
    progress_ = bestAlong;
    return progress_;
  }
  segment_ = bestSeg;
  progress_ = std::max(bestAlong, progress_ - kBackSlack);
  return progress_;
}

glm::vec3 RouteTracker::PointAt(float distance) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (distance <= 0) return points_.front();
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  if (it == cumulative_.end()) return points_.back();
  size_t i = static_cast<size_t>(it - cumulative_.begin());
  float span = cumulative_[i] - cumulative_[i - 1];
  float t = span > 1e-6f ? (distance - cumulative_[i - 1]) / span : 0.0f;
  return glm::mix(points_[i - 1], points_[i], t);
}

bool RouteTracker::Locate(const glm::vec3& p, float window, float maxOffset, float& along, float& offset) const {
  if (empty()) return false;
  float best = std::numeric_limits<float>::max();
  float bestAlong = 0;
  float from = progress_ - kBackSlack - window * 0.25f;
  // The first segment that reaches `from`: routes are densely sampled, so search, not walk.
  size_t first = static_cast<size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), from) - cumulative_.begin());
  first = first > 0 ? first - 1 : 0;
  // Every segment looked at lies within `reach` along the line, so within it as the crow flies,
  // of the tracked point: a point farther than that plus the offset allowed cannot be on them.
  auto last = std::upper_bound(cumulative_.begin(), cumulative_.end(), progress_ + window);
  float end = last == cumulative_.end() ? cumulative_.back() : *last;
  float reach = std::max(progress_ - cumulative_[first], end - progress_);
  if (glm::distance(Flat(p), Flat(PointAt(progress_))) > reach + maxOffset) return false;
  for (size_t s = first; s + 1 < points_.size(); ++s) {
    if (cumulative_[s + 1] < from) continue;
    if (cumulative_[s] > progress_ + window) break;
    float d;
    float a = Project(s, p, d);
    if (d < best) {
      best = d;
      bestAlong = a;
    }
  }
  if (best > maxOffset) return false;
  along = bestAlong;
  offset = best;
  return true;
}

}  // namespace game
