// Painting the backgrounds: the picture itself (9:16) and its larger
// paintings for tall and wide screens, which a front end paints once, the
// first time such a screen shows.
#include <benchmark/benchmark.h>

#include "media/art/sprites.h"

namespace {

void BM_Paint(benchmark::State& state, const char* name) {
  const quarry::art::SpriteInfo* info = quarry::art::FindSprite(name);
  for (auto _ : state) benchmark::DoNotOptimize(quarry::art::PaintSprite(*info).Pixels().data());
  state.counters["pixels"] = static_cast<double>(info->width) * info->height;
}
BENCHMARK_CAPTURE(BM_Paint, picture, "bg_day")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Paint, tall, "bg_day_tall")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_Paint, wide, "bg_day_wide")->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
