// What the clips made at load cost: the engine hum and a stop call per figure of the catalogue
// (seven), made afresh each iteration (fresh seeds, so the shared-voice cache does not answer).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/sound/ClipCache.h"
#include "game/sound/SoundRecipes.h"

namespace {

void BM_MakeLoadClips(benchmark::State& state) {
  uint32_t salt = 0;
  game::ClipCache clips;
  for (auto _ : state) {
    ++salt;
    benchmark::DoNotOptimize(clips.EngineHum());
    for (uint32_t seed : {4284u, 38198u, 26851u, 23955u})
      benchmark::DoNotOptimize(clips.Kiri(game::SoundRecipes::kFemaleVoiceHz, seed + salt * 65536u));
    for (uint32_t seed : {8410u, 63110u, 38106u})
      benchmark::DoNotOptimize(clips.Kiri(game::SoundRecipes::kMaleVoiceHz, seed + salt * 65536u));
  }
}
BENCHMARK(BM_MakeLoadClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
