// One engine frame with 10,000 active components and 1,000 pending delayed calls, next to the
// floor: a plain loop of one virtual call over the same component objects. And a frame where
// 1,000 repeating delayed calls all come due, next to its floor: a binary heap of due times popping
// and re-pushing as many std::function calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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

// A component with no per-frame handlers: in the firing bench only the delayed calls run.
class Quiet : public engine::Component {};

constexpr float kFrame = 1.0f / 60.0f;

void BM_EngineFrameInvokesFiring(benchmark::State& state) {
  engine::testing::TestWorld world;
  for (int i = 0; i < kInvokes; ++i) {
    auto& go = engine::GameObject::Create("i");
    go.AddComponent<Quiet>().InvokeRepeating("Tick", 0.0f, kFrame, [] { Work(); });
  }
  world.RunFrames(2);
  const int before = sink;
  for (auto _ : state) world.RunFrames(1);
  state.counters["invokes_per_frame"] =
      static_cast<double>(sink - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// What a program that keeps delayed calls in a heap of due times pays at the least.
void BM_InvokeFloor(benchmark::State& state) {
  struct Due {
    double due;
    long seq;
    uint32_t call;
  };
  auto later = [](const Due& a, const Due& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); };
  std::vector<std::function<void()>> calls(kInvokes, [] { Work(); });
  std::vector<Due> heap;
  long seq = 0;
  for (uint32_t i = 0; i < kInvokes; ++i) heap.push_back(Due{0.0, ++seq, i});
  std::make_heap(heap.begin(), heap.end(), later);
  double now = 0.0;
  for (auto _ : state) {
    now += kFrame;
    while (!heap.empty() && heap.front().due <= now) {
      std::pop_heap(heap.begin(), heap.end(), later);
      Due d = heap.back();
      heap.back() = Due{d.due + kFrame, ++seq, d.call};
      std::push_heap(heap.begin(), heap.end(), later);
      calls[d.call]();
    }
  }
}
}  // namespace

BENCHMARK(BM_EngineFrameInvokesFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvokeFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(VirtualCallFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
