// The save component's per-frame write of the 46 persisted fields, on the
// in-memory store (the file-backed store keeps its values in one).
#include <benchmark/benchmark.h>

#include "state/save_script.h"
#include "support/test_host.h"

namespace {

void BM_SaveScriptTick(benchmark::State& state) {
  quarry::testing_support::TestHost session(1);
  quarry::World& w = session.GetGame().GetWorld();
  w.LoadScene(1);
  session.RunFrames(2, 1.0f / 60.0f);
  quarry::SaveScript* save = nullptr;
  for (quarry::Object* o : w.Objects())
    if ((save = o->GetComponent<quarry::SaveScript>())) break;
  if (!save) {
    state.SkipWithError("no save component");
    return;
  }
  float money = 0;
  for (auto _ : state) {
    // One value changes each frame, as money does while playing.
    session.GetGame().State().MoneyScript.MoneyCount = (money += 1.0f);
    save->Tick();
  }
}
BENCHMARK(BM_SaveScriptTick);

}  // namespace

BENCHMARK_MAIN();
