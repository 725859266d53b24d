// One engine frame with 10,000 active components and 1,000 pending delayed calls, next to the
// floor: a plain loop of one virtual call over the same component objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"

namespace {
constexpr int kComponents = 10000;
constexpr int kInvokes = 1000;

int sink = 0;

inline void Work() {
  sink += 1;
  benchmark::DoNotOptimize(sink);
}

class Ticking : public engine::Component {
 public:
  // The floor calls this directly; the engine calls Update. Same work, same objects.
  virtual void Tick() { Work(); }

 protected:
  void Update() override { Work(); }
};

struct Scene {
  engine::testing::TestWorld world;
  std::vector<Ticking*> comps;
  Scene() {
    for (int i = 0; i < kComponents; ++i) {
      auto& go = engine::GameObject::Create("c");
      comps.push_back(&go.AddComponent<Ticking>());
    }
    // Far in the future, so they stay pending for the whole run.
    for (int i = 0; i < kInvokes; ++i) comps[static_cast<size_t>(i)]->Invoke("Later", 1e6f + i, [] {});
    world.RunFrames(2);
  }
};

void EngineFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.world.RunFrames(1);
  state.counters["components"] = kComponents;
  state.counters["pending_invokes"] = static_cast<double>(engine::World::Get().pendingInvokes());
}

void VirtualCallFloor(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    for (Ticking* c : scene.comps) {
      benchmark::DoNotOptimize(c);  // keeps the call virtual
      c->Tick();
    }
  }
}
}  // namespace

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(VirtualCallFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
