#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/Pool.h"
#include "game/gameplay/FuelStation.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/RouteWaypoints.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/CanvasFinish.h"
#include "game/hud/WindowFuelStation.h"
#include "game/ui/AdsManager.h"
#include "physics/Collision.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficNetwork.h"
#include "traffic/TrafficVehicle.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"
#include "vehicle/VehicleWheel.h"

namespace game {
namespace {

constexpr float kKmh = 3.6f;  // km/h per m/s
// Where along the route people are looked for, and how far from it they may stand.
constexpr float kPassengerWindow = 90.0f;
constexpr float kPassengerOffset = 9.0f;
// A stop counts as reached within this many metres.
constexpr float kStopReach = 1.5f;
// Lights are obeyed only on a lane the minibus is really in.
constexpr float kLaneMatch = 3.0f;
constexpr float kLightRange = 45.0f;
// Where the autopilot looks from (metres ahead of the body's origin) and how far that is from the
// front bumper.
constexpr float kEyeForward = 1.2f;
constexpr float kEyeToBumper = 1.4f;
// How far ahead cars count, how far from the line a car is in the way (besides its own half
// width), and the minibus's half length.
constexpr float kTrafficSight = 35.0f;
constexpr float kPathHalfWidth = 1.2f;
constexpr float kOwnHalfLength = 2.6f;
// Where the minibus's middle stops before a stop line (its front just short of it).
constexpr float kStopLineGap = 2.5f;
// Junctions without lights: the speed to cross at, how far past the line their middle lies, and
// how far and how many seconds off a car across the way still counts.
constexpr float kGiveWaySpeed = 15.0f;
constexpr float kJunctionReach = 8.0f;
constexpr float kCrossLook = 45.0f;
constexpr float kCrossTime = 5.0f;
// How far before a fuel station's zone (along the route) the turn into its forecourt begins.
constexpr float kTurnIn = 10.0f;
// Seconds between looks for adverts on the screen and, until they are there, for the controls.
constexpr float kAdLookInterval = 0.5f;
constexpr float kControlsLookInterval = 1.0f;

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

bool Showing(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

bool Autopilot::Act(float now) {
  if (now < nextAction_) return false;
  nextAction_ = now + def_.reactionTime;
  return true;
}

float Autopilot::StopProfile(float distance) const {
  return std::sqrt(2.0f * def_.plannedBraking * std::max(0.0f, distance)) * kKmh;
}

void Autopilot::CloseAds() {
  // A look round the screen now and then, not a search of the whole world every frame.
  float now = engine::Time::unscaledTime();
  if (now < nextAdLook_) return;
  nextAdLook_ = now + kAdLookInterval;
  if (auto* ads = AdsManager::In(context())) ads->CloseClosableAds();
}

void Autopilot::Start() {
  // Every crash in the log with what was hit: what a maintainer needs when a drive goes wrong.
  crashListener_ = vehicle::VehicleRegistry::playerCollision().AddListener(
      [](vehicle::CarController& car, const physics::Collision& c) {
        glm::vec3 p = car.transform().position();
        engine::Log::Info("autopilot: crashed into " + (c.gameObject ? c.gameObject->name() : std::string("?")) +
                          " (layer " + std::to_string(c.gameObject ? c.gameObject->layer : -1) + ") at " +
                          std::to_string(static_cast<int>(c.relativeSpeed * kKmh)) + " km/h relative, at " +
                          std::to_string(p.x) + ", " + std::to_string(p.z));
      });
}

void Autopilot::OnDestroy() {
  if (crashListener_) vehicle::VehicleRegistry::playerCollision().RemoveListener(crashListener_);
  crashListener_ = 0;
}

void Autopilot::Update() {
  CloseAds();
  GameManager* gm = gameManager();
  if (!gm || gm->State() == GameState::LOADING || engine::Time::timeScale() == 0) return;
  if (gm->State() == GameState::END) {
    AtEnd();
    return;
  }
  endSeen_ = -1;
  if (!Ready()) return;
  Level* level = gm->level();
  if (level && level != level_.get()) StartRoute(*level);
  PlayerCar* car = playerCar();
  if (!car || !car->carController()) return;
  if (AtFuelStation()) return;
  if (!GetGoing(*car)) return;
  phase_ = Phase::Driving;
  DriveOn(*car);
}

bool Autopilot::Ready() {
  float now = engine::Time::unscaledTime();
  if (hands_.found()) return true;
  if (now < nextControlsLook_) return false;
  nextControlsLook_ = now + kControlsLookInterval;
  return hands_.Find();
}

void Autopilot::StartRoute(Level& level) {
  level_ = &level;
  std::vector<glm::vec3> points;
  std::vector<float> hints;
  float limit = 40;
  if (auto* wp = level.GetComponent<RouteWaypoints>()) {
    limit = wp->speedLimit();
    for (const auto& w : wp->waypoints()) {
      points.push_back(w.position);
      hints.push_back(w.speed);
    }
  }
  speedLimit_ = limit;
  if (points.size() < 2) engine::Log::Error("Autopilot: the level has no waypoints to follow");
  route_.SetPoints(points, hints, std::max(10.0f, limit - def_.speedMargin), def_.lateralAccel);
  passengers_.clear();
  for (auto* p : level.gameObject().GetComponentsInChildren<Passenger>(true)) passengers_.emplace_back(p);
  // The level's stations and the map's (a map station a level takes over turns itself off).
  stations_.clear();
  for (auto* st : engine::FindObjectsOfType<FuelStation>()) stations_.emplace_back(st);
  if (!fuelWindow_) fuelWindow_ = engine::FindObjectOfType<WindowFuelStation>();
  trafficManager_ = engine::FindObjectOfType<traffic::TrafficManager>();
  givenUp_.clear();
  if (PlayerCar* car = playerCar()) {
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (auto* w : car->gameObject().GetComponentsInChildren<vehicle::VehicleWheel>(true)) {
      float z = w->transform().localPosition().z;
      if (w->steer()) front += z, ++nf;
      else rear += z, ++nr;
    }
    if (nf && nr) wheelbase_ = std::max(1.5f, front / nf - rear / nr);
  }
}

void Autopilot::AtEnd() {
  phase_ = Phase::Ended;
  float now = engine::Time::unscaledTime();
  if (endSeen_ < 0) endSeen_ = now;
  // A look at the result before the press.
  if (now - endSeen_ < 1.5f || now < nextAction_) return;
  if (auto* finish = engine::FindObjectOfType<CanvasFinish>()) {
    if (PlayerHands::Press(finish->parts().exit.get())) nextAction_ = now + 5.0f;
    return;
  }
  if (auto* failed = engine::FindObjectOfType<CanvasFailed>(); failed && failed->showing()) {
    if (PlayerHands::Press(failed->parts().restart.get())) nextAction_ = now + 5.0f;
  }
}

bool Autopilot::AtFuelStation() {
  WindowFuelStation* w = fuelWindow_.get();
  if (!w || !Showing(w->parts().window)) {
    fuelSeen_ = -1;
    filling_ = false;
    return false;
  }
  hands_.Drive(0, 0, 1);
  float now = engine::Time::time();
  if (fuelSeen_ < 0) {
    fuelSeen_ = now;
    PlayerCar* car = playerCar();
    filling_ = car && car->Fuel() < def_.refuelBelow;
  }
  if (now - fuelSeen_ < 1.0f || !Act(now)) return true;
  if (filling_ && !w->fueling() && w->fuelAdded() <= 0) {
    if (!PlayerHands::Press(w->parts().fill.get())) filling_ = false;
    return true;
  }
  // The pump stops by itself on a full tank (or when the money runs out); give up after a while.
  if (w->fueling() && now - fuelSeen_ < 40.0f) return true;
  if (w->fueling()) PlayerHands::Press(w->parts().stop.get());
  PlayerHands::Press(w->parts().close.get());
  return true;
}

bool Autopilot::GetGoing(PlayerCar& car) {
  float now = engine::Time::time();
  if (!hands_.engineOn()) {
    hands_.Drive(0, 0, 1);
    if (car.Fuel() <= 0 || !Act(now)) return false;
    hands_.PressEngine();
    return false;
  }
  if (hands_.gear() != 1) {
    if (Act(now)) hands_.SetGear(1);
    return false;
  }
  if (hands_.handbrakeOn()) {
    if (Act(now)) hands_.PressHandbrake();
    return false;
  }
  return true;
}

float Autopilot::PassengerSpeed(PlayerCar& car, float doorAlong, float now) {
  float speed = 1e9f;
  const Passenger* stopFor = nullptr;
  float progress = route_.progress();
  for (auto& ref : passengers_) {
    Passenger* p = ref.get();
    if (!p || givenUp_.count(p)) continue;
    Passenger::Status s = p->status();
    if (s == Passenger::Status::RUN) {
      // Someone is walking to the door: stand still until they are in.
      speed = 0;
      stopFor = p;
      continue;
    }
    if ((s != Passenger::Status::IDLE && s != Passenger::Status::WAITSTOP) || !car.SeatAvailable()) continue;
    glm::vec3 at = p->transform().position();  // riders on board move with the bus: not asked
    float along, offset;
    if (!route_.Locate(at, kPassengerWindow, kPassengerOffset, along, offset)) continue;
    float ahead = along - doorAlong;
    if (ahead < -4.0f || along > progress + kPassengerWindow) continue;
    float v = ahead <= kStopReach ? 0.0f : StopProfile(ahead - kStopReach * 0.5f);
    if (v < speed) {
      speed = v;
      stopFor = p;
    }
  }
  // At a stop for too long (someone who cannot reach the door): drive on without them.
  if (stopFor && speed == 0 && car.Speed() < 2.0f) {
    if (waitingFor_ != stopFor) {
      waitingFor_ = stopFor;
      stoppedFor_ = now;
    } else if (now - stoppedFor_ > def_.waitForRider) {
      givenUp_.insert(stopFor);
      waitingFor_ = nullptr;
    }
  } else if (!stopFor) {
    waitingFor_ = nullptr;
  }
  return speed;
}

float Autopilot::DistanceToLane(const traffic::LaneGraph& graph, int lane, const glm::vec3& p, float& s) {
  float best = std::min(1e9f, graph.DistanceTo(lane, p, &s));
  // Past either end is off the lane: the next one takes over.
  if (s <= 0.0f || s >= graph.Length(lane)) return 1e9f;
  return best;
}

float Autopilot::LightSpeed(PlayerCar& car) {
  traffic::TrafficNetwork* net = traffic::TrafficNetwork::Current();
  if (!net) return 1e9f;
  const traffic::LaneGraph& g = net->graph();
  glm::vec3 pos = car.transform().position();
  int lane = lane_;
  float s = 0, d = 1e9f;
  if (lane >= 0 && lane < static_cast<int>(g.lanes.size())) d = DistanceToLane(g, lane, pos, s);
  // The whole graph is searched only when the minibus has left the lane it was on.
  if (d > kLaneMatch && !g.Nearest(pos, lane, s, &d)) return 1e9f;
  lane_ = d <= kLaneMatch ? lane : -1;
  if (d > kLaneMatch) return 1e9f;
  const auto& l = g.lanes[static_cast<size_t>(lane)];
  glm::vec3 dir;
  g.PointAt(lane, s, &dir);
  glm::vec3 flatDir = glm::normalize(Flat(dir) + glm::vec3(1e-6f));
  if (glm::dot(flatDir, Flat(car.transform().forward())) < 0.7f) return 1e9f;
  float remaining = g.Length(lane) - s;
  if (remaining > kLightRange) return 1e9f;
  // A lane that ends in a choice of ways ends at a junction. The route's way out of it tells
  // whether the minibus turns there (and so crosses the oncoming lanes on one side or the other).
  bool junction = l.next.size() >= 2;
  glm::vec3 line = g.PointAt(lane, g.Length(lane));
  glm::vec3 out = Flat(route_.PointAt(route_.progress() + remaining + kJunctionReach * 2.0f) -
                       route_.PointAt(route_.progress() + remaining + kJunctionReach));
  bool turning = glm::length(out) > 0.1f && glm::dot(glm::normalize(out), flatDir) < 0.7f;
  if (l.signal < 0) return junction ? GiveWaySpeed(line, flatDir, remaining, true, turning) : 1e9f;
  traffic::SignalState state = net->StateOf(l.signal);
  // On green, a turn still waits for the oncoming cars it would cross.
  if (state == traffic::SignalState::Green)
    return turning ? GiveWaySpeed(line, flatDir, remaining, false, true) : 1e9f;
  float v = car.Speed() / kKmh;
  // On yellow, a stop that would need hard braking is not tried: drive through.
  if (state != traffic::SignalState::Red && v * v / (2.0f * def_.plannedBraking * 1.6f) > remaining - 2.0f) return 1e9f;
  // Never over the line on red, however close the stop came to it.
  return remaining <= kStopLineGap ? 0.0f : StopProfile(remaining - kStopLineGap);
}

float Autopilot::GiveWaySpeed(const glm::vec3& line, const glm::vec3& dir, float remaining, bool across,
                               bool oncoming) {
  // Up to the junction slowly, as a driver who looks both ways.
  float vj = kGiveWaySpeed / kKmh;
  float speed = std::sqrt(vj * vj + 2.0f * def_.plannedBraking * std::max(0.0f, remaining - kStopLineGap)) * kKmh;
  // Once at the line the minibus goes on: stopping inside the junction would only block it. After
  // waiting long enough for cars that wait for it in turn, it goes anyway.
  float now = engine::Time::time();
  if (remaining <= kStopLineGap * 0.5f || !trafficManager_ || now < pushOnUntil_) return speed;
  glm::vec3 middle = line + dir * kJunctionReach;
  for (traffic::TrafficVehicle* v : trafficManager_->activeVehicles()) {
    if (!v || v->speed() < 1.0f) continue;
    glm::vec3 heading = glm::normalize(Flat(v->heading()) + glm::vec3(1e-6f));
    // Only cars across the minibus's way (or coming the other way, when it turns), heading into
    // the junction, there within a few seconds.
    float facing = glm::dot(heading, dir);
    bool isAcross = std::fabs(facing) <= 0.7f, isOncoming = facing < -0.7f;
    if (!(across && isAcross) && !(oncoming && isOncoming)) continue;
    glm::vec3 to = Flat(middle - v->position());
    float d = glm::length(to);
    if (d > kCrossLook || glm::dot(to, heading) <= 0.0f) continue;
    if (d / v->speed() >= kCrossTime) continue;
    if (giveWaySince_ < 0) giveWaySince_ = now;
    if (now - giveWaySince_ > def_.trafficPatience) {
      pushOnUntil_ = now + 4.0f;
      giveWaySince_ = -1;
      return speed;
    }
    return remaining <= kStopLineGap ? 0.0f : StopProfile(remaining - kStopLineGap);
  }
  giveWaySince_ = -1;
  return speed;
}

float Autopilot::TrafficGap(PlayerCar& car, float now) {
  constexpr float kLookInterval = 0.1f;  // s
  float progress = route_.progress();
  if (trafficLookAt_ < 0 || now - trafficLookAt_ >= kLookInterval || now < trafficLookAt_) {
    trafficGapSeen_ = NearestTraffic(car);
    trafficLookAt_ = now;
    trafficLookProgress_ = progress;
    return trafficGapSeen_;
  }
  if (trafficGapSeen_ > 1e8f) return trafficGapSeen_;
  return trafficGapSeen_ - std::max(0.0f, progress - trafficLookProgress_);
}

float Autopilot::NearestTraffic(PlayerCar& car) {
  float nearest = 1e9f;
  // The cars on the way ahead: those standing on the route's line within sight, bumper to bumper.
  float progress = route_.progress();
  if (trafficManager_) {
    // A car's way along the line from the minibus is at least their distance apart less both
    // their distances from the line: cars farther than that from the sight are passed over.
    const glm::vec3 here = Flat(car.transform().position());
    const float ownOffset = glm::distance(here, Flat(route_.PointAt(progress)));
    for (traffic::TrafficVehicle* v : trafficManager_->activeVehicles()) {
      if (!v) continue;
      const float reach = kTrafficSight + kOwnHalfLength + v->length() * 0.5f + kPathHalfWidth + v->width() * 0.5f + ownOffset;
      glm::vec3 d = Flat(v->position()) - here;
      if (glm::dot(d, d) > reach * reach) continue;
      float along, offset;
      if (!route_.Locate(v->position(), kTrafficSight, kPathHalfWidth + v->width() * 0.5f, along, offset)) continue;
      float gap = along - progress - kOwnHalfLength - v->length() * 0.5f;
      if (along > progress && gap < kTrafficSight) nearest = std::min(nearest, gap);
    }
  }
  // And whatever else of the traffic stands straight ahead, seen through the windscreen.
  glm::vec3 fwd = glm::normalize(Flat(car.transform().forward()) + glm::vec3(1e-6f));
  glm::vec3 origin = car.transform().position() + fwd * kEyeForward + glm::vec3(0, 0.9f, 0);
  physics::RaycastHit hit;
  if (physics::Physics::Raycast(origin, fwd, kTrafficSight, 1 << physics::LayerMask::Traffic, hit))
    nearest = std::min(nearest, hit.distance - kEyeToBumper);
  return nearest;
}

float Autopilot::TrafficSpeed(PlayerCar& car, float now) {
  if (now < pushOnUntil_) return 1e9f;
  float nearest = TrafficGap(car, now);
  if (nearest > 1e8f) {
    blockedSince_ = -1;
    return 1e9f;
  }
  float speed = nearest <= def_.followGap ? 0.0f : StopProfile(nearest - def_.followGap);
  if (speed == 0 && car.Speed() < 1.0f) {
    if (blockedSince_ < 0) blockedSince_ = now;
    if (now - blockedSince_ > def_.trafficPatience) {
      // A car that does not move, most likely waiting for the minibus in its own way: sound the
      // horn and back off to let it by; after that has not helped twice, edge past it.
      hands_.PressHorn();
      if (trafficBackOffs_ < 2) {
        ++trafficBackOffs_;
        engine::Log::Info("autopilot: blocked by a car, backing off to let it by");
        // A couple of metres, gently: enough to clear the other car's way, not to reverse off.
        reverseUntil_ = now + 1.5f;
        gentleReverse_ = true;
      } else {
        pushOnUntil_ = now + 4.0f;
      }
      blockedSince_ = -1;
    }
  } else {
    blockedSince_ = -1;
  }
  return speed;
}

bool Autopilot::Unstick(PlayerCar& car, float steer, float target, float now) {
  if (now < reverseUntil_) {
    if (hands_.gear() != -1) hands_.SetGear(-1);
    // The first tries back off straight the other way; later ones with the wheel on full lock,
    // turning a different way each time, to work free of a corner.
    float wheel = backOffs_ <= 1 ? -steer : (backOffs_ % 2 == 0 ? 1.0f : -1.0f);
    hands_.Drive(wheel, gentleReverse_ ? 0.35f : 0.7f, 0);
    return true;
  }
  if (reverseUntil_ > 0) {
    // Backed off: into D again before driving on.
    if (hands_.gear() != 1) {
      hands_.Drive(0, 0, 1);
      if (car.Speed() < 1.0f) hands_.SetGear(1);
      return true;
    }
    reverseUntil_ = 0;
    stuckSince_ = -1;
    gentleReverse_ = false;
  }
  bool pushing = target > 5.0f && car.inputs().throttleInput > 0.5f && car.Speed() < 1.0f;
  if (!pushing) {
    stuckSince_ = -1;
    // Well on the way again: the next time it sticks counts as a first time.
    if (car.Speed() > 10.0f) backOffs_ = trafficBackOffs_ = 0;
    return false;
  }
  if (stuckSince_ < 0) stuckSince_ = now;
  if (now - stuckSince_ < def_.stuckTime) return false;
  // Full throttle and not moving: something is in the way. Back off a few metres, as a driver would.
  ++backOffs_;
  engine::Log::Info("autopilot: stuck, backing off (" + std::to_string(backOffs_) + ")");
  reverseUntil_ = now + std::min(2.5f + 1.0f * static_cast<float>(backOffs_ - 1), 6.0f);
  gentleReverse_ = false;
  hands_.Drive(0, 0, 1);
  return true;
}

const FuelStation* Autopilot::StationAhead(PlayerCar& car, float progress) {
  if (car.Fuel() >= def_.refuelBelow) return nullptr;
  const FuelStation* best = nullptr;
  float bestAlong = 1e9f;
  for (const auto& ref : stations_) {
    const FuelStation* station = ref.get();
    if (!station || !station->isActiveAndEnabled()) continue;
    float along, offset;
    if (!route_.Locate(station->transform().position(), 80.0f, 20.0f, along, offset)) continue;
    if (along < progress - 6.0f || along > progress + 80.0f || along >= bestAlong) continue;
    best = station;
    bestAlong = along;
  }
  return best;
}

float Autopilot::SteerTo(PlayerCar& car, const glm::vec3& aim) const {
  const vehicle::CarController& c = *car.carController();
  glm::vec3 local = glm::inverse(car.transform().rotation()) * (aim - car.transform().position());
  float alpha = std::atan2(local.x, local.z);
  float dist = std::max(1.0f, glm::length(glm::vec2(local.x, local.z)));
  // The wheel angle of the arc through the aim point (+ turns right).
  float wheelAngle = glm::degrees(std::atan(2.0f * wheelbase_ * std::sin(alpha) / dist));
  // The controller gives less lock at speed; ask for the share of what it gives now.
  float speedShare = std::min(1.0f, car.Speed() / std::max(1.0f, c.tuning().topSpeed));
  float maxAngle = c.tuning().maxSteerAngle * (1.0f - (1.0f - c.tuning().highSpeedSteerFactor) * speedShare);
  return std::clamp(wheelAngle / std::max(1.0f, maxAngle), -1.0f, 1.0f);
}

void Autopilot::DriveOn(PlayerCar& car) {
  float now = engine::Time::time();
  glm::vec3 pos = car.transform().position();
  float v = car.Speed();
  float vms = v / kKmh;
  float progress = route_.Update(pos);

  // Steering: aim at a point ahead on the line, turning on the arc that reaches it.
  float lookAhead = std::clamp(3.0f + 0.55f * vms, def_.lookAheadMin, def_.lookAheadMax);
  glm::vec3 aim = route_.PointAt(progress + lookAhead);
  float steer = SteerTo(car, aim);

  // Speed: the slowest of what the road, the corners, the people, the lights and the cars allow.
  float target = std::max(10.0f, speedLimit_ - def_.speedMargin);
  for (const auto& corner : route_.corners()) {
    float d = corner.at - progress;
    if (d < -3.0f || d > 150.0f) continue;
    float vc = corner.speed / kKmh;
    target = std::min(target, std::sqrt(vc * vc + 2.0f * def_.plannedBraking * std::max(0.0f, d)) * kKmh);
  }
  // The line ends past the finish; keep rolling to it.
  float toEnd = route_.length() - progress;
  target = std::min(target, std::max(8.0f, StopProfile(toEnd)));
  if (toEnd < 1.0f) target = 0;

  float doorAlong = progress;
  if (car.Door()) {
    float along, offset;
    if (route_.Locate(car.Door()->transform().position(), 20.0f, 20.0f, along, offset)) doorAlong = along;
  }
  target = std::min(target, PassengerSpeed(car, doorAlong, now));
  // Riders who asked to get off leave only while the minibus stands.
  for (const auto& p : car.passengers())
    if (p && p->status() == Passenger::Status::WAITSTOPEXIT) target = 0;
  target = std::min(target, LightSpeed(car));
  if (const FuelStation* station = StationAhead(car, progress)) {
    // Into the forecourt, slowly, turning in only once beside its opening (the kerb runs on
    // up to a few metres before the zone), aiming a little past the middle of the zone.
    glm::vec3 at = station->transform().position();
    float along, offset;
    if (route_.Locate(at, 60.0f, 20.0f, along, offset)) {
      float d = along - progress;
      target = std::min(target, std::max(12.0f, StopProfile(d - 10.0f)));
      if (d < kTurnIn) {
        glm::vec3 roadDir = route_.PointAt(along + 1.0f) - route_.PointAt(along);
        aim = at + (glm::length(roadDir) > 0.1f ? glm::normalize(roadDir) * 3.0f : glm::vec3(0.0f));
        steer = SteerTo(car, aim);
      }
    }
  }
  target = std::min(target, TrafficSpeed(car, now));
  targetSpeed_ = target;

  if (Unstick(car, steer, target, now)) return;
  float gas = 0, brake = 0;
  float err = target - v;
  if (target <= 0.1f) {
    brake = v < 3.0f ? 1.0f : std::clamp(0.3f + v * 0.03f, 0.0f, 1.0f);
  } else if (err > 0) {
    gas = std::clamp(0.3f + 0.08f * err, 0.0f, 1.0f);
  } else if (err < -2.0f) {
    brake = std::clamp(-err * 0.05f, 0.05f, 1.0f);
  }
  hands_.Drive(steer, gas, brake);
  if (now >= nextReport_) {
    nextReport_ = now + 10.0f;
    engine::Log::Info("autopilot: " + std::to_string(static_cast<int>(progress)) + "/" +
                      std::to_string(static_cast<int>(route_.length())) + " m, " + std::to_string(static_cast<int>(v)) +
                      " km/h (aim " + std::to_string(static_cast<int>(std::min(target, 999.0f))) + "), riders " +
                      std::to_string(car.PassengerCount()) + ", fuel " + std::to_string(car.Fuel()) + ", at " +
                      std::to_string(pos.x) + "," + std::to_string(pos.z));
  }
}

}  // namespace game

