// Cost of the per-frame save: 46 writes (29 ints, 17 floats) through slots
// resolved once, on the in-memory store and on the file-backed one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/file_prefs.h"

namespace {

using quarry::PrefStore;

constexpr const char* kIntKeys[] = {"Wiped",        "RebuildsTotal", "RebuildReady",  "DMG3",          "DMG5",
                                    "DMG7",         "DMG20",         "BossHP4",       "BossHP9",       "BossHP14",
                                    "BossHP25",     "MinMonsters9",  "MinMonsters8",  "MinMonsters7",  "MinMonsters5",
                                    "RebuildPlus5", "RebuildPlus10", "RebuildPlus20", "RebuildPlus30", "IdleDMG10",
                                    "IdleDMG20",    "IdleDMG30",     "IdleDMG40",     "Trees",         "Bricks",
                                    "Steels",       "ADPoints",      "Sellected",     "LevelLvl"};
constexpr const char* kFloatKeys[] = {"SpendTime",  "CostLvL",     "AutoClickerCost", "MoneyPrec", "ResourcePrec",
                                      "PickaxeLvL", "MoneyMulti",  "RMulti",          "PerS",      "MoneyFile",
                                      "WoodCount",  "BricksCount", "SteelCount",      "DMGBonuss", "DMGtimer",
                                      "Music",      "Sound"};
// The counts 29 and 17 are written again as array sizes and loop bounds in WriteFrames, and their
// sum as 46, so a key added or removed here has to be carried through to all of those.
static_assert(std::size(kIntKeys) == 29 && std::size(kFloatKeys) == 17);

// state.range(0) == 1 changes every value each frame (a busy frame); 0 writes
// the same values again, as most frames do.
void WriteFrames(benchmark::State& state, PrefStore& store) {
  PrefStore::Slot ints[29];
  PrefStore::Slot floats[17];
  // Slots are looked up ahead of the timed loop, so the figure covers the writes and not the
  // search by key.
  for (size_t i = 0; i < 29; ++i) ints[i] = store.SlotFor(kIntKeys[i]);
  for (size_t i = 0; i < 17; ++i) floats[i] = store.SlotFor(kFloatKeys[i]);
  const bool changing = state.range(0) != 0;
  int32_t frame = 0;
  for (auto _ : state) {
    // With changing on, frames write 1, 2, 3 to the ints and 0.5, 1.0, 1.5 to the floats; with it
    // off, every frame writes 1 and 0.5.
    const int32_t v = changing ? ++frame : 1;
    const float f = static_cast<float>(v) * 0.5f;
    for (size_t i = 0; i < 29; ++i) store.SetInt(ints[i], v);
    for (size_t i = 0; i < 17; ++i) store.SetFloat(floats[i], f);
    // Makes the compiler treat memory as observed, so the stores of one frame can't be merged into
    // the next or dropped.
    benchmark::ClobberMemory();
  }
  // Counts single writes, 29 + 17 a frame, so the reported rate is writes a second, not frames.
  state.SetItemsProcessed(state.iterations() * 46);
}

void MemoryStore(benchmark::State& state) {
  quarry::MemoryPrefStore store;
  WriteFrames(state, store);
}

void FileStore(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "quarry-bench-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string itself, so from here on folder holds the real,
  // unique name.
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    // Declared before the store, so it is destroyed after it; the enclosing block ends both before
    // the folder is removed.
    quarry::NullLog log;
    std::string error;
    auto store = quarry::FilePrefStore::Open(folder + "/save.txt", log, error);
    if (!store) {
      // No return here: a failed open still has to reach the removal of the folder below.
      state.SkipWithError(error.c_str());
    } else {
      WriteFrames(state, *store);
    }
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(MemoryStore)->ArgName("changing")->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FileStore)->ArgName("changing")->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
