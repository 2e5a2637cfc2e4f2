// The desktop front end's costs with the software renderer at 720 x 1280
// offscreen (or at QUARRY_BENCH_SIZE, WIDTHxHEIGHT, for another shape):
// drawing the game scene, text textures rebuilt and heap allocations in a
// steady frame, and the time from start to the first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "desktop/app.h"
#include "diagnostics/heap_count.h"

namespace {

using quarry::desktop::App;

quarry::desktop::Options BenchOptions() {
  quarry::desktop::Options o;
  o.width = 720;
  o.height = 1280;
  if (const char* size = std::getenv("QUARRY_BENCH_SIZE")) std::sscanf(size, "%dx%d", &o.width, &o.height);
  o.screenshotPath = "unused.png";  // no vsync, no save file
  o.frames = 1;
  return o;
}

App* GameApp() {
  static App* app = [] {
    auto* a = new App(BenchOptions());
    std::string error;
    if (!a->Init(error)) {
      std::fprintf(stderr, "cannot start: %s\n", error.c_str());
      std::exit(1);
    }
    a->GetGame().GetWorld().LoadScene(quarry::kGameScene);
    for (int i = 0; i < 60; ++i) a->Frame(1.0f / 60.0f);
    return a;
  }();
  return app;
}

void BM_DrawGameScene(benchmark::State& state) {
  App* app = GameApp();
  quarry::World& world = app->GetGame().GetWorld();
  auto& renderer = app->GetRenderer();
  renderer.Draw(world);
  const int rebuilds = renderer.Texts().Rebuilds();
  const long long before = quarry::HeapAllocations();
  for (auto _ : state) {
    // All of it, every time.
    renderer.Invalidate();
    renderer.Draw(world);
    renderer.Present();
  }
  // Read before the counters are filled in, which allocates.
  const long long allocated = quarry::HeapAllocations() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["text_rebuilds_per_frame"] = static_cast<double>(renderer.Texts().Rebuilds() - rebuilds) / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// The whole steady frame: the world's step as well as the drawing.
void BM_WholeFrame(benchmark::State& state) {
  App* app = GameApp();
  const long long before = quarry::HeapAllocations();
  for (auto _ : state) app->Frame(1.0f / 60.0f);
  const long long allocated = quarry::HeapAllocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The mining screen at work, an auto-clicker hitting the block five times a
// second: the game's step and the drawing, of the changed boxes only
// (range 0) or of the whole picture in every frame (range 1).
void BM_MiningAtWork(benchmark::State& state) {
  App* app = GameApp();
  quarry::GameState& s = app->GetGame().State();
  const float perS = s.AutoClicker.PerS;
  s.AutoClicker.PerS = 5;
  auto& renderer = app->GetRenderer();
  const bool whole = state.range(0) == 1;
  for (auto _ : state) {
    if (whole) renderer.Invalidate();
    app->Frame(1.0f / 60.0f);
  }
  s.AutoClicker.PerS = perS;
}
BENCHMARK(BM_MiningAtWork)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void StartupToFirstFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  {
    App app(BenchOptions());
    std::string error;
    if (!app.Init(error)) return;
    app.Frame(1.0f / 60.0f);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("start-up to the first frame: %.1f ms\n", ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  StartupToFirstFrame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
