// The away credit's cost, side by side with the game's own frames: a day of
// a game some way in (an auto-clicker breaking a block every few seconds, a
// boss that runs out of time, the bonus target standing), carried on by the
// fast path and by 5,184,000 frames with no input; the two must agree. Then
// the fast path for the longest cap, and for a request past it, which the
// host cuts to the cap. Times are medians; heap allocations are counted.
//   bench_away [--frames-runs N]   (N runs of the frames' day, 1 by default)
// For instruction counts, where timings are noisy: "--callgrind-day" runs
// the fast path's day once through quarry_away_fast_day, "--callgrind-frames
// N" N of the game's frames from the same state through quarry_away_frame:
//   valgrind --tool=callgrind --toggle-collect=quarry_away_fast_day bench_away --callgrind-day
//   valgrind --tool=callgrind --toggle-collect=quarry_away_frame bench_away --callgrind-frames 6000
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "away/fast_forward.h"
#include "diagnostics/heap_count.h"
#include "state/settings.h"
#include "support/test_host.h"

namespace {

using quarry::testing_support::TestHost;

constexpr uint64_t kDay = 24ull * 3600 * 60;

std::unique_ptr<TestHost> MidGame() {
  auto host = std::make_unique<TestHost>(7);
  std::string out, error;
  const char* setup =
      "pref Wiped int 1\npref LevelLvl int 7\npref PerS float 400\npref RMulti float 30\n"
      "pref WoodCount float 5123.5\nload Game\nframes 600\n";
  if (!host->RunLines(setup, out, error)) std::fprintf(stderr, "setup: %s\n", error.c_str());
  return host;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Timed {
  double seconds;
  long long allocations;
  quarry::away::Tally tally;
};

Timed FastDay(uint64_t frames) {
  auto host = MidGame();
  const long long before = quarry::HeapAllocations();
  const auto t0 = std::chrono::steady_clock::now();
  const quarry::away::Tally tally = quarry::away::FastForward(host->GetGame().GetWorld(), frames);
  const auto t1 = std::chrono::steady_clock::now();
  return {Seconds(t1 - t0), quarry::HeapAllocations() - before, tally};
}

}  // namespace

extern "C" __attribute__((noinline)) void quarry_away_fast_day(TestHost* host) {
  quarry::away::FastForward(host->GetGame().GetWorld(), kDay);
}

extern "C" __attribute__((noinline)) void quarry_away_frame(TestHost* host) {
  host->StepFrames(1, quarry::away::kFrameSeconds);
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--callgrind-day") == 0) {
    auto host = MidGame();
    quarry_away_fast_day(host.get());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--callgrind-frames") == 0) {
    auto host = MidGame();
    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) quarry_away_frame(host.get());
    return 0;
  }
  int framesRuns = 1;
  if (argc == 3 && std::strcmp(argv[1], "--frames-runs") == 0) framesRuns = std::max(1, std::atoi(argv[2]));

  std::vector<double> fast;
  Timed last{};
  for (int i = 0; i < 15; ++i) {
    last = FastDay(kDay);
    fast.push_back(last.seconds);
  }
  const double fastDay = Median(fast);

  std::vector<double> slow;
  bool same = true;
  for (int i = 0; i < framesRuns; ++i) {
    auto a = MidGame();
    auto b = MidGame();
    quarry::away::FastForward(a->GetGame().GetWorld(), kDay);
    const auto t0 = std::chrono::steady_clock::now();
    for (uint64_t left = kDay; left > 0;) {
      const int chunk = static_cast<int>(std::min<uint64_t>(left, 1000000));
      b->StepFrames(chunk, quarry::away::kFrameSeconds);
      left -= static_cast<uint64_t>(chunk);
    }
    slow.push_back(Seconds(std::chrono::steady_clock::now() - t0));
    const quarry::GameState& x = a->GetGame().State();
    const quarry::GameState& y = b->GetGame().State();
    same = same && x.CounterR.WoodCount == y.CounterR.WoodCount && x.CounterR.BricksCount == y.CounterR.BricksCount &&
           x.CounterR.SteelCount == y.CounterR.SteelCount && x.HPBarShow.HP == y.HPBarShow.HP &&
           x.AchievementsCounter.TreesCounter == y.AchievementsCounter.TreesCounter &&
           x.Spawner.KillCount == y.Spawner.KillCount && x.DMG.timer == y.DMG.timer;
  }
  const double slowDay = Median(slow);

  std::vector<double> cap;
  Timed capped{};
  for (int i = 0; i < 9; ++i) {
    capped = FastDay(static_cast<uint64_t>(quarry::kAwayCaps[3]) * 60);
    cap.push_back(capped.seconds);
  }

  std::printf("a day away of a game some way in: %lld wood, %lld brick, %lld steel blocks broken, %d bosses came\n",
              static_cast<long long>(last.tally.blocks[0]), static_cast<long long>(last.tally.blocks[1]),
              static_cast<long long>(last.tally.blocks[2]), last.tally.bossesCame);
  std::printf("fast path, 24 h:         %8.3f ms (median of %zu), %lld heap allocations\n", fastDay * 1e3, fast.size(),
              last.allocations);
  std::printf("the game's frames, 24 h: %8.0f ms (median of %zu), %.2f us a frame\n", slowDay * 1e3, slow.size(),
              slowDay / static_cast<double>(kDay) * 1e6);
  std::printf("ratio:                   %8.0f times faster; the two end alike: %s\n", slowDay / fastDay,
              same ? "yes" : "NO");
  std::printf(
      "fast path, 3 days (the longest cap; a longer time away is cut to it): %.3f ms (median of %zu), %lld "
      "heap allocations\n",
      Median(cap) * 1e3, cap.size(), capped.allocations);
  return same ? 0 : 1;
}
