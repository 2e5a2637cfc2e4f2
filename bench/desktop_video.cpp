// The bonus video's frames with the software renderer at 720 x 1280
// offscreen: time, text textures rebuilt and heap allocations per frame
// while the clip plays over the paused game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/app.h"
#include "diagnostics/heap_count.h"

namespace {

using quarry::desktop::App;

App* VideoApp() {
  static App* app = [] {
    quarry::desktop::Options o;
    o.width = 720;
    o.height = 1280;
    o.screenshotPath = "unused.png";  // no vsync, no save file
    o.frames = 1;
    o.adLoadSeconds = 0.5f;
    // Long enough that the clip still plays at the last measured frame.
    o.adVideoSeconds = 3600;
    auto* a = new App(o);
    std::string error;
    if (!a->Init(error)) {
      std::fprintf(stderr, "cannot start: %s\n", error.c_str());
      std::exit(1);
    }
    a->GetGame().GetWorld().LoadScene(quarry::kGameScene);
    for (int i = 0; i < 60; ++i) a->Frame(1.0f / 60.0f);
    if (!a->BonusVideo()->Show(quarry::BonusVideoService::kPlacement, [](quarry::AdResult) {})) {
      std::fprintf(stderr, "no bonus video ready\n");
      std::exit(1);
    }
    // Opens the overlay; a few seconds in, every text of the clip has been drawn.
    for (int i = 0; i < 600; ++i) a->Frame(1.0f / 60.0f);
    return a;
  }();
  return app;
}

void BM_VideoFrame(benchmark::State& state) {
  App* app = VideoApp();
  const int rebuilds = app->GetRenderer().Texts().Rebuilds();
  const long long before = quarry::HeapAllocations();
  for (auto _ : state) app->Frame(1.0f / 60.0f);
  // Read before the counters are filled in, which allocates.
  const long long allocated = quarry::HeapAllocations() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["text_rebuilds_per_frame"] =
      static_cast<double>(app->GetRenderer().Texts().Rebuilds() - rebuilds) / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
  if (!app->Overlay()->IsOpen()) state.SkipWithError("the video closed");
}
BENCHMARK(BM_VideoFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
