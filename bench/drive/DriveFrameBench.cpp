// One headless frame of a drive on a mid-length route (route 8: 1.7 km through the city centre,
// 13 people waiting, 25 traffic cars, the autopilot at the wheel), next to the floor: the bare
// Bullet work of the same world with the same bodies doing the same — one world step, the
// minibus's raycast vehicle stepped, and the traffic's kinematic bodies moved along the poses
// they took in the drive (recorded first, replayed in a loop). BulletStepStill is the world step
// alone with every car standing, for comparison. Then the frame with 10, 100 and 1,000
// people placed along the route while the minibus stands at the start, against the same route
// with nobody waiting: the cost must grow no worse than linearly, and 1,000 people far from the
// minibus (all dormant) must cost nearly nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/TestWorld.h"
#include "game/data/PlayRun.h"
#include "game/data/Pool.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PrefabLibrary.h"
#include "physics/PhysicsSystem.h"
#include "scenes/Scenes.h"
#include "traffic/TrafficManager.h"
#include "vehicle/CarController.h"
#include "vehicle/RaycastChassis.h"
#include "vehicle/VehicleRegistry.h"

namespace {

constexpr int kRoute = 8;
constexpr const char* kLevel = "route-8";

// A drive started as `--autopilot --scene Gameplay --route 8` starts it.
struct Drive {
  engine::testing::TestWorld world;
  explicit Drive(bool autopilot) {
    game::Pool::Reset();
    game::PlayRun::Reset();
    game::PlayRun::SetAutopilot(autopilot);
    game::PlayRun::SetStartRoute(kRoute);
    scenes::RegisterAll();
    world.LoadScene("Gameplay");
    world.RunUntil(
        [] {
          auto* drive = engine::FindObjectOfType<game::DriveSession>();
          return drive && drive->gameManager() && drive->gameManager()->State() == game::GameState::PLAYING;
        }, 20);
  }
  ~Drive() {
    game::PrefabLibrary::Unregister(kLevel);
    game::PlayRun::Reset();
    game::Pool::Reset();
  }
  int traffic() const {
    auto* m = engine::FindObjectOfType<traffic::TrafficManager>();
    return m ? static_cast<int>(m->activeVehicles().size()) : 0;
  }
  static int Awake() {
    int n = 0;
    for (auto* p : engine::FindObjectsOfType<game::Passenger>())
      if (p->status() != game::Passenger::Status::OFF) ++n;
    return n;
  }
};

// The route's level with `count` people spread evenly along its line, 4 m beside it; with
// `farOnly`, only along the parts of the line more than 200 m from the start (all dormant while
// the minibus waits there).
void PlacePassengers(int count, bool farOnly) {
  auto base = game::LevelLoader::Load(kLevel);
  if (!base) return;
  auto data = std::make_shared<game::LevelData>(*base);
  data->passengers.clear();
  const auto& w = data->waypoints;
  std::vector<float> cum(w.size(), 0.0f);
  for (size_t i = 1; i < w.size(); ++i) cum[i] = cum[i - 1] + glm::distance(w[i - 1].position, w[i].position);
  glm::vec3 start = data->spawnPoint.position;
  for (int k = 0, tries = 0; k < count && tries < count * 20; ++tries) {
    float s = cum.back() * (static_cast<float>(tries % count) + 0.5f + 0.37f * static_cast<float>(tries / count)) /
              static_cast<float>(count);
    s = std::fmod(s, cum.back());
    size_t i = 1;
    while (i + 1 < w.size() && cum[i] < s) ++i;
    glm::vec3 a = w[i - 1].position, b = w[i].position;
    float t = cum[i] > cum[i - 1] ? (s - cum[i - 1]) / (cum[i] - cum[i - 1]) : 0.0f;
    glm::vec3 dir = glm::normalize(b - a + glm::vec3(1e-6f, 0, 0));
    glm::vec3 side(-dir.z, 0, dir.x);
    game::LevelData::Passenger p;
    p.pose.position = glm::mix(a, b, t) + side * 4.0f + glm::vec3(0, 0.15f, 0);
    if (farOnly && glm::distance(p.pose.position, start) < 200.0f) continue;
    p.gender = k % 2;
    data->passengers.push_back(p);
    ++k;
  }
  game::PrefabLibrary::Register(kLevel, game::LevelLoader::MakePrefab(data));
}

void DriveFrame(benchmark::State& state) {
  Drive drive(true);
  // Out of the terminal and into the traffic.
  drive.world.RunSeconds(40);
  for (auto _ : state) drive.world.RunFrames(1);
  state.counters["traffic"] = drive.traffic();
  state.counters["passengers"] = static_cast<double>(engine::FindObjectsOfType<game::Passenger>().size());
  state.counters["bodies"] = static_cast<double>(physics::PhysicsSystem::Get().bodyCount());
  state.counters["colliders"] = static_cast<double>(physics::PhysicsSystem::Get().colliderCount());
}

std::vector<btRigidBody*> KinematicBodies() {
  std::vector<btRigidBody*> out;
  btDiscreteDynamicsWorld& world = physics::PhysicsSystem::Get().world();
  for (int i = 0; i < world.getNumCollisionObjects(); ++i)
    if (auto* body = btRigidBody::upcast(world.getCollisionObjectArray()[i]); body && body->isKinematicObject())
      out.push_back(body);
  return out;
}

// The kinematic bodies of the world, each with the poses it took over up to `frames` frames of
// the drive. A car leaving the street (or a new one) ends a recording, since its body may go; the
// recording starts again with the cars then on the road.
struct Recording {
  std::vector<btRigidBody*> bodies;
  std::vector<std::vector<btTransform>> poses;  // [frame][body]
};

Recording Record(Drive& drive, size_t frames) {
  Recording r;
  for (int attempt = 0; attempt < 20 && r.poses.size() < frames; ++attempt) {
    r = Recording{KinematicBodies(), {}};
    while (r.poses.size() < frames) {
      drive.world.RunFrames(1);
      if (KinematicBodies() != r.bodies) {
        r.poses.clear();
        break;
      }
      auto& poses = r.poses.emplace_back();
      for (btRigidBody* body : r.bodies) poses.push_back(body->getWorldTransform());
    }
  }
  return r;
}

void BulletStepFloor(benchmark::State& state) {
  Drive drive(true);
  drive.world.RunSeconds(40);
  Recording rec = Record(drive, 300);
  if (rec.poses.empty()) {
    state.SkipWithError("the traffic never kept the same cars for the length of a recording");
    return;
  }
  btDiscreteDynamicsWorld& world = physics::PhysicsSystem::Get().world();
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  vehicle::RaycastChassis* chassis = car ? car->chassis() : nullptr;
  float dt = engine::Time::fixedDeltaTime();
  size_t frame = 0;
  for (auto _ : state) {
    const auto& poses = rec.poses[frame];
    for (size_t i = 0; i < rec.bodies.size(); ++i) rec.bodies[i]->setWorldTransform(poses[i]);
    frame = (frame + 1) % rec.poses.size();
    if (chassis) chassis->vehicle().updateVehicle(dt);
    world.stepSimulation(dt, 0, dt);
  }
  state.counters["traffic"] = drive.traffic();
  state.counters["bodies"] = static_cast<double>(physics::PhysicsSystem::Get().bodyCount());
  state.counters["kinematic"] = static_cast<double>(rec.bodies.size());
  state.counters["frames"] = static_cast<double>(rec.poses.size());
}

void BulletStepStill(benchmark::State& state) {
  Drive drive(true);
  drive.world.RunSeconds(40);
  btDiscreteDynamicsWorld& world = physics::PhysicsSystem::Get().world();
  float dt = engine::Time::fixedDeltaTime();
  for (auto _ : state) world.stepSimulation(dt, 0, dt);
  state.counters["bodies"] = static_cast<double>(physics::PhysicsSystem::Get().bodyCount());
}

void Passengers(benchmark::State& state, bool farOnly) {
  int count = static_cast<int>(state.range(0));
  PlacePassengers(count, farOnly);
  Drive drive(false);
  drive.world.RunSeconds(6);  // past a wake-up window
  for (auto _ : state) drive.world.RunFrames(1);
  state.counters["placed"] = static_cast<double>(engine::FindObjectsOfType<game::Passenger>().size());
  state.counters["awake"] = Drive::Awake();
}

void PassengersOnRoute(benchmark::State& state) { Passengers(state, false); }
void PassengersDormant(benchmark::State& state) { Passengers(state, true); }

}  // namespace

BENCHMARK(DriveFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStepFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStepStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(PassengersOnRoute)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PassengersDormant)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
