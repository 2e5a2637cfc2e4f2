// FormatLargeNumber for each style, side by side with snprintf("%.2f") on the
// same values; compare the two lines of each style as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "economy/number_format.h"

namespace {

// Small values, values around each unit, and large ones.
constexpr float kValues[] = {0.0f,    3.7f,       26.04f,  999.995f, 1000.0f,  1234.5f, 999999.0f, 1e6f,
                             2.5e6f,  46.17e9f,   3.3e12f, 1e15f,    2.5e18f,  77.77f,  15.5f,     512.0f};
constexpr size_t kCount = sizeof(kValues) / sizeof(kValues[0]);

void BM_FormatLargeNumber(benchmark::State& state) {
  const auto style = static_cast<quarry::SuffixStyle>(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    auto f = quarry::FormatLargeNumber(kValues[i++ % kCount], style);
    benchmark::DoNotOptimize(f);
  }
}

void BM_SnprintfF2(benchmark::State& state) {
  char buf[64];
  size_t i = 0;
  for (auto _ : state) {
    const int n = std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(kValues[i++ % kCount]));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}

BENCHMARK(BM_FormatLargeNumber)->DenseRange(0, 6)->ArgName("style");
BENCHMARK(BM_SnprintfF2);

}  // namespace

BENCHMARK_MAIN();
