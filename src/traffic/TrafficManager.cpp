#include "traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "physics/BoxCollider.h"
#include "traffic/TrafficRules.h"

namespace traffic {

using namespace rules;

void TrafficManager::Init(engine::Transform& player, int count) {
  player_ = engine::Ref<engine::GameObject>(player.gameObject());
  count_ = std::max(0, count);
  rng_.seed(def_.seed);
  MeasurePlayer();
  UpdatePlayerFootprint();
  if (!network_) network_ = engine::Ref<TrafficNetwork>(TrafficNetwork::Current());
  graph_ = network_ ? &network_->graph() : nullptr;
  for (uint32_t car : active_)
    if (!cars_.dead(car)) Retire(car);
  active_.clear();
  BuildSlots();
  if (!graph_ || slots_.empty()) {
    engine::Log::Warning("TrafficManager: no lane network, the streets stay empty");
    return;
  }
  // The first fill may come nearer; later ones top up a few per check.
  FillUp(true, count_ * 40);
}

bool TrafficManager::NetworkAlive() {
  // The network lives in the map scene; once that is gone its graph is too.
  if (!network_) graph_ = nullptr;
  return graph_ != nullptr;
}

void TrafficManager::SwitchLights(bool on) {
  lightsOn_ = on;
  for (uint32_t car : active_)
    if (!cars_.dead(car)) ApplyLights(car);
  for (uint32_t car : pool_)
    if (!cars_.dead(car)) ApplyLights(car);
}

void TrafficManager::ApplyLights(uint32_t car) {
  const TrafficCars::Parts& p = cars_.parts(car);
  if (p.lamps) p.lamps->SetActive(lightsOn_);
  if (p.headLight) p.headLight->SetActive(lightsOn_);
}

std::vector<TrafficVehicle*> TrafficManager::activeVehicles() const {
  std::vector<TrafficVehicle*> out;
  for (uint32_t car : active_)
    if (TrafficVehicle* v = cars_.parts(car).handle.get()) out.push_back(v);
  return out;
}

void TrafficManager::Update() {
  if (!NetworkAlive() || !player_) return;
  // Distances change slowly; checking twice a second is plenty.
  spawnTimer_ -= engine::Time::deltaTime();
  if (spawnTimer_ > 0.0f) return;
  spawnTimer_ = 0.5f;
  glm::vec3 playerPos = player_->transform().position();
  for (uint32_t car : active_)
    if (!cars_.dead(car) && Horizontal(cars_.motion(car).position, playerPos) > def_.despawnDistance) Retire(car);
  SweepActive();
  FillUp(false, 24);
}

void TrafficManager::FixedUpdate() {
  if (!NetworkAlive() || active_.empty()) return;
  float dt = engine::Time::deltaTime();
  graphVersion_ = network_->graphVersion();
  UpdatePlayerFootprint();
  GatherCars();
  FindNeighbours(dt);
  if (player_) StartPlayerRound();
  if (++bodySteps_ >= kGlanceSteps) {
    bodySteps_ = 0;
    ++bodyRound_;
  }
  playerAlive_ = static_cast<bool>(player_);
  for (size_t i = 0; i < stepCars_.size(); ++i) {
    uint32_t car = stepCars_[i];
    if (cars_.motion(car).lane < 0) continue;
    Step(car, i, dt);
    // The cars after it in this pass see where it went.
    views_[i] = ViewOf(cars_.motion(car));
  }
  UpdateSolidity();
  if (retired_ == retiredSeen_) return;
  retiredSeen_ = retired_;
  SweepActive();
}

void TrafficManager::OnDestroy() {
  for (uint32_t car : active_)
    if (TrafficVehicle* v = cars_.parts(car).handle.get()) engine::Destroy(v->gameObject());
  for (uint32_t car : pool_)
    if (TrafficVehicle* v = cars_.parts(car).handle.get()) engine::Destroy(v->gameObject());
  active_.clear();
  pool_.clear();
  stepCars_.clear();
  carsBefore_.clear();
  views_.clear();
  // The handles outlive the manager until the end of the frame: they read nothing of it then.
  cars_.Clear();
}

CarView TrafficManager::ViewOf(const Motion& m) {
  return {glm::vec2(m.position.x, m.position.z), glm::vec2(m.heading.x, m.heading.z), m.length, m.width, m.lane >= 0};
}

void TrafficManager::GatherCars() {
  // The same cars as last step, none of them destroyed since: no need to ask each if it lives.
  bool same = cars_.destroyed() == destroyedSeen_ && active_.size() == stepCars_.size();
  for (size_t i = 0; same && i < active_.size(); ++i)
    same = active_[i] == stepCars_[i] && cars_.motion(stepCars_[i]).lane >= 0;
  if (same) {
    for (size_t i = 0; i < stepCars_.size(); ++i) views_[i] = ViewOf(cars_.motion(stepCars_[i]));
    return;
  }
  if (destroyedSeen_ != cars_.destroyed()) ++retired_;  // sweep the dead out of active_ too
  destroyedSeen_ = cars_.destroyed();
  stepCars_.clear();
  views_.clear();
  for (uint32_t car : active_) {
    if (!cars_.dead(car) && cars_.motion(car).lane >= 0) {
      stepCars_.push_back(car);
      views_.push_back(ViewOf(cars_.motion(car)));
    }
  }
}

void TrafficManager::FindNeighbours(float dt) {
  if (stepCars_ == carsBefore_ && ++neighbourSteps_ < kGlanceSteps) return;
  neighbourSteps_ = 0;
  carsBefore_ = stepCars_;
  float fastest = 0.0f, longest = 0.0f, widest = 0.0f;
  for (uint32_t car : stepCars_) fastest = std::max(fastest, cars_.motion(car).speed);
  for (const CarView& c : views_) {
    longest = std::max(longest, c.length);
    widest = std::max(widest, c.width);
  }
  // A car looks at others up to lookAhead plus their length ahead and half their widths aside;
  // until the next round two cars close in by at most both their top speeds then (plus a jump
  // where two lanes do not quite meet).
  float round = static_cast<float>(kGlanceSteps) * dt;
  neighbours_.Find(views_,
                   def_.lookAhead + longest + widest + 2.0f * (fastest + def_.acceleration * round) * round + 2.0f);
}

void TrafficManager::MeasurePlayer() {
  playerOffset_ = glm::vec2(0.0f);
  if (!player_ || !def_.measurePlayer) return;
  auto* box = player_->GetComponent<physics::BoxCollider>();
  if (!box || box->isTrigger()) return;
  // Buses differ by more than a metre in length; the cars must keep clear of this one.
  playerHalfLength_ = box->size().z * 0.5f;
  playerHalfWidth_ = box->size().x * 0.5f;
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
  playerFoot_.halfLength = playerHalfLength_;
  playerFoot_.halfWidth = playerHalfWidth_;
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

}  // namespace traffic
