// The player vehicle's cost per frame (one fixed step): a bus driving circles on a tiled road,
// next to the floor, the same world with a plain dynamic box of the bus's size resting on it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/testing/TestWorld.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleWheel.h"

namespace {

void Ground() {
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) {
      engine::GameObject& go = engine::GameObject::Create("road");
      go.layer = engine::LayerMask::Road;
      go.transform().SetPosition({50.0f * x, -0.5f, 50.0f * z});
      go.AddComponent<engine::BoxCollider>(glm::vec3(50, 1, 50));
    }
}

engine::GameObject& Body(const char* name) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.layer = engine::LayerMask::Player;
  go.transform().SetPosition({0, 0.05f, 0});
  go.AddComponent<engine::BoxCollider>(glm::vec3(1.9f, 1.9f, 4.8f)).SetCenter({0, 1.5f, 0});
  go.AddComponent<engine::Rigidbody>(1600.0f).SetCenterOfMass({0, 0.8f, 0});
  return go;
}

vehicle::CarController& Bus() {
  engine::BuildScope scope;
  engine::GameObject& go = Body("bus");
  auto& car = go.AddComponent<vehicle::CarController>();
  car.semiAutomaticGear = true;
  const glm::vec3 at[] = {{-0.85f, 0.36f, 1.5f}, {0.85f, 0.36f, 1.5f}, {-0.85f, 0.36f, -1.5f}, {0.85f, 0.36f, -1.5f}};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& anchor = engine::GameObject::Create("wheel", &go.transform());
    anchor.transform().SetLocalPosition(at[i]);
    engine::GameObject& model = engine::GameObject::Create("model", &anchor.transform());
    anchor.AddComponent<vehicle::VehicleWheel>(
        vehicle::VehicleWheel::Def{.steer = i < 2, .drive = i >= 2, .handbrake = i >= 2, .visual = &model});
  }
  return car;
}

void PlayerBusFrame(benchmark::State& state) {
  engine::testing::TestWorld world;
  Ground();
  vehicle::CarController& car = Bus();
  world.RunFrames(30);
  car.StartEngine();
  // Half throttle, a quarter of the lock: steady circles well inside the ground.
  const vehicle::CarInputs in{0.25f, 0.5f, 0.0f, 0.0f};
  for (int i = 0; i < 600; ++i) {
    car.OverrideInputs(in);
    world.RunFrames(1);
  }
  for (auto _ : state) {
    car.OverrideInputs(in);
    world.RunFrames(1);
  }
  state.counters["kmh"] = car.speed();
}

void BareBodyFloor(benchmark::State& state) {
  engine::testing::TestWorld world;
  Ground();
  Body("box");
  world.RunFrames(630);
  for (auto _ : state) world.RunFrames(1);
}

}  // namespace

BENCHMARK(PlayerBusFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBodyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
