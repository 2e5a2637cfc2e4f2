// Cost of one label text in each suffix style, in the game's own forms and
// in scientific notation, next to the C library's "%.2f" on the same values.
#include "format/number_format.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "format/notation.h"

namespace {

using quarry::SuffixStyle;

// Small values, each side of every unit boundary, and values past the top unit.
constexpr float kValues[] = {0.0f,   7.5f, 26.04f,   999.99f, 1000.0f, 1500.0f, 999999.0f, 1e6f,
                             2.5e6f, 1e9f, 46.17e9f, 4.2e12f, 1e15f,   2.5e15f, 3e18f,     1.5e20f};
constexpr int kCount = static_cast<int>(sizeof kValues / sizeof kValues[0]);

void Ours(benchmark::State& state) {
  const auto style = static_cast<SuffixStyle>(state.range(0));
  for (auto _ : state) {
    for (float v : kValues) {
      const quarry::FormattedNumber f = quarry::FormatLargeNumber(v, style);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The game's text, then the same label in scientific notation.
void Scientific(benchmark::State& state) {
  const auto style = static_cast<SuffixStyle>(state.range(0));
  for (auto _ : state) {
    for (float v : kValues) {
      quarry::FormattedNumber f = quarry::FormatLargeNumber(v, style);
      quarry::ApplyNotation(f, v, style, quarry::Notation::Scientific);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void Snprintf(benchmark::State& state) {
  char buf[64];
  for (auto _ : state) {
    for (float v : kValues) {
      benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v)));
      benchmark::DoNotOptimize(buf);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void Styles(benchmark::internal::Benchmark* b) {
  b->ArgName("style");
  for (int s = 0; s <= static_cast<int>(SuffixStyle::Damage); ++s) b->Arg(s);
}

BENCHMARK(Ours)->Apply(Styles);
BENCHMARK(Scientific)->Apply(Styles);
BENCHMARK(Snprintf);

}  // namespace

BENCHMARK_MAIN();
