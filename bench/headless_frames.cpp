// Frames a second of the script driver's game with no drawing: the mining
// screen at work, an auto-clicker hitting the block five times a second, so
// floating numbers come and go and blocks break and come again, as in the
// desktop's bench/scenes/game.qs. Each iteration is one `frames` command of
// 10000 frames; the figure is items_per_second.
//   build/release/bench/bench_headless_frames
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "support/test_host.h"

namespace {

constexpr int kFramesPerCommand = 10000;

void HeadlessFrames(benchmark::State& state) {
  quarry::testing_support::TestHost host;
  std::string out, error;
  for (const char* line : {"load Game", "frames 2", "set AutoClicker.PerS 5", "frames 600"})
    if (!host.Execute(line, out, error)) state.SkipWithError(error.c_str());
  const std::string command = "frames " + std::to_string(kFramesPerCommand);
  for (auto _ : state) host.Execute(command, out, error);
  state.SetItemsProcessed(state.iterations() * kFramesPerCommand);
  out.clear();
  if (!host.Execute("get Spawner.KillCount", out, error) || out == "0\n")
    state.SkipWithError("no block broke: the auto-clicker was not at work");
}

BENCHMARK(HeadlessFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
