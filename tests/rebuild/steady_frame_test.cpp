// A steady frame with the rebuild panel open, every chain shown and a dialog
// open allocates nothing: the figures and the dialog's body are rewritten in
// every frame. This test program counts every allocation.
#include <gtest/gtest.h>

#include "diagnostics/heap_count.h"
#include "state/perks.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

using RebuildSteadyFrameTest = testing_support::GameFixture;

TEST_F(RebuildSteadyFrameTest, OpenPanelAndDialogAllocateNothing) {
  GameState& s = S();
  s.RebuildNew.Ready = 1;
  s.RebuildNew.RebuildsTotal = 123456;
  s.PickaxeLvL.LvL = 1e9f;
  for (const PerkStep& step : kPerkSteps) step.IsBought(s) = step.chain == PerkChainId::RebuildBonus;
  Press("Open.OpenRebuild");
  Press("RebuildNew.ButtonOpen");
  // A block that does not break and no bonus target: nothing is created.
  Frames(10);
  s.HPBarShow.HP = 1e30f;
  s.Spawner.RandomTimer = -1e30f;
  // Both numbers at their longest once: the labels' one-time growth.
  for (float pickaxe : {1e9f, 2e9f}) {
    s.PickaxeLvL.LvL = pickaxe;
    Frames(30);
  }
  for (int frame = 0; frame < 300; ++frame) {
    // The points move each frame, and with them both labels that show them.
    s.PickaxeLvL.LvL = frame % 2 ? 1e9f : 2e9f;
    const long long before = HeapAllocations();
    Frames(1);
    EXPECT_EQ(HeapAllocations() - before, 0) << "frame " << frame;
  }
  EXPECT_TRUE(W().FindByName("RebuildDialog")->ActiveSelf());
}

}  // namespace
}  // namespace quarry
