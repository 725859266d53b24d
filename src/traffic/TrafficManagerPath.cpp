// TrafficManager: the looks a car takes along the path it will drive — for the player's outline,
// for loose bodies — and the poses on that path they are made of.
#include <algorithm>
#include <cmath>

#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "traffic/LanePath.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficRules.h"

namespace traffic {

using namespace rules;

float TrafficManager::PlayerClear(const Motion& m, Memory& mem, float matters, float dt) {
  // The car glances along its path for the outline of the round's start grown by all the
  // player may move in the round, a little further than it can drive meanwhile. Until then no
  // part of the player can be nearer on the path than that, less the way driven since.
  TrafficCars::Glances& g = mem.glances;
  float driven = g.odometer - g.playerFrom;
  if (g.playerRound != playerRound_ || driven > g.playerSlack) {
    float round = static_cast<float>(kGlanceSteps) * dt;
    g.playerRound = playerRound_;
    g.playerFrom = g.odometer;
    g.playerSlack = (m.speed + def_.acceleration * round) * round + 0.5f;
    Footprint grown = playerAtRound_;
    grown.halfLength += kPlayerDrift;
    grown.halfWidth += kPlayerDrift;
    g.playerClear = ClearPath(m, mem.track, grown, def_.lookAhead + g.playerSlack + kPathTolerance, kPlayerDrift);
    driven = 0.0f;
  }
  // A full look is only taken when it could come out nearer than `matters`.
  if (g.playerClear - driven - kPathTolerance >= matters) return def_.lookAhead;
  return ClearPath(m, mem.track, playerFoot_, def_.lookAhead);
}

float TrafficManager::BodyClear(const Motion& m, Memory& mem, const glm::vec3& fwd, float reach, float dt) {
  // People and loose bodies are glanced at once a round, with a ray long enough for the fastest
  // the car may go until the next; in between the body is taken to be where the ray met it.
  TrafficCars::Glances& g = mem.glances;
  float driven = g.odometer - g.bodyFrom;
  if (g.bodyRound != bodyRound_ || driven > g.bodySlack) {
    float round = static_cast<float>(kGlanceSteps) * dt;
    float top = m.speed + def_.acceleration * round;
    g.bodyRound = bodyRound_;
    g.bodyFrom = g.odometer;
    g.bodySlack = top * round + 0.5f;
    float longest =
        std::min(def_.lookAhead, top * top / (2.0f * def_.comfortBraking) + def_.stopGap + 8.0f) + g.bodySlack;
    g.bodyHit = BodyAhead(m, fwd, longest);
    driven = 0.0f;
  }
  return std::min(reach, g.bodyHit - driven);
}

float TrafficManager::BodyAhead(const Motion& m, const glm::vec3& fwd, float limit) const {
  // One ray from the bumper for whatever else moves on the road: people, loose bodies. The bus is
  // left to its outline, which follows the bends that a straight ray cuts across.
  constexpr int kMask = (1 << physics::LayerMask::Default) | (1 << physics::LayerMask::Passenger);
  glm::vec3 from = m.position + fwd * (m.length * 0.5f + 0.05f) + glm::vec3(0.0f, kBodyRayHeight, 0.0f);
  physics::RaycastHit hit;
  // Such bodies are few and seldom near: look for them alone first, and only when one is there
  // ask whether it stands behind a wall or in the open.
  if (!physics::Physics::RaycastBodies(from, fwd, limit, kMask, hit, false)) return limit;
  if (!physics::Physics::Raycast(from, fwd, limit, kMask, hit, physics::QueryTriggerInteraction::Ignore)) return limit;
  physics::Rigidbody* rb = hit.rigidbody();
  return rb && !rb->isKinematic() ? hit.distance : limit;
}

void TrafficManager::LearnLane(const Motion& m, Track& t) const {
  const auto& lane = graph_->lanes[static_cast<size_t>(m.lane)];
  t.lane = m.lane;
  t.graph = graphVersion_;
  t.length = graph_->Length(m.lane);
  t.limit = lane.speedLimit / 3.6f;
  if (!lane.spawnable) t.limit = std::min(t.limit, kConnectorSpeed / 3.6f);
  t.signal = lane.signal;
  t.end = -1.0f;
}

glm::vec3 TrafficManager::PoseOf(const Motion& m, Track& t, glm::vec3& dir) const {
  float rear = m.distance - kHalfBase, front = m.distance + kHalfBase;
  if (!(rear >= 0.0f && rear > t.after && front <= t.end)) {
    // Off the piece it knew: the next one, when both axles are on one straight piece.
    const LaneGraph::Lane& l = graph_->lanes[static_cast<size_t>(m.lane)];
    if (rear < 0.0f || front > t.length || l.points.size() < 2 || l.cumulative.size() != l.points.size())
      return PoseOnPath(*graph_, m.lane, m.distance, m.nextLane, m.previousLane, dir);
    size_t i = graph_->SegmentAt(m.lane, rear);
    if (front > l.cumulative[i]) return PoseOnPath(*graph_, m.lane, m.distance, m.nextLane, m.previousLane, dir);
    // PointAt takes the first piece that ends at or past a distance: this one holds what lies
    // past its start (from the lane's start on, for the first piece).
    t.after = i == 1 ? -1.0f : l.cumulative[i - 1];
    t.start = l.cumulative[i - 1];
    t.end = l.cumulative[i];
    t.a = l.points[i - 1];
    t.b = l.points[i];
    glm::vec3 d = t.b - t.a;
    d.y = 0.0f;
    float len = glm::length(d);
    if (len > 1e-3f)
      t.dir = d / len;
    else
      graph_->PointAt(m.lane, m.distance, &t.dir);
  }
  // As PoseOnPath would have it, without a look at the graph.
  dir = t.dir;
  return t.a + (t.b - t.a) * ((m.distance - t.start) / (t.end - t.start));
}

Footprint TrafficManager::CarAt(int lane, float distance, const Motion& m, const Track& t, float margin) const {
  glm::vec3 dir;
  glm::vec3 p;
  float rear = distance - kHalfBase, front = distance + kHalfBase;
  if (lane == m.lane && t.lane == lane && t.graph == graphVersion_ && rear >= 0.0f && rear > t.after &&
      front <= t.end) {
    // Still on the straight piece the car drives along: as PoseOnPath has it there.
    dir = t.dir;
    p = t.a + (t.b - t.a) * ((distance - t.start) / (t.end - t.start));
  } else {
    p = PoseOnPath(*graph_, lane, distance, m.nextLane, lane == m.lane ? m.previousLane : -1, dir);
  }
  return FootprintAt(p, dir, m.length * 0.5f, m.width * 0.5f + margin);
}

Straight TrafficManager::StraightAhead(const Motion& m, const Track& t, const Footprint& obstacle,
                                       float behind) const {
  Straight line;
  float rear = m.distance - kHalfBase;
  if (t.lane != m.lane || t.graph != graphVersion_ || rear < 0.0f || rear <= t.after || t.end <= t.start) return line;
  line.upTo = t.end - kHalfBase - m.distance;
  if (line.upTo < 0.0f) return line;
  // CarAt's poses there: the middle moves along the piece at a fixed rate, the heading is the
  // piece's.
  float length = t.end - t.start;
  glm::vec2 a(t.a.x, t.a.z), ab(t.b.x - t.a.x, t.b.z - t.a.z);
  line.centre = a + ab * ((m.distance - t.start) / length);
  line.along = ab / length;
  SweepStraight(line, FlatForward(t.dir), m.length * 0.5f, m.width * 0.5f + def_.sideMargin, obstacle, behind);
  return line;
}

float TrafficManager::ClearPath(const Motion& m, const Track& t, const Footprint& obstacle, float limit,
                                float behind) const {
  // Far away, nothing on the path can reach it: the common case costs one distance.
  float reach = limit + m.length + obstacle.halfLength + obstacle.halfWidth;
  if (glm::length(obstacle.centre - glm::vec2(m.position.x, m.position.z)) > reach) return limit;
  // Near but off the path (the other side of the road, a side street): no pose along it can
  // touch the outline when their round bounds cannot meet.
  float carRadius = glm::length(glm::vec2(m.length * 0.5f, m.width * 0.5f + def_.sideMargin));
  float obstacleRadius = glm::length(glm::vec2(obstacle.halfLength, obstacle.halfWidth));
  float apart = carRadius + obstacleRadius;
  const Straight line = StraightAhead(m, t, obstacle, behind);
  // All the way on one straight piece and nowhere in the way: nothing to walk.
  if (line.upTo >= limit && !line.Meets(0.0f, limit)) return limit;
  if (PathDistance(*graph_, m.lane, m.distance, m.nextLane, m.previousLane, obstacle.centre, limit) > apart)
    return limit;
  float clear = 0.0f;
  // What lies behind the car's middle is left behind by driving on, not driven into.
  float gap = 0.0f;  // centre to centre at the last pose tried
  auto blocks = [&](float d) {
    if (d <= line.upTo) {
      gap = glm::length(obstacle.centre - (line.centre + line.along * d));
      return line.Meets(d, d);
    }
    Footprint pose = CarAt(m.lane, m.distance + d, m, t, def_.sideMargin);
    gap = glm::length(obstacle.centre - pose.centre);
    return Overlap(pose, obstacle) && glm::dot(obstacle.centre - pose.centre, pose.forward) > -behind;
  };
  // The middle moves no more than a metre per metre of path, so while the two are far apart the
  // next pose tried may be as far on as their round bounds are apart: none between can touch.
  for (float d = 0.0f, step = kPathStep; d <= limit; d += step) {
    if (blocks(d)) {
      if (d == 0.0f) return 0.0f;
      if (step > kPathStep) return d;  // everything short of here was clear
      // Narrow down where between the last clear pose and this one the outlines meet.
      float hit = d;
      for (int i = 0; i < 5; ++i) {
        float mid = (clear + hit) * 0.5f;
        if (blocks(mid))
          hit = mid;
        else
          clear = mid;
      }
      return clear;
    }
    clear = d;
    step = std::max(kPathStep, gap - apart);
  }
  return limit;
}

}  // namespace traffic
