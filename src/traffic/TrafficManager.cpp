#include "traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Yaw.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficCarFactory.h"

namespace traffic {
namespace {

constexpr float kSlotSpacing = 12.0f;
constexpr float kJamPatience = 6.0f;  // s behind a crossing car before it drives through
constexpr float kGhostTime = 2.5f;    // s it then ignores other cars
constexpr float kConnectorSpeed = 22.0f;  // km/h through junction turns

float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// m between the poses tried along a car's path: shorter than any car, so the outlines tried
// overlap one another and nothing fits between them; the first hit is then narrowed down.
constexpr float kPathStep = 2.0f;
// m from a car's middle to each axle point its heading is taken between.
constexpr float kHalfBase = 1.4f;
constexpr float kBodyRayRange = 100.0f;   // m from the player within which cars look for bodies
constexpr float kBodyRayHeight = 0.7f;    // m above the road

// What does not need a fresh look every step is looked at as a driver glances: every
// kGlanceSteps steps (10 times a second at 60 steps), with bounds on what can change in between.
constexpr int kGlanceSteps = 6;
// m any point of the player's outline may move before every car looks for it again.
constexpr float kPlayerDrift = 1.0f;
// m by which ClearPath may stop short of where the outlines really meet (its last halving of a
// path step) — a look from a glance is trusted only with this much to spare.
constexpr float kPathTolerance = 0.1f;

// Whether two outlines seen from above overlap (separating axes of both rectangles).
template <class F>
bool Overlap(const F& a, const F& b) {
  glm::vec2 d = b.centre - a.centre;
  const F* boxes[2] = {&a, &b};
  for (const F* box : boxes) {
    glm::vec2 axes[2] = {box->forward, {box->forward.y, -box->forward.x}};
    for (const glm::vec2& axis : axes) {
      auto reach = [&axis](const F& f) {
        glm::vec2 side(f.forward.y, -f.forward.x);
        return f.halfLength * std::abs(glm::dot(f.forward, axis)) + f.halfWidth * std::abs(glm::dot(side, axis));
      };
      if (std::abs(glm::dot(d, axis)) > reach(a) + reach(b)) return false;
    }
  }
  return true;
}


}  // namespace

void TrafficManager::Init(engine::Transform& player, int count) {
  player_ = engine::Ref<engine::GameObject>(player.gameObject());
  count_ = std::max(0, count);
  rng_.seed(seed);
  MeasurePlayer();
  UpdatePlayerFootprint();
  if (!network) network = engine::Ref<TrafficNetwork>(TrafficNetwork::Current());
  graph_ = network ? &network->graph() : nullptr;
  for (auto& v : active_)
    if (v) Retire(*v);
  active_.clear();
  BuildSlots();
  if (!graph_ || slots_.empty()) {
    engine::Log::Warning("TrafficManager: no lane network, the streets stay empty");
    return;
  }
  // The first fill may come nearer; later ones top up a few per check.
  FillUp(true, count_ * 40);
}

void TrafficManager::BuildSlots() {
  slots_.clear();
  if (!graph_) return;
  for (size_t i = 0; i < graph_->lanes.size(); ++i) {
    const auto& lane = graph_->lanes[i];
    if (!lane.spawnable || lane.points.size() < 2) continue;
    float len = graph_->Length(static_cast<int>(i));
    for (float s = 4.0f; s < len - 4.0f; s += kSlotSpacing)
      slots_.push_back({static_cast<int>(i), s, graph_->PointAt(static_cast<int>(i), s)});
  }
}

bool TrafficManager::InView(const glm::vec3& p) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  glm::vec4 clip = cam->viewProjectionMatrix() * glm::vec4(p + glm::vec3(0, 1, 0), 1.0f);
  if (clip.w <= 0.1f) return false;
  if (clip.w > cam->farClipPlane) return false;
  // A margin, so a car does not pop in at the edge of the screen.
  return std::abs(clip.x / clip.w) < 1.2f && std::abs(clip.y / clip.w) < 1.2f;
}

void TrafficManager::FillUp(bool initialFill, int maxTries) {
  if (slots_.empty() || !player_ || static_cast<int>(active_.size()) >= count_) return;
  // Only slots in the ring around the player are worth trying; a scan of every slot twice a
  // second costs far less than guessing on a big map.
  glm::vec3 playerPos = player_->transform().position();
  float minDistance = initialFill ? spawnMinDistance * 0.6f : spawnMinDistance;
  candidates_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) {
    float d = Horizontal(slots_[i].position, playerPos);
    if (d >= minDistance && d <= spawnMaxDistance) candidates_.push_back(i);
  }
  if (candidates_.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, candidates_.size() - 1);
  for (int tries = 0; tries < maxTries && static_cast<int>(active_.size()) < count_; ++tries) {
    const Slot& slot = slots_[candidates_[pick(rng_)]];
    if (InView(slot.position)) continue;
    bool free = true;
    for (const auto& other : active_)
      if (other && Horizontal(other->position, slot.position) < spawnGap) {
        free = false;
        break;
      }
    if (!free || !SpotFree(slot.lane, slot.distance, 5.0f, 2.0f)) continue;
    TrafficVehicle& v = Acquire();
    Place(v, slot.lane, slot.distance);
    active_.push_back(engine::Ref<TrafficVehicle>(v));
  }
}

TrafficVehicle* TrafficManager::AddVehicle(int lane, float distance) {
  if (!network) network = engine::Ref<TrafficNetwork>(TrafficNetwork::Current());
  if (!network) return nullptr;
  if (graph_ != &network->graph()) {
    graph_ = &network->graph();
    BuildSlots();
    for (auto& v : active_)
      if (v) v->track = {};
  }
  if (lane < 0 || lane >= static_cast<int>(graph_->lanes.size())) return nullptr;
  if (player_) UpdatePlayerFootprint();
  // The size is not known before the car is made; a large car's outline keeps the check safe.
  if (!SpotFree(lane, distance, 5.2f, 2.0f)) {
    engine::Log::Warning("TrafficManager: no room for a car there; it is not added");
    return nullptr;
  }
  TrafficVehicle& v = Acquire();
  Place(v, lane, distance);
  active_.push_back(engine::Ref<TrafficVehicle>(v));
  return &v;
}

bool TrafficManager::NetworkAlive() {
  // The network lives in the map scene; once that is gone its graph is too.
  if (!network) graph_ = nullptr;
  return graph_ != nullptr;
}

TrafficVehicle& TrafficManager::Acquire() {
  while (!pool_.empty()) {
    engine::Ref<TrafficVehicle> v = pool_.back();
    pool_.pop_back();
    if (v) {
      v->gameObject().SetActive(true);
      return *v;
    }
  }
  engine::Prefab prefab;
  if (!vehicleTypes.empty()) {
    prefab = vehicleTypes[static_cast<size_t>(typeCursor_) % vehicleTypes.size()];
  } else {
    std::uniform_int_distribution<int> paint(0, TrafficCarFactory::kPaints - 1);
    prefab = TrafficCarFactory::Prefab(typeCursor_ % TrafficCarFactory::kTypes, paint(rng_));
  }
  ++typeCursor_;
  engine::GameObject& go = engine::Instantiate(prefab, nullptr);
  TrafficVehicle* v = go.GetComponent<TrafficVehicle>();
  if (!v) {
    // A custom prefab without the marker still drives; it gets one with a typical size.
    v = &go.AddComponent<TrafficVehicle>();
  }
  if (auto* rb = go.GetComponent<engine::Rigidbody>()) {
    rb->SetKinematic(true);
    v->body = engine::Ref<engine::Rigidbody>(rb);
  }
  if (!v->engineSound) {
    if (auto* hum = go.GetComponent<engine::EngineSound>()) v->engineSound = engine::Ref<engine::EngineSound>(hum);
  }
  return *v;
}

void TrafficManager::Place(TrafficVehicle& v, int lane, float distance) {
  v.lane = lane;
  v.previousLane = -1;
  v.distance = distance;
  v.nextLane = ChooseNext(lane);
  glm::vec3 dir;
  glm::vec3 p = PoseOnPath(lane, distance, v.nextLane, -1, dir);
  v.speed = graph_->lanes[static_cast<size_t>(lane)].speedLimit / 3.6f * 0.7f;
  v.waiting = 0.0f;
  v.ghosting = 0.0f;
  v.blocker = TrafficVehicle::Blocker::None;
  v.touchingPlayer = false;
  v.contactHold = 0.0f;
  v.contactRadius = 0.0f;
  v.stuckBehindPlayer = 0.0f;
  v.jammedWithPlayer = 0.0f;
  v.honkTimer = 0.0f;
  v.honks = 0;
  v.glances = {};
  v.track = {};
  // A car put down anywhere may stand in the way of any other: every car looks round again.
  neighbourSteps_ = kGlanceSteps;
  v.position = p;
  v.heading = dir;
  v.posedAt = {v.lane, v.distance, v.nextLane, v.previousLane};
  v.transform().SetPositionAndRotation(p, engine::YawToward(dir));
  ApplyLights(v);
}

void TrafficManager::Retire(TrafficVehicle& v) {
  ++retired_;
  v.lane = -1;
  v.gameObject().SetActive(false);
  pool_.push_back(engine::Ref<TrafficVehicle>(v));
}

int TrafficManager::ChooseNext(int lane) {
  const auto& next = graph_->lanes[static_cast<size_t>(lane)].next;
  if (next.empty()) return -1;
  std::uniform_int_distribution<size_t> pick(0, next.size() - 1);
  return next[pick(rng_)];
}

void TrafficManager::SwitchLights(bool on) {
  lightsOn_ = on;
  for (auto& v : active_)
    if (v) ApplyLights(*v);
  for (auto& v : pool_)
    if (v) ApplyLights(*v);
}

void TrafficManager::ApplyLights(TrafficVehicle& v) {
  if (v.lamps) v.lamps->SetActive(lightsOn_);
  if (v.headLight) v.headLight->SetActive(lightsOn_);
}

std::vector<TrafficVehicle*> TrafficManager::activeVehicles() const {
  std::vector<TrafficVehicle*> out;
  for (const auto& v : active_)
    if (v) out.push_back(v.get());
  return out;
}

void TrafficManager::Update() {
  if (!NetworkAlive() || !player_) return;
  // Distances change slowly; checking twice a second is plenty.
  spawnTimer_ -= engine::Time::deltaTime();
  if (spawnTimer_ > 0.0f) return;
  spawnTimer_ = 0.5f;
  glm::vec3 playerPos = player_->transform().position();
  for (auto& v : active_)
    if (v && Horizontal(v->position, playerPos) > despawnDistance) Retire(*v);
  active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& v) { return !v || v->lane < 0; }),
                active_.end());
  FillUp(false, 24);
}

void TrafficManager::FixedUpdate() {
  if (!NetworkAlive() || active_.empty()) return;
  float dt = engine::Time::deltaTime();
  graphVersion_ = network->graphVersion();
  UpdatePlayerFootprint();
  GatherCars();
  FindNeighbours(dt);
  if (player_) StartPlayerRound();
  if (++bodySteps_ >= kGlanceSteps) {
    bodySteps_ = 0;
    ++bodyRound_;
  }
  playerAlive_ = static_cast<bool>(player_);
  for (size_t i = 0; i < cars_.size(); ++i) {
    TrafficVehicle& v = *cars_[i];
    if (v.lane < 0) continue;
    Step(v, i, dt);
    views_[i] = ViewOf(v);
  }
  if (retired_ == retiredSeen_) return;
  retiredSeen_ = retired_;
  active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& v) { return !v || v->lane < 0; }),
                active_.end());
}

TrafficManager::CarView TrafficManager::ViewOf(const TrafficVehicle& v) {
  return {glm::vec2(v.position.x, v.position.z), glm::vec2(v.heading.x, v.heading.z), v.length, v.width,
          v.lane >= 0};
}

void TrafficManager::GatherCars() {
  // The same cars as last step, none of them destroyed since: no need to ask each if it lives.
  bool same = TrafficVehicle::destroyedCount() == destroyedSeen_ && active_.size() == cars_.size();
  for (size_t i = 0; same && i < active_.size(); ++i) same = active_[i] == cars_[i] && cars_[i]->lane >= 0;
  if (same) {
    for (size_t i = 0; i < cars_.size(); ++i) views_[i] = ViewOf(*cars_[i]);
    return;
  }
  if (destroyedSeen_ != TrafficVehicle::destroyedCount()) ++retired_;  // sweep the dead out of active_ too
  destroyedSeen_ = TrafficVehicle::destroyedCount();
  cars_.clear();
  views_.clear();
  for (const auto& v : active_) {
    if (v && v->lane >= 0) {
      cars_.push_back(v.get());
      views_.push_back(ViewOf(*v));
    }
  }
}

void TrafficManager::FindNeighbours(float dt) {
  if (cars_ == carsBefore_ && ++neighbourSteps_ < kGlanceSteps) return;
  neighbourSteps_ = 0;
  carsBefore_ = cars_;
  float fastest = 0.0f, longest = 0.0f, widest = 0.0f;
  for (const TrafficVehicle* c : cars_) fastest = std::max(fastest, c->speed);
  for (const CarView& c : views_) {
    longest = std::max(longest, c.length);
    widest = std::max(widest, c.width);
  }
  // A car looks at others up to lookAhead plus their length ahead and half their widths aside;
  // until the next round two cars close in by at most both their top speeds then (plus a jump
  // where two lanes do not quite meet).
  float round = static_cast<float>(kGlanceSteps) * dt;
  float reach = lookAhead + longest + widest + 2.0f * (fastest + acceleration * round) * round + 2.0f;
  float reach2 = reach * reach;
  pairs_.clear();
  for (size_t i = 0; i < views_.size(); ++i) {
    glm::vec2 a = views_[i].position;
    for (size_t j = i + 1; j < views_.size(); ++j) {
      glm::vec2 d = views_[j].position - a;
      if (glm::dot(d, d) <= reach2) pairs_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
    }
  }
  // One list for all cars, each car's part from nearStart_[i] to nearStart_[i + 1].
  nearStart_.assign(cars_.size() + 1, 0);
  for (const auto& [i, j] : pairs_) {
    ++nearStart_[i + 1];
    ++nearStart_[j + 1];
  }
  for (size_t i = 1; i < nearStart_.size(); ++i) nearStart_[i] += nearStart_[i - 1];
  near_.resize(pairs_.size() * 2);
  fill_.assign(nearStart_.begin(), nearStart_.end() - 1);
  for (const auto& [i, j] : pairs_) {
    near_[fill_[i]++] = j;
    near_[fill_[j]++] = i;
  }
}

void TrafficManager::StartPlayerRound() {
  const Footprint& f = playerFoot_;
  const Footprint& r = playerAtRound_;
  // A point of the outline moves no more than its middle does plus its radius times the chord
  // its heading turned through.
  float radius = glm::length(glm::vec2(f.halfLength, f.halfWidth));
  float drift = glm::length(f.centre - r.centre) + radius * glm::length(f.forward - r.forward);
  bool resized = f.halfLength != r.halfLength || f.halfWidth != r.halfWidth;
  if (++playerSteps_ < kGlanceSteps && drift <= kPlayerDrift && !resized) return;
  playerSteps_ = 0;
  ++playerRound_;
  playerAtRound_ = f;
}

float TrafficManager::PlayerClear(TrafficVehicle& v, float matters, float dt) {
  // The car glances along its path for the outline of the round's start grown by all the
  // player may move in the round, a little further than it can drive meanwhile. Until then no
  // part of the player can be nearer on the path than that, less the way driven since.
  TrafficVehicle::Glances& g = v.glances;
  float driven = g.odometer - g.playerFrom;
  if (g.playerRound != playerRound_ || driven > g.playerSlack) {
    float round = static_cast<float>(kGlanceSteps) * dt;
    g.playerRound = playerRound_;
    g.playerFrom = g.odometer;
    g.playerSlack = (v.speed + acceleration * round) * round + 0.5f;
    Footprint grown = playerAtRound_;
    grown.halfLength += kPlayerDrift;
    grown.halfWidth += kPlayerDrift;
    g.playerClear = ClearPath(v, grown, lookAhead + g.playerSlack + kPathTolerance, kPlayerDrift);
    driven = 0.0f;
  }
  // A full look is only taken when it could come out nearer than `matters`.
  if (g.playerClear - driven - kPathTolerance >= matters) return lookAhead;
  return ClearPath(v, playerFoot_, lookAhead);
}

float TrafficManager::BodyClear(TrafficVehicle& v, const glm::vec3& fwd, float reach, float dt) {
  // People and loose bodies are glanced at once a round, with a ray long enough for the fastest
  // the car may go until the next; in between the body is taken to be where the ray met it.
  TrafficVehicle::Glances& g = v.glances;
  float driven = g.odometer - g.bodyFrom;
  if (g.bodyRound != bodyRound_ || driven > g.bodySlack) {
    float round = static_cast<float>(kGlanceSteps) * dt;
    float top = v.speed + acceleration * round;
    g.bodyRound = bodyRound_;
    g.bodyFrom = g.odometer;
    g.bodySlack = top * round + 0.5f;
    float longest = std::min(lookAhead, top * top / (2.0f * comfortBraking) + stopGap + 8.0f) + g.bodySlack;
    g.bodyHit = BodyAhead(v, fwd, longest);
    driven = 0.0f;
  }
  return std::min(reach, g.bodyHit - driven);
}

void TrafficManager::LearnLane(TrafficVehicle& v) const {
  const auto& lane = graph_->lanes[static_cast<size_t>(v.lane)];
  TrafficVehicle::Track& t = v.track;
  t.lane = v.lane;
  t.graph = graphVersion_;
  t.length = graph_->Length(v.lane);
  t.limit = lane.speedLimit / 3.6f;
  if (!lane.spawnable) t.limit = std::min(t.limit, kConnectorSpeed / 3.6f);
  t.signal = lane.signal;
  t.end = -1.0f;
}

glm::vec3 TrafficManager::PoseOf(TrafficVehicle& v, glm::vec3& dir) const {
  TrafficVehicle::Track& t = v.track;
  float rear = v.distance - kHalfBase, front = v.distance + kHalfBase;
  if (!(rear >= 0.0f && rear > t.after && front <= t.end)) {
    // Off the piece it knew: the next one, when both axles are on one straight piece.
    const LaneGraph::Lane& l = graph_->lanes[static_cast<size_t>(v.lane)];
    if (rear < 0.0f || front > t.length || l.points.size() < 2 || l.cumulative.size() != l.points.size())
      return PoseOnPath(v.lane, v.distance, v.nextLane, v.previousLane, dir);
    size_t i = graph_->SegmentAt(v.lane, rear);
    if (front > l.cumulative[i]) return PoseOnPath(v.lane, v.distance, v.nextLane, v.previousLane, dir);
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
      graph_->PointAt(v.lane, v.distance, &t.dir);
  }
  // As PoseOnPath would have it, without a look at the graph.
  dir = t.dir;
  return t.a + (t.b - t.a) * ((v.distance - t.start) / (t.end - t.start));
}

void TrafficManager::Step(TrafficVehicle& v, size_t index, float dt) {
  if (v.track.lane != v.lane || v.track.graph != graphVersion_) LearnLane(v);
  const TrafficVehicle::Track& lane = v.track;
  const TrafficVehicle::PathPlace start{v.lane, v.distance, v.nextLane, v.previousLane};
  glm::vec3 fwd = v.heading;
  glm::vec3 pos = v.position;
  bool posed = v.posedAt == start;
  if (!posed) {
    // Moved from outside the traffic: what it saw from where it was is of no use.
    pos = PoseOf(v, fwd);
    v.glances.playerRound = v.glances.bodyRound = -1;
  }
  glm::vec3 right(fwd.z, 0.0f, -fwd.x);
  float laneLength = lane.length;

  float gap = lookAhead;
  TrafficVehicle::Blocker blocker = TrafficVehicle::Blocker::None;
  auto consider = [&](float g, TrafficVehicle::Blocker why) {
    if (g < gap) {
      gap = g;
      blocker = why;
    }
  };

  // The light at the end of the lane: stop at red, and at yellow when there is room to stop.
  if (lane.signal >= 0 && network) {
    SignalState st = network->StateOf(lane.signal);
    float toLine = laneLength - v.distance - v.length * 0.5f;
    if (toLine > -0.5f && st != SignalState::Green) {
      bool canStop = v.speed * v.speed / (2.0f * comfortBraking) < toLine + 0.5f;
      // Aim a metre short of the line, so the bumper never crosses it.
      if (st == SignalState::Red || canStop) consider(toLine - 1.0f + stopGap, TrafficVehicle::Blocker::Signal);
    }
  }

  // Whatever stands in the car's path: the cars ahead and the player.
  if (v.ghosting <= 0.0f && index + 1 < nearStart_.size()) {
    const glm::vec2 at(pos.x, pos.z), ahead(fwd.x, fwd.z), side(right.x, right.z);
    for (uint32_t k = nearStart_[index]; k < nearStart_[index + 1]; ++k) {
      const CarView& o = views_[near_[k]];
      if (!o.onRoad) continue;
      glm::vec2 d = o.position - at;
      float along = glm::dot(d, ahead);
      if (along <= 0.0f || along > lookAhead + o.length) continue;
      float lateral = std::abs(glm::dot(d, side));
      if (lateral > (v.width + o.width) * 0.5f) continue;
      // Oncoming cars pass in their own lane.
      if (glm::dot(o.heading, ahead) < -0.5f) continue;
      consider(along - (v.length + o.length) * 0.5f, TrafficVehicle::Blocker::Car);
    }
  }
  // The player is looked for along the path the car will drive (bends and junction turns
  // included) by its real outline, so a bus standing across the lane or waiting inside a
  // junction is seen too.
  bool touching = false;
  float limit = lane.limit;
  // Far away, nothing on the path can reach the player's outline, nor can the car touch it.
  glm::vec2 toPlayer = playerFoot_.centre - glm::vec2(pos.x, pos.z);
  float playerReach = lookAhead + v.length + v.width + 2.0f * contactMargin + playerFoot_.halfLength +
                      playerFoot_.halfWidth;
  if (playerAlive_ && glm::dot(toPlayer, toPlayer) <= playerReach * playerReach) {
    Footprint here;
    here.centre = glm::vec2(pos.x, pos.z);
    here.halfLength = v.length * 0.5f + contactMargin;
    here.halfWidth = v.width * 0.5f + contactMargin;
    glm::vec2 rel = playerFoot_.centre - here.centre;
    // Outlines whose round bounds do not meet do not touch.
    float bounds = glm::length(glm::vec2(here.halfLength, here.halfWidth)) +
                   glm::length(glm::vec2(playerFoot_.halfLength, playerFoot_.halfWidth));
    if (glm::dot(rel, rel) <= bounds * bounds) {
      glm::vec2 f2(fwd.x, fwd.z);
      here.forward = glm::length(f2) > 1e-4f ? glm::normalize(f2) : glm::vec2(0.0f, 1.0f);
      // Touching with its back half does no harm: driving on moves away from the bus, and
      // standing still there would leave the two waiting for each other.
      touching = Overlap(here, playerFoot_) && glm::dot(rel, here.forward) > 0.0f;
    }
    // The player matters only if nearer than what the car already stops for, and — for a car
    // driving on that no contact holds — nearer than the gap that still allows the lane's speed.
    float matters = std::min(gap, lookAhead);
    bool steady = v.speed >= 0.5f && limit >= 3.0f && !touching && v.contactHold <= 0.0f && v.contactRadius <= 0.0f;
    if (steady) matters = std::min(matters, stopGap + limit * limit / (2.0f * comfortBraking) + 0.01f);
    float clear = PlayerClear(v, matters, dt);
    if (clear < lookAhead) consider(clear, TrafficVehicle::Blocker::Player);
  }
  if (v.speed > 0.5f || gap > stopGap + 1.0f) {
    float reach = std::min(lookAhead, v.speed * v.speed / (2.0f * comfortBraking) + stopGap + 8.0f);
    glm::vec2 fromPlayer(playerPos_.x - pos.x, playerPos_.z - pos.z);
    bool near = playerAlive_ && glm::dot(fromPlayer, fromPlayer) < kBodyRayRange * kBodyRayRange;
    float body = near ? BodyClear(v, fwd, reach, dt) : reach;
    if (body < reach) consider(body, TrafficVehicle::Blocker::Body);
  }

  float room = gap - stopGap;
  // The speed that still stops in the room left, unless the lane's limit is lower anyway.
  float reachable = 2.0f * comfortBraking * room;
  float target = room <= 0.0f ? 0.0f : reachable >= limit * limit ? limit : std::min(limit, std::sqrt(reachable));
  float before = v.speed;
  if (target > v.speed)
    v.speed = std::min(target, v.speed + acceleration * dt);
  else
    v.speed = std::max(target, v.speed - maxBraking * dt);
  if (room <= 0.0f) v.speed = 0.0f;
  v.blocker = target < limit ? blocker : TrafficVehicle::Blocker::None;
  // In contact with the player's vehicle the car stands dead still: a kinematic body has no give,
  // and moving it into the bus would launch the bus.
  v.touchingPlayer = touching;
  if (v.contactRadius > 0.0f && playerAlive_) {
    glm::vec3 rel = playerPos_ - v.position;
    if (Horizontal(playerPos_, v.position) < v.contactRadius && glm::dot(rel, fwd) > 0.0f)
      v.contactHold = std::max(v.contactHold, 2.0f * dt);
    else
      v.contactRadius = 0.0f;
  }
  if (v.contactHold > 0.0f) v.contactHold -= dt;
  if (touching || v.contactHold > 0.0f) {
    v.speed = 0.0f;
    v.blocker = TrafficVehicle::Blocker::Player;
  }
  Sound(v, v.speed > before + 1e-4f, dt);
  bool jammed = v.speed < 0.05f && v.blocker == TrafficVehicle::Blocker::Player &&
                (touching || v.contactHold > 0.0f || gap < 1.0f);
  v.jammedWithPlayer = jammed ? v.jammedWithPlayer + dt : 0.0f;
  if (v.jammedWithPlayer > jamRetireSeen || (v.jammedWithPlayer > jamRetireHidden && !InView(v.position))) {
    Retire(v);
    return;
  }

  // Two cars nosing into each other inside a junction would wait for ever; the one that has
  // waited long enough drives through.
  if (v.speed < 0.1f && blocker == TrafficVehicle::Blocker::Car) {
    v.waiting += dt;
    if (v.waiting > kJamPatience) {
      v.ghosting = kGhostTime;
      v.waiting = 0.0f;
    }
  } else {
    v.waiting = 0.0f;
  }
  if (v.ghosting > 0.0f) v.ghosting -= dt;

  // Never further than the room left, whatever the speed: a discrete step must not carry the car
  // into what it is stopping for.
  glm::vec3 from = v.position;
  float advance = std::min(v.speed * dt, std::max(0.0f, room));
  v.distance += advance;
  v.glances.odometer += advance;
  while (v.distance > v.track.length) {
    if (v.nextLane < 0) {
      // A dead end: the car leaves the street.
      Retire(v);
      return;
    }
    v.distance -= v.track.length;
    v.previousLane = v.lane;
    v.lane = v.nextLane;
    v.nextLane = ChooseNext(v.lane);
    LearnLane(v);
    // The path ahead now runs into a lane just chosen: the last looks along it no longer hold.
    v.glances.playerRound = v.glances.bodyRound = -1;
  }
  TrafficVehicle::PathPlace place{v.lane, v.distance, v.nextLane, v.previousLane};
  // Standing where its body already is, there is nothing to move.
  if (place == start && posed) return;
  glm::vec3 dir = fwd;
  glm::vec3 p = place == start ? pos : PoseOf(v, dir);
  v.position = p;
  v.heading = dir;
  v.posedAt = place;
  // A move is pushed through the body as a velocity; a jump (lanes that do not quite meet) is
  // put there at once instead, so it never strikes whatever stands near.
  glm::vec3 moved = p - from;
  float step = v.speed * dt + 0.3f;
  bool jump = glm::dot(moved, moved) > step * step;
  engine::Rigidbody* rb = v.body.get();
  if (rb && !jump) {
    rb->MovePosition(p);
    if (!posed || dir != fwd) rb->MoveRotation(engine::YawToward(dir));
  } else {
    v.transform().SetPositionAndRotation(p, engine::YawToward(dir));
  }
}

void TrafficManager::MeasurePlayer() {
  playerOffset_ = glm::vec2(0.0f);
  if (!player_ || !measurePlayer) return;
  auto* box = player_->GetComponent<engine::BoxCollider>();
  if (!box || box->isTrigger()) return;
  // Buses differ by more than a metre in length; the cars must keep clear of this one.
  playerHalfLength = box->size().z * 0.5f;
  playerHalfWidth = box->size().x * 0.5f;
  playerOffset_ = glm::vec2(box->center().x, box->center().z);
}

void TrafficManager::UpdatePlayerFootprint() {
  if (!player_) return;
  engine::Transform& t = player_->transform();
  glm::vec3 p = t.position();
  playerPos_ = p;
  glm::vec3 f = t.forward();
  glm::vec2 f2(f.x, f.z);
  // A vehicle on its side or nose still covers its length on the road; keep the last heading.
  if (glm::length(f2) > 0.1f) playerFoot_.forward = glm::normalize(f2);
  glm::vec2 right(playerFoot_.forward.y, -playerFoot_.forward.x);
  playerFoot_.centre = glm::vec2(p.x, p.z) + right * playerOffset_.x + playerFoot_.forward * playerOffset_.y;
  playerFoot_.halfLength = playerHalfLength;
  playerFoot_.halfWidth = playerHalfWidth;
}

glm::vec3 TrafficManager::PointOnPath(int lane, float distance, int nextLane, int previousLane) const {
  // Before the start of the lane, on back along the lane it came from.
  if (distance < 0.0f && previousLane >= 0)
    return graph_->PointAt(previousLane, std::max(0.0f, graph_->Length(previousLane) + distance));
  // Past the end of the lane the car goes on into its next lane, then the first of the next's.
  int hop = nextLane;
  for (int guard = 0; guard < 8 && distance > graph_->Length(lane); ++guard) {
    if (hop < 0) {
      distance = graph_->Length(lane);
      break;
    }
    distance -= graph_->Length(lane);
    lane = hop;
    const auto& next = graph_->lanes[static_cast<size_t>(lane)].next;
    hop = next.empty() ? -1 : next.front();
  }
  return graph_->PointAt(lane, distance);
}

glm::vec3 TrafficManager::PoseOnPath(int lane, float distance, int nextLane, int previousLane, glm::vec3& dir) const {
  // The heading runs from the rear axle to the front one, so a sharp corner of a lane's line is
  // turned over a wheelbase instead of in one step (a kinematic body spun round that fast would
  // strike anything beside it at the speed of its swinging ends).
  const LaneGraph::Lane& l = graph_->lanes[static_cast<size_t>(lane)];
  // Level, rear to front; where the two points fall together, the lane's own direction there.
  auto heading = [&](glm::vec3 d) {
    d.y = 0.0f;
    float len = glm::length(d);
    if (len > 1e-3f) return d / len;
    glm::vec3 along;
    graph_->PointAt(lane, distance, &along);
    return along;
  };
  if (distance >= kHalfBase && distance + kHalfBase <= graph_->Length(lane) && l.points.size() >= 2 &&
      l.cumulative.size() == l.points.size()) {
    // The common case: both axles on this lane.
    size_t i = graph_->SegmentAt(lane, distance - kHalfBase);
    if (distance + kHalfBase <= l.cumulative[i]) {
      // Both on one straight piece of its line: the heading is that piece's, the same every step
      // along it (so the body need not be turned).
      glm::vec3 a = l.points[i - 1], b = l.points[i];
      dir = heading(b - a);
      float t = (distance - l.cumulative[i - 1]) / (l.cumulative[i] - l.cumulative[i - 1]);
      return a + (b - a) * t;
    }
    const float at[3] = {distance - kHalfBase, distance, distance + kHalfBase};
    glm::vec3 p[3];
    graph_->PointsAt(lane, at, 3, p);
    dir = heading(p[2] - p[0]);
    return p[1];
  }
  glm::vec3 front = PointOnPath(lane, distance + kHalfBase, nextLane);
  glm::vec3 rear = PointOnPath(lane, distance - kHalfBase, nextLane, previousLane);
  dir = heading(front - rear);
  return PointOnPath(lane, distance, nextLane);
}

TrafficManager::Footprint TrafficManager::CarAt(int lane, float distance, const TrafficVehicle& v, float margin) const {
  glm::vec3 dir;
  glm::vec3 p;
  const TrafficVehicle::Track& t = v.track;
  float rear = distance - kHalfBase, front = distance + kHalfBase;
  if (lane == v.lane && t.lane == lane && t.graph == graphVersion_ && rear >= 0.0f && rear > t.after &&
      front <= t.end) {
    // Still on the straight piece the car drives along: as PoseOnPath has it there.
    dir = t.dir;
    p = t.a + (t.b - t.a) * ((distance - t.start) / (t.end - t.start));
  } else {
    p = PoseOnPath(lane, distance, v.nextLane, lane == v.lane ? v.previousLane : -1, dir);
  }
  Footprint f;
  f.centre = glm::vec2(p.x, p.z);
  glm::vec2 d(dir.x, dir.z);
  f.forward = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
  f.halfLength = v.length * 0.5f;
  f.halfWidth = v.width * 0.5f + margin;
  return f;
}

float TrafficManager::PathDistance(const TrafficVehicle& v, glm::vec2 point, float limit) const {
  // The middle of every pose ClearPath tries lies on the lanes' lines between here and `limit`
  // ahead (PoseOnPath puts it there), so whole segments touching that stretch bound it.
  float best = INFINITY;
  const glm::vec3 at(point.x, 0.0f, point.y);
  auto walk = [&](int lane, float from, float to) {
    best = std::min(best, graph_->DistanceTo(lane, at, nullptr, from, to));
  };
  float from = v.distance, to = v.distance + limit;
  if (from < 0.0f && v.previousLane >= 0) {
    float length = graph_->Length(v.previousLane);
    walk(v.previousLane, length + from, length);
  }
  from = std::max(0.0f, from);
  int lane = v.lane, hop = v.nextLane;
  for (int guard = 0; guard < 9; ++guard) {
    float length = graph_->Length(lane);
    walk(lane, from, std::min(to, length));
    if (to <= length || hop < 0) break;
    to -= length;
    from = 0.0f;
    lane = hop;
    const auto& next = graph_->lanes[static_cast<size_t>(lane)].next;
    hop = next.empty() ? -1 : next.front();
  }
  return best;
}

float TrafficManager::ClearPath(const TrafficVehicle& v, const Footprint& obstacle, float limit, float behind) const {
  // Far away, nothing on the path can reach it: the common case costs one distance.
  float reach = limit + v.length + obstacle.halfLength + obstacle.halfWidth;
  if (glm::length(obstacle.centre - glm::vec2(v.position.x, v.position.z)) > reach) return limit;
  // Near but off the path (the other side of the road, a side street): no pose along it can
  // touch the outline when their round bounds cannot meet.
  float carRadius = glm::length(glm::vec2(v.length * 0.5f, v.width * 0.5f + sideMargin));
  float obstacleRadius = glm::length(glm::vec2(obstacle.halfLength, obstacle.halfWidth));
  float apart = carRadius + obstacleRadius;
  const Straight line = StraightAhead(v, obstacle, behind);
  // All the way on one straight piece and nowhere in the way: nothing to walk.
  if (line.upTo >= limit && !line.Meets(0.0f, limit)) return limit;
  if (PathDistance(v, obstacle.centre, limit) > apart) return limit;
  float clear = 0.0f;
  // What lies behind the car's middle is left behind by driving on, not driven into.
  float gap = 0.0f;  // centre to centre at the last pose tried
  auto blocks = [&](float t) {
    if (t <= line.upTo) {
      gap = glm::length(obstacle.centre - (line.centre + line.along * t));
      return line.Meets(t, t);
    }
    Footprint pose = CarAt(v.lane, v.distance + t, v, sideMargin);
    gap = glm::length(obstacle.centre - pose.centre);
    return Overlap(pose, obstacle) && glm::dot(obstacle.centre - pose.centre, pose.forward) > -behind;
  };
  // The middle moves no more than a metre per metre of path, so while the two are far apart the
  // next pose tried may be as far on as their round bounds are apart: none between can touch.
  for (float t = 0.0f, step = kPathStep; t <= limit; t += step) {
    if (blocks(t)) {
      if (t == 0.0f) return 0.0f;
      if (step > kPathStep) return t;  // everything short of here was clear
      // Narrow down where between the last clear pose and this one the outlines meet.
      float hit = t;
      for (int i = 0; i < 5; ++i) {
        float mid = (clear + hit) * 0.5f;
        if (blocks(mid))
          hit = mid;
        else
          clear = mid;
      }
      return clear;
    }
    clear = t;
    step = std::max(kPathStep, gap - apart);
  }
  return limit;
}

TrafficManager::Straight TrafficManager::StraightAhead(const TrafficVehicle& v, const Footprint& obstacle,
                                                      float behind) const {
  Straight line;
  const TrafficVehicle::Track& t = v.track;
  float rear = v.distance - kHalfBase;
  if (t.lane != v.lane || t.graph != graphVersion_ || rear < 0.0f || rear <= t.after || t.end <= t.start) return line;
  line.upTo = t.end - kHalfBase - v.distance;
  if (line.upTo < 0.0f) return line;
  // CarAt's poses there: the middle moves along the piece at a fixed rate, the heading is the
  // piece's. Each axis of the two outlines then holds them apart outside one span of the path.
  float length = t.end - t.start;
  glm::vec2 a(t.a.x, t.a.z), ab(t.b.x - t.a.x, t.b.z - t.a.z);
  line.centre = a + ab * ((v.distance - t.start) / length);
  line.along = ab / length;
  glm::vec2 d(t.dir.x, t.dir.z);
  glm::vec2 f = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
  glm::vec2 side(f.y, -f.x), obstacleSide(obstacle.forward.y, -obstacle.forward.x);
  float halfLength = v.length * 0.5f, halfWidth = v.width * 0.5f + sideMargin;
  glm::vec2 toObstacle = obstacle.centre - line.centre;
  const glm::vec2 axes[4] = {f, side, obstacle.forward, obstacleSide};
  for (const glm::vec2& n : axes) {
    float reach = halfLength * std::abs(glm::dot(f, n)) + halfWidth * std::abs(glm::dot(side, n)) +
                  obstacle.halfLength * std::abs(glm::dot(obstacle.forward, n)) +
                  obstacle.halfWidth * std::abs(glm::dot(obstacleSide, n));
    float p = glm::dot(toObstacle, n), q = glm::dot(line.along, n);
    if (std::abs(q) < 1e-9f) {
      if (std::abs(p) > reach) line.from = INFINITY;
      continue;
    }
    float t1 = (p - reach) / q, t2 = (p + reach) / q;
    line.from = std::max(line.from, std::min(t1, t2));
    line.to = std::min(line.to, std::max(t1, t2));
  }
  // Only what stands ahead of the car's middle (less `behind`) counts.
  float q = glm::dot(line.along, f);
  if (q > 1e-9f) line.before = (glm::dot(toObstacle, f) + behind) / q;
  else if (glm::dot(toObstacle, f) <= -behind) line.before = -INFINITY;
  return line;
}

float TrafficManager::BodyAhead(const TrafficVehicle& v, const glm::vec3& fwd, float limit) const {
  // One ray from the bumper for whatever else moves on the road: people, loose bodies. The bus is
  // left to its outline, which follows the bends that a straight ray cuts across.
  constexpr int kMask = (1 << engine::LayerMask::Default) | (1 << engine::LayerMask::Passenger);
  glm::vec3 from = v.position + fwd * (v.length * 0.5f + 0.05f) + glm::vec3(0.0f, kBodyRayHeight, 0.0f);
  engine::RaycastHit hit;
  // Such bodies are few and seldom near: look for them alone first, and only when one is there
  // ask whether it stands behind a wall or in the open.
  if (!engine::Physics::RaycastBodies(from, fwd, limit, kMask, hit, false)) return limit;
  if (!engine::Physics::Raycast(from, fwd, limit, kMask, hit, engine::QueryTriggerInteraction::Ignore)) return limit;
  engine::Rigidbody* rb = hit.rigidbody();
  return rb && !rb->isKinematic() ? hit.distance : limit;
}

bool TrafficManager::SpotFree(int lane, float distance, float length, float width) const {
  glm::vec3 dir;
  glm::vec3 p = graph_->PointAt(lane, distance, &dir);
  Footprint f;
  f.centre = glm::vec2(p.x, p.z);
  glm::vec2 d(dir.x, dir.z);
  f.forward = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
  f.halfLength = length * 0.5f;
  f.halfWidth = width * 0.5f;
  if (player_) {
    Footprint around = playerFoot_;
    around.halfLength += spawnPlayerClearance;
    around.halfWidth += spawnPlayerClearance;
    if (Overlap(f, around)) return false;
  }
  for (const auto& o : active_) {
    if (!o || o->lane < 0) continue;
    Footprint other;
    other.centre = glm::vec2(o->position.x, o->position.z);
    glm::vec2 h(o->heading.x, o->heading.z);
    other.forward = glm::length(h) > 1e-4f ? glm::normalize(h) : glm::vec2(0.0f, 1.0f);
    other.halfLength = o->length * 0.5f + 0.5f;
    other.halfWidth = o->width * 0.5f;
    if (Overlap(f, other)) return false;
  }
  // Anything that moves standing there (a parked body, people): look down on the spot.
  engine::RaycastHit hit;
  constexpr int kMask = (1 << engine::LayerMask::Default) | (1 << engine::LayerMask::Passenger) |
                        (1 << engine::LayerMask::Player);
  if (engine::Physics::Raycast(p + glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 5.5f, kMask, hit,
                               engine::QueryTriggerInteraction::Ignore)) {
    engine::Rigidbody* rb = hit.rigidbody();
    if ((rb && !rb->isKinematic()) || hit.collider->gameObject().layer == engine::LayerMask::Player) return false;
  }
  return true;
}

void TrafficManager::Sound(TrafficVehicle& v, bool accelerating, float dt) {
  // Told only what changed: a car cruising or standing says the same every step.
  float kmh = v.speed * 3.6f, throttle = accelerating ? 0.7f : 0.15f;
  if (kmh != v.track.humKmh || throttle != v.track.humThrottle) {
    v.track.humKmh = kmh;
    v.track.humThrottle = throttle;
    if (v.engineSound) v.engineSound->SetInputs(kmh, throttle, true);
  }
  if (v.honkTimer > 0.0f) v.honkTimer -= dt;
  bool stuck = v.blocker == TrafficVehicle::Blocker::Player && v.speed < 0.3f;
  v.stuckBehindPlayer = stuck ? v.stuckBehindPlayer + dt : 0.0f;
  if (v.stuckBehindPlayer < honkAfter || v.honkTimer > 0.0f) return;
  std::uniform_real_distribution<float> wait(honkIntervalMin, std::max(honkIntervalMin, honkIntervalMax));
  v.honkTimer = wait(rng_);
  ++v.honks;
  if (v.horn && v.horn->clip) v.horn->PlayOneShot(v.horn->clip);
}

void TrafficManager::OnDestroy() {
  for (auto& v : active_)
    if (v) engine::Destroy(v->gameObject());
  for (auto& v : pool_)
    if (v) engine::Destroy(v->gameObject());
  active_.clear();
  pool_.clear();
}

}  // namespace traffic
