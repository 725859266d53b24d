// One headless frame of a drive on a mid-length route (route 8: 1.7 km through the city centre,
// 13 people waiting, the autopilot at the wheel) with 0, 25, 50 or 100 traffic cars, over a 50 s
// window, next to two floors replaying that window at the Bullet level (the minibus's wheel
// inputs, put back on its path every second, and the traffic's poses): BulletStepFloor in the
// game's own world, BM_PlainBulletFloor in a world a Bullet user would build by hand.
// BulletStepStill is the game world's step alone with every car standing, for comparison. Then the frame with 10, 100 and 1,000
// people placed along the route while the minibus stands at the start, against the same route
// with nobody waiting: the cost must grow no worse than linearly, and 1,000 people far from the
// minibus (all dormant) must cost nearly nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DriveRecording.h"
#include "PlainBulletWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/PlayRun.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PrefabLibrary.h"
#include "physics/PhysicsSystem.h"
#include "physics/Slots.h"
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
    game::PlayRun::In(engine::World::Get().context()).SetAutopilot(autopilot);
    game::PlayRun::In(engine::World::Get().context()).SetStartRoute(kRoute);
    scenes::RegisterAll();
    world.LoadScene("Gameplay");
    world.RunUntil(
        [] {
          auto* drive = engine::FindObjectOfType<game::DriveSession>();
          return drive && drive->gameManager() && drive->gameManager()->State() == game::GameState::PLAYING;
        },
        20);
  }
  ~Drive() { game::PrefabLibrary::Unregister(kLevel); }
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

// The measured window: 50 s of the drive from 42 s after the start, with the traffic restarted
// at `cars` cars 2 s before it.
constexpr int kWindow = 3000;
void StartWindow(Drive& drive, int cars) {
  drive.world.RunSeconds(40);  // out of the terminal and into the traffic
  auto* manager = engine::FindObjectOfType<traffic::TrafficManager>();
  vehicle::CarController* bus = vehicle::VehicleRegistry::playerVehicle();
  if (manager && bus) manager->Init(bus->transform(), cars);
  drive.world.RunSeconds(2);
}

btRaycastVehicle* BusVehicle() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  return car && car->chassis() ? &car->chassis()->vehicle() : nullptr;
}

void DriveFrame(benchmark::State& state) {
  Drive drive(true);
  StartWindow(drive, static_cast<int>(state.range(0)));
  for (auto _ : state) drive.world.RunFrames(1);
  state.counters["traffic"] = drive.traffic();
  if (auto* manager = engine::FindObjectOfType<traffic::TrafficManager>()) state.counters["solid"] = manager->solidCount();
  state.counters["passengers"] = static_cast<double>(engine::FindObjectsOfType<game::Passenger>().size());
  state.counters["bodies"] = static_cast<double>(physics::PhysicsSystem::Get().bodyCount());
  state.counters["colliders"] = static_cast<double>(physics::PhysicsSystem::Get().colliderCount());
  state.counters["objects"] = physics::PhysicsSystem::Get().world().getNumCollisionObjects();
}

// Lets the replayed cars (objects of the bench's own) meet only what moves by force, as the
// game's traffic does; everything else is filtered as the game filters it.
struct ReplayFilter : btOverlapFilterCallback {
  explicit ReplayFilter(btOverlapFilterCallback& game) : game(game) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    bool carA = !physics::InfoOf(a), carB = !physics::InfoOf(b);
    if (carA || carB) return !(carA ? b : a)->isStaticOrKinematicObject();
    return game.needBroadphaseCollision(p0, p1);
  }
  btOverlapFilterCallback& game;
};

// The bare Bullet work of the game's world over the same window: one world step, the minibus's
// raycast vehicle stepped with the wheel inputs it had, and the traffic's kinematic boxes moved
// along the poses they took (the recording is as long as the window; the game's own cars are
// taken off the road first).
void BulletStepFloor(benchmark::State& state) {
  Drive drive(true);
  StartWindow(drive, static_cast<int>(state.range(0)));
  bench::DriveRecording rec = bench::RecordDrive(kWindow);
  btRaycastVehicle* bus = BusVehicle();
  auto* manager = engine::FindObjectOfType<traffic::TrafficManager>();
  if (!bus || !manager) {
    state.SkipWithError("no minibus or no traffic");
    return;
  }
  manager->Init(vehicle::VehicleRegistry::playerVehicle()->transform(), 0);
  drive.world.RunFrames(1);
  btDiscreteDynamicsWorld& world = physics::PhysicsSystem::Get().world();
  ReplayFilter filter(physics::PhysicsSystem::Get().filter());
  world.getPairCache()->setOverlapFilterCallback(&filter);
  {
    bench::DriveReplay replay(rec, world, *bus, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    const float dt = engine::Time::fixedDeltaTime();
    for (auto _ : state) replay.Step(dt);
    state.counters["traffic_max"] = static_cast<double>(replay.maxCars());
    state.counters["drift_m"] = replay.meanDrift();
  }
  world.getPairCache()->setOverlapFilterCallback(&physics::PhysicsSystem::Get().filter());
  state.counters["objects"] = world.getNumCollisionObjects();
  state.counters["tracks"] = static_cast<double>(rec.tracks.size());
}

// The same replay in plain Bullet: the city's solids merged into a static compound per 100 m
// square, the same bus and wheels, the same cars as kinematic boxes filtered against statics and
// each other by Bullet's own groups.
void BM_PlainBulletFloor(benchmark::State& state) {
  Drive drive(true);
  StartWindow(drive, static_cast<int>(state.range(0)));
  bench::DriveRecording rec = bench::RecordDrive(kWindow);
  btRaycastVehicle* bus = BusVehicle();
  if (!bus) {
    state.SkipWithError("no minibus");
    return;
  }
  bench::PlainBulletWorld plain(physics::PhysicsSystem::Get().world(), *bus);
  bench::DriveReplay replay(rec, plain.world(), plain.vehicle(), btBroadphaseProxy::KinematicFilter,
                            btBroadphaseProxy::DefaultFilter);
  const float dt = engine::Time::fixedDeltaTime();
  for (auto _ : state) replay.Step(dt);
  state.counters["traffic_max"] = static_cast<double>(replay.maxCars());
  state.counters["drift_m"] = replay.meanDrift();
  state.counters["static_objects"] = static_cast<double>(plain.staticObjects());
  state.counters["static_shapes"] = static_cast<double>(plain.staticChildren());
}

void BulletStepStill(benchmark::State& state) {
  Drive drive(true);
  StartWindow(drive, static_cast<int>(state.range(0)));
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

// Each run covers the measured window once.
BENCHMARK(DriveFrame)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Iterations(kWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStepFloor)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Iterations(kWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBulletFloor)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Iterations(kWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStepStill)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(PassengersOnRoute)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PassengersDormant)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
