// Frames of a busy city drawn in a 1280×720 window (run under xvfb-run on a machine without a
// display): frame rate, draw calls per frame and the CPU time spent submitting a frame. The drive
// itself is measured through the game, with drive-fps.sh next to this file. StaticBatchCheck needs
// no window: it times the per-frame look over an unchanged city.
#include <benchmark/benchmark.h>

#include <string>

#include "BusyCity.h"
#include "engine/testing/TestWorld.h"
#include "render/FrameStats.h"
#include "render/FrontEnd.h"
#include "render/StaticBatcher.h"
#include "engine/render/MeshRenderer.h"

namespace {

void BusyCityFrame(benchmark::State& state) {
  render::FrontEnd front;
  render::WindowOptions o;
  o.fullscreen = false;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.fpsCap = 0;
  std::string error;
  if (!front.Open(o, &error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  {
    engine::testing::TestWorld world;
    benchrender::BusyCity city;
    city.Build(static_cast<int>(state.range(0)));
    // The first frames make the textures and the static batches.
    for (int i = 0; i < 3; ++i) {
      world.RunFrames(1);
      front.PumpEvents();
      front.Render();
    }
    render::FrameStats stats;
    for (auto _ : state) {
      city.Step(1.0f / 60.0f);
      world.RunFrames(1);
      front.PumpEvents();
      front.Render();
      stats.Add(0.0, front.lastDrawCalls(), front.lastSubmitMs());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.meanDrawCalls();
    state.counters["submit_ms"] = stats.meanSubmitMs();
    state.counters["gl_error"] = front.glErrorSeen() ? 1 : 0;
  }
  front.Close();
}
BENCHMARK(BusyCityFrame)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The per-frame check of a city whose static part did not change: what keeping the batches costs.
void StaticBatchCheck(benchmark::State& state) {
  engine::testing::TestWorld world;
  benchrender::BusyCity city;
  city.Build(static_cast<int>(state.range(0)));
  world.RunFrames(1);
  render::StaticBatcher batcher;
  batcher.Update(engine::MeshRenderer::all());
  for (auto _ : state) {
    city.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(batcher.Update(engine::MeshRenderer::all()));
  }
  state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::all().size());
  state.counters["rebuilds"] = batcher.rebuilds();
}
BENCHMARK(StaticBatchCheck)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
