// TrafficManager: one car's step, as a driver takes it — what is ahead (perceive), how fast to go
// (choose speed), how far it gets along its lanes (advance), and where its body stands (pose).
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Yaw.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficRules.h"

namespace traffic {

using namespace rules;

void TrafficManager::Step(uint32_t car, size_t index, float dt) {
  Motion& m = cars_.motion(car);
  Memory& mem = cars_.memory(car);
  if (mem.track.lane != m.lane || mem.track.graph != graphVersion_) LearnLane(m, mem.track);
  const PathPlace start = m.place();
  glm::vec3 fwd = m.heading;
  glm::vec3 pos = m.position;
  bool posed = m.posedAt == start;
  if (!posed) {
    // Moved from outside the traffic: what it saw from where it was is of no use.
    pos = PoseOf(m, mem.track, fwd);
    mem.glances.playerRound = mem.glances.bodyRound = -1;
  }
  const Sight sight = Perceive(car, index, pos, fwd, dt);
  if (!ChooseSpeed(car, sight, fwd, dt)) return;
  glm::vec3 from = m.position;
  if (!Advance(car, sight.gap - def_.stopGap, dt)) return;
  Pose(car, start, posed, pos, fwd, from, dt);
}

TrafficManager::Sight TrafficManager::Perceive(uint32_t car, size_t index, const glm::vec3& pos,
                                               const glm::vec3& fwd, float dt) {
  const Motion& m = cars_.motion(car);
  Memory& mem = cars_.memory(car);
  Sight sight{def_.lookAhead};
  LookAtSignal(m, mem.track, sight);
  // Whatever stands in the car's path: the cars ahead and the player.
  if (mem.ghosting <= 0.0f && index < neighbours_.size()) LookAtCars(m, index, pos, fwd, sight);
  LookAtPlayer(m, mem, pos, fwd, dt, sight);
  // People and loose bodies, by a ray.
  if (m.speed > 0.5f || sight.gap > def_.stopGap + 1.0f) {
    float reach = std::min(def_.lookAhead, m.speed * m.speed / (2.0f * def_.comfortBraking) + def_.stopGap + 8.0f);
    glm::vec2 fromPlayer(playerPos_.x - pos.x, playerPos_.z - pos.z);
    bool near = playerAlive_ && glm::dot(fromPlayer, fromPlayer) < kBodyRayRange * kBodyRayRange;
    float body = near ? BodyClear(m, mem, fwd, reach, dt) : reach;
    if (body < reach) sight.Consider(body, TrafficBlocker::Body);
  }
  return sight;
}

void TrafficManager::LookAtSignal(const Motion& m, const Track& lane, Sight& sight) const {
  // The light at the end of the lane: stop at red, and at yellow when there is room to stop.
  if (lane.signal < 0 || !network_) return;
  SignalState st = network_->StateOf(lane.signal);
  float toLine = lane.length - m.distance - m.length * 0.5f;
  if (toLine > -0.5f && st != SignalState::Green) {
    bool canStop = m.speed * m.speed / (2.0f * def_.comfortBraking) < toLine + 0.5f;
    // Aim a metre short of the line, so the bumper never crosses it.
    if (st == SignalState::Red || canStop) sight.Consider(toLine - 1.0f + def_.stopGap, TrafficBlocker::Signal);
  }
}

void TrafficManager::LookAtCars(const Motion& m, size_t index, const glm::vec3& pos, const glm::vec3& fwd,
                                Sight& sight) const {
  const glm::vec3 right(fwd.z, 0.0f, -fwd.x);
  const glm::vec2 at(pos.x, pos.z), ahead(fwd.x, fwd.z), side(right.x, right.z);
  for (uint32_t k : neighbours_.Of(index)) {
    const CarView& o = views_[k];
    if (!o.onRoad) continue;
    glm::vec2 d = o.position - at;
    float along = glm::dot(d, ahead);
    if (along <= 0.0f || along > def_.lookAhead + o.length) continue;
    float lateral = std::abs(glm::dot(d, side));
    if (lateral > (m.width + o.width) * 0.5f) continue;
    // Oncoming cars pass in their own lane.
    if (glm::dot(o.heading, ahead) < -0.5f) continue;
    sight.Consider(along - (m.length + o.length) * 0.5f, TrafficBlocker::Car);
  }
}

void TrafficManager::LookAtPlayer(const Motion& m, Memory& mem, const glm::vec3& pos, const glm::vec3& fwd, float dt,
                                  Sight& sight) {
  // The player is looked for along the path the car will drive (bends and junction turns
  // included) by its real outline, so a bus standing across the lane or waiting inside a
  // junction is seen too.
  if (!playerAlive_) return;
  // Far away, nothing on the path can reach the player's outline, nor can the car touch it.
  glm::vec2 toPlayer = playerFoot_.centre - glm::vec2(pos.x, pos.z);
  float playerReach =
      def_.lookAhead + m.length + m.width + 2.0f * def_.contactMargin + playerFoot_.halfLength + playerFoot_.halfWidth;
  if (glm::dot(toPlayer, toPlayer) > playerReach * playerReach) return;
  Footprint here;
  here.centre = glm::vec2(pos.x, pos.z);
  here.halfLength = m.length * 0.5f + def_.contactMargin;
  here.halfWidth = m.width * 0.5f + def_.contactMargin;
  glm::vec2 rel = playerFoot_.centre - here.centre;
  // Outlines whose round bounds do not meet do not touch.
  float bounds = glm::length(glm::vec2(here.halfLength, here.halfWidth)) +
                 glm::length(glm::vec2(playerFoot_.halfLength, playerFoot_.halfWidth));
  if (glm::dot(rel, rel) <= bounds * bounds) {
    here.forward = FlatForward(fwd);
    // Touching with its back half does no harm: driving on moves away from the bus, and
    // standing still there would leave the two waiting for each other.
    sight.touching = Overlap(here, playerFoot_) && glm::dot(rel, here.forward) > 0.0f;
  }
  // The player matters only if nearer than what the car already stops for, and — for a car
  // driving on that no contact holds — nearer than the gap that still allows the lane's speed.
  const float limit = mem.track.limit;
  float matters = std::min(sight.gap, def_.lookAhead);
  bool steady = m.speed >= 0.5f && limit >= 3.0f && !sight.touching && mem.contactHold <= 0.0f &&
                mem.contactRadius <= 0.0f;
  if (steady) matters = std::min(matters, def_.stopGap + limit * limit / (2.0f * def_.comfortBraking) + 0.01f);
  float clear = PlayerClear(m, mem, matters, dt);
  if (clear < def_.lookAhead) sight.Consider(clear, TrafficBlocker::Player);
}

bool TrafficManager::ChooseSpeed(uint32_t car, const Sight& sight, const glm::vec3& fwd, float dt) {
  Motion& m = cars_.motion(car);
  Memory& mem = cars_.memory(car);
  const float limit = mem.track.limit;
  float room = sight.gap - def_.stopGap;
  // The speed that still stops in the room left, unless the lane's limit is lower anyway.
  float reachable = 2.0f * def_.comfortBraking * room;
  float target = room <= 0.0f ? 0.0f : reachable >= limit * limit ? limit : std::min(limit, std::sqrt(reachable));
  float before = m.speed;
  if (target > m.speed) m.speed = std::min(target, m.speed + def_.acceleration * dt);
  else m.speed = std::max(target, m.speed - def_.maxBraking * dt);
  if (room <= 0.0f) m.speed = 0.0f;
  mem.blocker = target < limit ? sight.blocker : TrafficBlocker::None;
  // In contact with the player's vehicle the car stands dead still: a kinematic body has no give,
  // and moving it into the bus would launch the bus.
  mem.touchingPlayer = sight.touching;
  if (mem.contactRadius > 0.0f && playerAlive_) {
    glm::vec3 rel = playerPos_ - m.position;
    if (Horizontal(playerPos_, m.position) < mem.contactRadius && glm::dot(rel, fwd) > 0.0f)
      mem.contactHold = std::max(mem.contactHold, 2.0f * dt);
    else
      mem.contactRadius = 0.0f;
  }
  if (mem.contactHold > 0.0f) mem.contactHold -= dt;
  if (sight.touching || mem.contactHold > 0.0f) {
    m.speed = 0.0f;
    mem.blocker = TrafficBlocker::Player;
  }
  Sound(car, m.speed > before + 1e-4f, dt);
  bool jammed = m.speed < 0.05f && mem.blocker == TrafficBlocker::Player &&
                (sight.touching || mem.contactHold > 0.0f || sight.gap < 1.0f);
  mem.jammedWithPlayer = jammed ? mem.jammedWithPlayer + dt : 0.0f;
  if (mem.jammedWithPlayer > def_.jamRetireSeen ||
      (mem.jammedWithPlayer > def_.jamRetireHidden && !InView(m.position))) {
    Retire(car);
    return false;
  }

  // Two cars nosing into each other inside a junction would wait for ever; the one that has
  // waited long enough drives through.
  if (m.speed < 0.1f && sight.blocker == TrafficBlocker::Car) {
    mem.waiting += dt;
    if (mem.waiting > kJamPatience) {
      mem.ghosting = kGhostTime;
      mem.waiting = 0.0f;
    }
  } else {
    mem.waiting = 0.0f;
  }
  if (mem.ghosting > 0.0f) mem.ghosting -= dt;
  return true;
}

bool TrafficManager::Advance(uint32_t car, float room, float dt) {
  Motion& m = cars_.motion(car);
  Memory& mem = cars_.memory(car);
  // Never further than the room left, whatever the speed: a discrete step must not carry the car
  // into what it is stopping for.
  float advance = std::min(m.speed * dt, std::max(0.0f, room));
  m.distance += advance;
  mem.glances.odometer += advance;
  while (m.distance > mem.track.length) {
    if (m.nextLane < 0) {
      // A dead end: the car leaves the street.
      Retire(car);
      return false;
    }
    m.distance -= mem.track.length;
    m.previousLane = m.lane;
    m.lane = m.nextLane;
    m.nextLane = ChooseNext(m.lane);
    LearnLane(m, mem.track);
    // The path ahead now runs into a lane just chosen: the last looks along it no longer hold.
    mem.glances.playerRound = mem.glances.bodyRound = -1;
  }
  return true;
}

void TrafficManager::Pose(uint32_t car, const PathPlace& start, bool posed, const glm::vec3& pos,
                          const glm::vec3& fwd, const glm::vec3& from, float dt) {
  Motion& m = cars_.motion(car);
  const PathPlace place = m.place();
  // Standing where its body already is, there is nothing to move.
  if (place == start && posed) return;
  glm::vec3 dir = fwd;
  glm::vec3 p = place == start ? pos : PoseOf(m, cars_.memory(car).track, dir);
  m.position = p;
  m.heading = dir;
  m.posedAt = place;
  // A move is pushed through the body as a velocity; a jump (lanes that do not quite meet) is
  // put there at once instead, so it never strikes whatever stands near.
  glm::vec3 moved = p - from;
  float step = m.speed * dt + 0.3f;
  bool jump = glm::dot(moved, moved) > step * step;
  const TrafficCars::Parts& parts = cars_.parts(car);
  physics::Rigidbody* rb = parts.body.get();
  if (rb && rb->enabled() && !jump) {
    rb->MovePosition(p);
    if (!posed || dir != fwd) rb->MoveRotation(engine::YawToward(dir));
  } else if (TrafficVehicle* v = parts.handle.get()) {
    v->transform().SetPositionAndRotation(p, engine::YawToward(dir));
  }
}

void TrafficManager::Sound(uint32_t car, bool accelerating, float dt) {
  const Motion& m = cars_.motion(car);
  Memory& mem = cars_.memory(car);
  const TrafficCars::Parts& parts = cars_.parts(car);
  // Told only what changed: a car cruising or standing says the same every step.
  float kmh = m.speed * 3.6f, throttle = accelerating ? 0.7f : 0.15f;
  if (kmh != mem.track.humKmh || throttle != mem.track.humThrottle) {
    mem.track.humKmh = kmh;
    mem.track.humThrottle = throttle;
    if (engine::EngineSound* hum = parts.engineSound.get()) hum->SetInputs(kmh, throttle, true);
  }
  if (mem.honkTimer > 0.0f) mem.honkTimer -= dt;
  bool stuck = mem.blocker == TrafficBlocker::Player && m.speed < 0.3f;
  mem.stuckBehindPlayer = stuck ? mem.stuckBehindPlayer + dt : 0.0f;
  if (mem.stuckBehindPlayer < def_.honkAfter || mem.honkTimer > 0.0f) return;
  std::uniform_real_distribution<float> wait(def_.honkIntervalMin,
                                             std::max(def_.honkIntervalMin, def_.honkIntervalMax));
  mem.honkTimer = wait(rng_);
  ++mem.honks;
  if (engine::AudioSource* horn = parts.horn.get(); horn && horn->clip) horn->PlayOneShot(horn->clip);
}

}  // namespace traffic
