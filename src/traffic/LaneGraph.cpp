/*
 * Measures positions along lanes, finds the lane point nearest to a place and works out what a
 * traffic light shows. The position queries turn a distance into a piece of the line through the
 * cumulative table, so Finish has to run before them and again after the points change.
 * SignalStateAt keeps no state and depends only on its arguments.
 */
#include "traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>

namespace traffic {

void LaneGraph::Finish() {
  for (Lane& lane : lanes) {
    // Points (0,0,0), (3,0,4) and (3,0,10) give 0, 5 and 11. Old values are overwritten, so Finish
    // can be repeated.
    lane.cumulative.assign(lane.points.size(), 0.0f);
    for (size_t i = 1; i < lane.points.size(); ++i)
      lane.cumulative[i] = lane.cumulative[i - 1] + glm::distance(lane.points[i - 1], lane.points[i]);
  }
}

glm::vec3 LaneGraph::PointAt(int lane, float s, glm::vec3* direction) const {
  const Lane& l = lanes[static_cast<size_t>(lane)];
  if (l.points.size() < 2 || l.cumulative.size() != l.points.size()) {
    if (direction) *direction = glm::vec3(0, 0, 1);
    return l.points.empty() ? glm::vec3(0.0f) : l.points.front();
  }
  // With distances 0, 5 and 11, s = 8 stops at i = 2 with t = (8 - 5) / 6 = 0.5. At exactly s = 5
  // the strict test keeps the earlier piece, and so its direction.
  s = std::clamp(s, 0.0f, l.cumulative.back());
  // Lanes are short polylines (a handful of points), so a linear walk beats a search.
  size_t i = 1;
  while (i + 1 < l.points.size() && l.cumulative[i] < s) ++i;
  float segment = l.cumulative[i] - l.cumulative[i - 1];
  // Two equal points make a piece of no length; t then stays 0 instead of dividing by zero.
  float t = segment > 1e-6f ? (s - l.cumulative[i - 1]) / segment : 0.0f;
  glm::vec3 a = l.points[i - 1], b = l.points[i];
  if (direction) {
    glm::vec3 d = b - a;
    float len = glm::length(d);
    *direction = len > 1e-6f ? d / len : glm::vec3(0, 0, 1);
  }
  return a + (b - a) * t;
}

void LaneGraph::PointsAt(int lane, const float* s, int count, glm::vec3* out) const {
  const Lane& l = lanes[static_cast<size_t>(lane)];
  if (l.points.size() < 2 || l.cumulative.size() != l.points.size()) {
    for (int k = 0; k < count; ++k) out[k] = PointAt(lane, s[k]);
    return;
  }
  // The index is carried from one distance to the next and never goes back, which is why s must
  // ascend: a smaller distance after a larger one could be worked out on too late a piece.
  size_t i = 1;
  for (int k = 0; k < count; ++k) {
    float at = std::clamp(s[k], 0.0f, l.cumulative.back());
    while (i + 1 < l.points.size() && l.cumulative[i] < at) ++i;
    float segment = l.cumulative[i] - l.cumulative[i - 1];
    float t = segment > 1e-6f ? (at - l.cumulative[i - 1]) / segment : 0.0f;
    out[k] = l.points[i - 1] + (l.points[i] - l.points[i - 1]) * t;
  }
}

float LaneGraph::DistanceTo(int lane, const glm::vec3& p, float* s, float from, float to) const {
  const Lane& l = lanes[static_cast<size_t>(lane)];
  float best = INFINITY;
  glm::vec2 q(p.x, p.z);
  for (size_t i = 1; i < l.points.size() && i < l.cumulative.size(); ++i) {
    // Whole pieces are kept or skipped, so the nearest point may lie outside from..to. With
    // distances 0, 5 and 11, from = 6 skips only the first piece.
    if (l.cumulative[i] < from || l.cumulative[i - 1] > to) continue;
    glm::vec2 a(l.points[i - 1].x, l.points[i - 1].z), b(l.points[i].x, l.points[i].z);
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 1e-9f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = glm::distance(q, a + ab * t);
    if (d < best) {
      best = d;
      if (s) *s = l.cumulative[i - 1] + t * std::sqrt(len2);
    }
  }
  return best;
}

bool LaneGraph::Nearest(const glm::vec3& p, int& lane, float& s, float* distance) const {
  float best = INFINITY;
  for (size_t li = 0; li < lanes.size(); ++li) {
    float along = 0.0f;
    float d = DistanceTo(static_cast<int>(li), p, &along);
    // On a tie the lower lane index wins. If no lane has a piece, lane and s keep their old
    // values.
    if (d < best) {
      best = d;
      lane = static_cast<int>(li);
      s = along;
    }
  }
  if (distance) *distance = best;
  return best < INFINITY;
}

std::string LaneGraph::Validate() const {
  for (size_t i = 0; i < lanes.size(); ++i) {
    const Lane& l = lanes[i];
    std::string at = "lane " + std::to_string(i) + ": ";
    if (l.points.size() < 2) return at + "needs at least two points";
    for (int n : l.next)
      if (n < 0 || n >= static_cast<int>(lanes.size())) return at + "next lane " + std::to_string(n) + " does not exist";
    // A negative signal means no light, so only the upper bound is tested.
    if (l.signal >= static_cast<int>(signals.size())) return at + "signal " + std::to_string(l.signal) + " does not exist";
    if (l.speedLimit <= 0) return at + "speed limit must be positive";
  }
  for (size_t i = 0; i < signals.size(); ++i) {
    if (signals[i].junction < 0 || signals[i].junction >= static_cast<int>(junctions.size()))
      return "signal " + std::to_string(i) + ": junction " + std::to_string(signals[i].junction) + " does not exist";
    if (signals[i].phase != 0 && signals[i].phase != 1) return "signal " + std::to_string(i) + ": phase must be 0 or 1";
  }
  for (size_t i = 0; i < junctions.size(); ++i)
    if (junctions[i].green <= 0 || junctions[i].yellow < 0 || junctions[i].allRed < 0)
      return "junction " + std::to_string(i) + ": light times must be positive";
  return {};
}

SignalState SignalStateAt(const LaneGraph::Junction& junction, int phase, float time) {
  float half = junction.green + junction.yellow + junction.allRed;
  float cycle = 2.0f * half;
  if (cycle <= 0) return SignalState::Green;
  float t = std::fmod(time + junction.offset, cycle);
  // fmod keeps the sign of a negative time, so it is moved up into the cycle.
  if (t < 0) t += cycle;
  // With 14, 3 and 2 s, half is 19 and the cycle 38. At t = 18 phase 0 is at 18 and phase 1 at -1,
  // wrapped to 37, so both are red; at t = 20 phase 1 is at 1 and green.
  float local = t - (phase == 0 ? 0.0f : half);
  if (local < 0) local += cycle;
  if (local < junction.green) return SignalState::Green;
  if (local < junction.green + junction.yellow) return SignalState::Yellow;
  return SignalState::Red;
}

}  // namespace traffic
