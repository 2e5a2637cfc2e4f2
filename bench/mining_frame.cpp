// Cost of a steady frame of the mining screen: a block standing, the idle
// timer running, no tap. Counts heap allocations per frame as well.
// With "--callgrind-frames N" it only runs N such frames through
// quarry_mining_steady_frame, for an instruction count per frame:
//   valgrind --tool=callgrind --toggle-collect=quarry_mining_steady_frame
//     --dump-after=quarry_mining_steady_frame bench_mining_frame --callgrind-frames 31
// and "--callgrind-frames N scientific" (or another notation) with the
// player's notation set.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "diagnostics/heap_count.h"
#include "support/bonus_target.h"
#include "support/test_host.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The mining screen of a fresh game with a bonus target standing out of the
// way and a wood block that no idle damage breaks; warmed up past one idle
// second so that one-time buffer growth is behind it.
std::unique_ptr<quarry::Host> SteadyMiningScreen() {
  auto session = std::make_unique<quarry::testing_support::TestHost>();
  quarry::Game& game = session->GetGame();
  game.GetWorld().LoadScene(std::string_view("Game"));
  quarry::testing_support::ParkBonusTarget(*session);
  for (float v : {0.9f, 1.0f}) session->scriptedRandom.Queue(v);
  game.Frame(0.2f);
  game.State().HPBarShow.HP = 1e9f;
  for (int i = 0; i < 120; ++i) game.Frame(kDt);
  return session;
}

void SteadyFrame(benchmark::State& state) {
  auto session = SteadyMiningScreen();
  quarry::Game& game = session->GetGame();
  const long long before = quarry::HeapAllocations();
  for (auto _ : state) game.Frame(kDt);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(quarry::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  if (game.GetWorld().CountWithTag("MiningObject") != 1) state.SkipWithError("the block did not stand throughout");
}

BENCHMARK(SteadyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

extern "C" __attribute__((noinline)) void quarry_mining_steady_frame(quarry::Game* game) {
  game->Frame(kDt);
  benchmark::ClobberMemory();
}

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--callgrind-frames") == 0) {
    auto session = SteadyMiningScreen();
    std::string out, error;
    if (argc == 4 && !session->RunLines(std::string("setting notation ") + argv[3], out, error)) return 2;
    const int frames = std::atoi(argv[2]);
    for (int i = 0; i < frames; ++i) quarry_mining_steady_frame(&session->GetGame());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
