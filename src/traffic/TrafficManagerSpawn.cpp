// TrafficManager: putting cars on the street out of sight and taking them away again.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Yaw.h"
#include "engine/audio/EngineSound.h"
#include "engine/render/Camera.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "traffic/LanePath.h"
#include "traffic/TrafficCarFactory.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficRules.h"

namespace traffic {

using namespace rules;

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
    for (uint32_t other : active_)
      if (!cars_.dead(other) && Horizontal(cars_.motion(other).position, slot.position) < spawnGap) {
        free = false;
        break;
      }
    if (!free || !SpotFree(slot.lane, slot.distance, 5.0f, 2.0f)) continue;
    uint32_t car = Acquire();
    Place(car, slot.lane, slot.distance);
    active_.push_back(car);
  }
}

TrafficVehicle* TrafficManager::AddVehicle(int lane, float distance) {
  if (!network) network = engine::Ref<TrafficNetwork>(TrafficNetwork::Current());
  if (!network) return nullptr;
  if (graph_ != &network->graph()) {
    graph_ = &network->graph();
    BuildSlots();
    for (uint32_t car : active_)
      if (!cars_.dead(car)) cars_.memory(car).track = {};
  }
  if (lane < 0 || lane >= static_cast<int>(graph_->lanes.size())) return nullptr;
  if (player_) UpdatePlayerFootprint();
  // The size is not known before the car is made; a large car's outline keeps the check safe.
  if (!SpotFree(lane, distance, 5.2f, 2.0f)) {
    engine::Log::Warning("TrafficManager: no room for a car there; it is not added");
    return nullptr;
  }
  uint32_t car = Acquire();
  Place(car, lane, distance);
  active_.push_back(car);
  return cars_.parts(car).handle.get();
}

uint32_t TrafficManager::Acquire() {
  while (!pool_.empty()) {
    uint32_t car = pool_.back();
    pool_.pop_back();
    if (TrafficVehicle* v = cars_.parts(car).handle.get()) {
      v->gameObject().SetActive(true);
      return car;
    }
  }
  engine::Prefab prefab;
  if (!vehicleTypes.empty()) {
    prefab = vehicleTypes[static_cast<size_t>(typeCursor_) % vehicleTypes.size()];
  } else {
    std::uniform_int_distribution<int> paint(0, TrafficCarFactory::kPaints - 1);
    prefab = TrafficCarFactory::Prefab(typeCursor_ % TrafficCarFactory::kTypes, paint(rng_), sounds);
  }
  ++typeCursor_;
  engine::GameObject& go = engine::Instantiate(prefab, nullptr);
  TrafficVehicle* v = go.GetComponent<TrafficVehicle>();
  if (!v) {
    // A custom prefab without the marker still drives; it gets one with a typical size.
    v = &go.AddComponent<TrafficVehicle>();
  }
  TrafficCars::Parts parts;
  parts.handle = engine::Ref<TrafficVehicle>(v);
  if (auto* rb = go.GetComponent<physics::Rigidbody>()) {
    rb->SetKinematic(true);
    parts.body = engine::Ref<physics::Rigidbody>(rb);
    for (physics::Collider* c : go.GetComponentsInChildren<physics::Collider>(true))
      parts.colliders.emplace_back(engine::Ref<physics::Collider>(c));
  }
  if (!v->engineSound()) {
    if (auto* hum = go.GetComponent<engine::EngineSound>()) v->AdoptEngineSound(*hum);
  }
  const TrafficVehicle::Definition& def = v->definition();
  parts.engineSound = def.engineSound;
  parts.horn = def.horn;
  parts.lamps = def.lamps;
  parts.headLight = def.headLight;
  return cars_.Add(std::move(parts), def.length, def.width);
}

void TrafficManager::Place(uint32_t car, int lane, float distance) {
  Motion& m = cars_.motion(car);
  m.lane = lane;
  m.previousLane = -1;
  m.distance = distance;
  m.nextLane = ChooseNext(lane);
  glm::vec3 dir;
  glm::vec3 p = PoseOnPath(*graph_, lane, distance, m.nextLane, -1, dir);
  m.speed = graph_->lanes[static_cast<size_t>(lane)].speedLimit / 3.6f * 0.7f;
  cars_.memory(car) = {};
  // A car put down anywhere may stand in the way of any other: every car looks round again.
  neighbourSteps_ = kGlanceSteps;
  m.position = p;
  m.heading = dir;
  m.posedAt = m.place();
  cars_.parts(car).handle->transform().SetPositionAndRotation(p, engine::YawToward(dir));
  ApplyLights(car);
  SetSolid(car, NeedsBody(m, false));
}

bool TrafficManager::NeedsBody(const Motion& m, bool solid) const {
  if (!player_) return true;
  // In view, a car gets its body a while before it could come near, but not one far down a long
  // street seen over the roofs: no ray of the bus or its camera reaches that far.
  constexpr float kInViewReach = 2.0f;  // × the reach
  float reach = solidDistance + (solid ? solidKeepMargin : 0.0f);
  float distance = Horizontal(m.position, player_->transform().position());
  return distance <= reach || (distance <= kInViewReach * reach && InView(m.position));
}

void TrafficManager::SetSolid(uint32_t car, bool on) {
  const TrafficCars::Parts& parts = cars_.parts(car);
  physics::Rigidbody* rb = parts.body.get();
  if (!rb || rb->enabled() == on) return;
  // Off: the colliders first, so they never stand alone as static geometry; on: the body first.
  if (on) rb->SetEnabled(true);
  for (const auto& c : parts.colliders)
    if (c) c->SetEnabled(on);
  if (on) return;
  rb->SetEnabled(false);
  // A move it was given in this step through the body would be lost with it.
  const Motion& m = cars_.motion(car);
  if (TrafficVehicle* v = parts.handle.get()) v->transform().SetPositionAndRotation(m.position, engine::YawToward(m.heading));
}

void TrafficManager::UpdateSolidity() {
  if (++soliditySteps_ < kGlanceSteps) return;
  soliditySteps_ = 0;
  for (uint32_t car : active_) {
    if (cars_.dead(car) || cars_.motion(car).lane < 0) continue;
    const physics::Rigidbody* rb = cars_.parts(car).body.get();
    if (rb) SetSolid(car, NeedsBody(cars_.motion(car), rb->enabled()));
  }
}

int TrafficManager::solidCount() const {
  int n = 0;
  for (uint32_t car : active_) {
    const physics::Rigidbody* rb = cars_.parts(car).body.get();
    n += !cars_.dead(car) && cars_.motion(car).lane >= 0 && rb && rb->enabled();
  }
  return n;
}

void TrafficManager::Retire(uint32_t car) {
  ++retired_;
  cars_.motion(car).lane = -1;
  if (TrafficVehicle* v = cars_.parts(car).handle.get()) v->gameObject().SetActive(false);
  pool_.push_back(car);
}

void TrafficManager::SweepActive() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](uint32_t car) { return cars_.dead(car) || cars_.motion(car).lane < 0; }),
                active_.end());
}

int TrafficManager::ChooseNext(int lane) {
  const auto& next = graph_->lanes[static_cast<size_t>(lane)].next;
  if (next.empty()) return -1;
  std::uniform_int_distribution<size_t> pick(0, next.size() - 1);
  return next[pick(rng_)];
}

bool TrafficManager::SpotFree(int lane, float distance, float length, float width) const {
  glm::vec3 dir;
  glm::vec3 p = graph_->PointAt(lane, distance, &dir);
  Footprint f = FootprintAt(p, dir, length * 0.5f, width * 0.5f);
  if (player_) {
    Footprint around = playerFoot_;
    around.halfLength += spawnPlayerClearance;
    around.halfWidth += spawnPlayerClearance;
    if (Overlap(f, around)) return false;
  }
  for (uint32_t car : active_) {
    const Motion& o = cars_.motion(car);
    if (cars_.dead(car) || o.lane < 0) continue;
    if (Overlap(f, FootprintAt(o.position, o.heading, o.length * 0.5f + 0.5f, o.width * 0.5f))) return false;
  }
  // Anything that moves standing there (a parked body, people): look down on the spot.
  physics::RaycastHit hit;
  constexpr int kMask =
      (1 << physics::LayerMask::Default) | (1 << physics::LayerMask::Passenger) | (1 << physics::LayerMask::Player);
  if (physics::Physics::Raycast(p + glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 5.5f, kMask, hit,
                                physics::QueryTriggerInteraction::Ignore)) {
    physics::Rigidbody* rb = hit.rigidbody();
    if ((rb && !rb->isKinematic()) || hit.collider->gameObject().layer == physics::LayerMask::Player) return false;
  }
  return true;
}

}  // namespace traffic
