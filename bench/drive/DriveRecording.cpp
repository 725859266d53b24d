/*
 * Captures a running drive frame by frame and plays it back into a Bullet world. Recording steps
 * the engine itself, noting the minibus before each frame and its wheel inputs and the traffic
 * after it. The replay makes one kinematic body per track and files arrivals and departures by
 * frame, so a step need not search the tracks. It keeps references to the recording, world and
 * vehicle, which must outlive it.
 */
#include "DriveRecording.h"

#include <algorithm>
#include <map>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/BoxCollider.h"
#include "physics/BulletMath.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficVehicle.h"
#include "vehicle/CarController.h"
#include "vehicle/RaycastChassis.h"
#include "vehicle/VehicleRegistry.h"

namespace bench {
namespace {
btRaycastVehicle* PlayerVehicle() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  vehicle::RaycastChassis* chassis = car ? car->chassis() : nullptr;
  return chassis ? &chassis->vehicle() : nullptr;
}

// The traffic cars on the road now, each with its box (centre and half sizes), whether or not
// the game gives it a Bullet body at the moment: the floors give every car one.
struct Car {
  btTransform centre;
  btVector3 half;
};
std::map<const traffic::TrafficVehicle*, Car> TrafficNow() {
  std::map<const traffic::TrafficVehicle*, Car> out;
  auto* manager = engine::FindObjectOfType<traffic::TrafficManager>();
  if (!manager) return out;
  for (traffic::TrafficVehicle* v : manager->activeVehicles()) {
    auto* box = v->gameObject().GetComponent<physics::BoxCollider>();
    if (!box) continue;
    const engine::Transform& t = v->transform();
    // The box's centre may lie off the car's origin, so the car's transform takes it to world
    // space. The size is halved without scaling: 2 x 3 x 8 gives 1 x 1.5 x 4.
    btTransform pose(physics::ToBt(t.rotation()), physics::ToBt(t.TransformPoint(box->center())));
    out[v] = Car{pose, physics::ToBt(box->size() * 0.5f)};
  }
  return out;
}
}  // namespace

DriveRecording RecordDrive(size_t frames) {
  DriveRecording r;
  std::map<const traffic::TrafficVehicle*, size_t> open;  // car → its track
  const float dt = engine::Time::fixedDeltaTime();
  for (size_t f = 0; f < frames; ++f) {
    // A frame without a minibus still gets an entry, with no wheels, so that index f means the
    // same frame in `bus` and in the tracks.
    DriveRecording::Bus bus{btTransform::getIdentity(), {0, 0, 0}, {0, 0, 0}, {}};
    btRaycastVehicle* v = PlayerVehicle();
    if (v) {
      bus.pose = v->getRigidBody()->getWorldTransform();
      bus.linear = v->getRigidBody()->getLinearVelocity();
      bus.angular = v->getRigidBody()->getAngularVelocity();
    }
    engine::World::Get().RunFrame(dt);
    // Read after the frame, when the wheels hold the inputs it stepped with; the vehicle is looked
    // up again in case the frame replaced it.
    if ((v = PlayerVehicle()))
      for (int i = 0; i < v->getNumWheels(); ++i) {
        const btWheelInfo& w = v->getWheelInfo(i);
        bus.wheels.push_back({w.m_engineForce, w.m_brake, w.m_steering});
      }
    r.bus.push_back(std::move(bus));
    auto now = TrafficNow();
    for (auto it = open.begin(); it != open.end();) {
      auto car = now.find(it->first);
      // The same car put down somewhere else (taken from the pool) starts a track of its own.
      const auto& track = r.tracks[it->second];
      // The limits are squares: 1 mm of change in half sizes and 5 m of travel since the last
      // frame. At 30 m/s a car covers 0.5 m in 1/60 s, well within it.
      bool same = car != now.end() && (car->second.half - track.halfExtents).length2() < 1e-6f &&
                  (car->second.centre.getOrigin() - track.poses.back().getOrigin()).length2() < 25.0f;
      it = same ? std::next(it) : open.erase(it);
    }
    for (const auto& [body, car] : now) {
      // Tracks of cars missing this frame were closed above, so poses have no gaps and poses[f -
      // first] belongs to frame f. A car seen in frames 3, 4 and 5 gets first 3 and end() 6.
      auto [it, added] = open.try_emplace(body, r.tracks.size());
      if (added) r.tracks.push_back(DriveRecording::Track{car.half, f, {}});
      r.tracks[it->second].poses.push_back(car.centre);
    }
  }
  return r;
}

DriveReplay::DriveReplay(const DriveRecording& recording, btDiscreteDynamicsWorld& world, btRaycastVehicle& vehicle,
                         int carGroup, int carMask, size_t correctEvery)
    : rec_(recording), world_(world), vehicle_(vehicle), group_(carGroup), mask_(carMask),
      correctEvery_(correctEvery), arrive_(recording.frames()), leave_(recording.frames() + 1) {
  for (size_t t = 0; t < rec_.tracks.size(); ++t) {
    const auto& track = rec_.tracks[t];
    btBoxShape* shape = nullptr;
    for (auto& s : shapes_)
      if ((s->getHalfExtentsWithMargin() - track.halfExtents).length2() < 1e-6f) shape = s.get();
    if (!shape) shape = shapes_.emplace_back(std::make_unique<btBoxShape>(track.halfExtents)).get();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto& car = cars_.emplace_back(std::make_unique<btRigidBody>(info));
    car->setCollisionFlags(car->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    car->setActivationState(DISABLE_DEACTIVATION);
    arrive_[track.first].push_back(t);
    // A track lasting to the final frame ends at frames(), hence the extra slot in `leave_`. Step
    // never reads that slot, as its wrap clears the road.
    leave_[track.end()].push_back(t);
  }
}

// The car bodies are freed with this object, so the world has to let go of them first.
DriveReplay::~DriveReplay() {
  for (auto& car : cars_)
    if (car->isInWorld()) world_.removeRigidBody(car.get());
}

size_t DriveReplay::maxCars() const {
  size_t most = 0;
  for (size_t f = 0; f < rec_.frames(); ++f) {
    size_t n = 0;
    for (const auto& t : rec_.tracks) n += t.first <= f && f < t.end();
    most = std::max(most, n);
  }
  return most;
}

void DriveReplay::PlaceBus(size_t frame) {
  const auto& b = rec_.bus[frame];
  btRigidBody& body = *vehicle_.getRigidBody();
  body.setWorldTransform(b.pose);
  body.setInterpolationWorldTransform(b.pose);
  body.setLinearVelocity(b.linear);
  body.setAngularVelocity(b.angular);
}

void DriveReplay::Step(btScalar dt) {
  if (rec_.frames() == 0) return;
  if (frame_ == rec_.frames()) {
    // Round again: the cars of the last frame go, those of the first come.
    for (auto& car : cars_)
      if (car->isInWorld()) world_.removeRigidBody(car.get());
    live_.clear();
    frame_ = 0;
  }
  for (size_t t : leave_[frame_]) {
    if (cars_[t]->isInWorld()) world_.removeRigidBody(cars_[t].get());
    std::erase(live_, t);
  }
  for (size_t t : arrive_[frame_]) {
    // Bullet derives a kinematic body's velocity from its interpolation pose to its world pose.
    // Setting both makes a car arrive without the speed of a jump; later frames move the world
    // pose alone, so 0.5 m in 1/60 s counts as 30 m/s.
    cars_[t]->setWorldTransform(rec_.tracks[t].poses.front());
    cars_[t]->setInterpolationWorldTransform(rec_.tracks[t].poses.front());
    world_.addRigidBody(cars_[t].get(), group_, mask_);
    live_.push_back(t);
  }
  for (size_t t : live_) cars_[t]->setWorldTransform(rec_.tracks[t].poses[frame_ - rec_.tracks[t].first]);
  // `correctEvery_` must not be 0. Frame 0 counts no drift, because after a loop the minibus comes
  // from the end of the path: 3000 frames at 60 give 50 placements but 49 measurements.
  if (frame_ % correctEvery_ == 0) {
    if (frame_ > 0) {
      drift_ += (vehicle_.getRigidBody()->getWorldTransform().getOrigin() - rec_.bus[frame_].pose.getOrigin()).length();
      ++corrections_;
    }
    PlaceBus(frame_);
  }
  const auto& wheels = rec_.bus[frame_].wheels;
  for (int i = 0; i < vehicle_.getNumWheels() && static_cast<size_t>(i) < wheels.size(); ++i) {
    vehicle_.applyEngineForce(wheels[static_cast<size_t>(i)].engineForce, i);
    vehicle_.setBrake(wheels[static_cast<size_t>(i)].brake, i);
    vehicle_.setSteeringValue(wheels[static_cast<size_t>(i)].steering, i);
  }
  // The wheels' impulses must reach the chassis before the world integrates it. Zero substeps
  // means a single step of exactly dt.
  vehicle_.updateVehicle(dt);
  world_.stepSimulation(dt, 0, dt);
  ++frame_;
}

}  // namespace bench
