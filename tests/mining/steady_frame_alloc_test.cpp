// A steady frame of the mining screen touches the heap not at all. This test
// program counts every allocation (support/alloc_counter).
#include <gtest/gtest.h>

#include <array>

#include "diagnostics/heap_count.h"
#include "mining_fixture.h"

namespace quarry {
namespace {

class SteadyFrameTest : public testing_support::MiningFixture {
 protected:
  static constexpr int kFrames = 600;
  struct FrameCount {
    long long allocations;
    size_t logLines;  // one per floating number created
  };

  void SetUp() override {
    MiningFixture::SetUp();
    PlaceBlock({0.9f, 1});
    ASSERT_NE(Standing(tags::MiningObject), nullptr);
    S().HPBarShow.HP = 1e9f;
  }

  // Runs frames and counts each one's allocations; the loop itself allocates nothing.
  void Measure(std::array<FrameCount, kFrames>& out) {
    Frames(120);  // warm-up: one-time growth of buffers, an idle hit and its removal
    session_.recordedLog.Take();
    for (FrameCount& f : out) {
      const size_t before = session_.recordedLog.Entries().size();
      const long long allocatedBefore = HeapAllocations();
      session_.RunFrames(1, 1.0f / 60.0f);
      f = {HeapAllocations() - allocatedBefore, session_.recordedLog.Entries().size() - before};
    }
  }
};

TEST_F(SteadyFrameTest, BlockStandingIdleTimerRunningNoTapAllocatesNothing) {
  std::array<FrameCount, kFrames> frames{};
  Measure(frames);
  for (int i = 0; i < kFrames; ++i) EXPECT_EQ(frames[i].allocations, 0) << "frame " << i;
  EXPECT_EQ(S().HPBarShow.HP, 1e9f) << "1 per second deals nothing";
}

TEST_F(SteadyFrameTest, WithIdleHitsOnlyTheFrameThatCreatesTheNumberAllocates) {
  S().AutoClicker.PerS = 5;
  S().HPBarShow.HP = 1e6f;
  std::array<FrameCount, kFrames> frames{};
  Measure(frames);
  int hits = 0;
  for (int i = 0; i < kFrames; ++i) {
    if (frames[i].logLines > 0) {
      ++hits;
    } else {
      EXPECT_EQ(frames[i].allocations, 0) << "frame " << i;
    }
  }
  EXPECT_GE(hits, 9);
  EXPECT_LT(S().HPBarShow.HP, 1e6f);
}

// What the notices follow in every frame: prices that flip between paid and
// not, the counter toward the boss, the bonus countdown with its multiplier
// and a purchase's figure counting down.
TEST_F(SteadyFrameTest, TheNoticesFollowingTheGameAllocateNothing) {
  GameState& s = S();
  Run("press Open.OpenShop");
  s.MoneyScript.MoneyCount = 1000;
  Run("press PickaxeLvL.ClickTheButton");
  s.DMG.timer = 300;
  s.DMG.DMGBonuss = 1.3f;
  Frames(120);  // the first texts of every label, at their longest
  const float price = s.AutoClicker.CostReal;
  session_.recordedLog.Take();
  for (int frame = 0; frame < kFrames; ++frame) {
    s.MoneyScript.MoneyCount = frame % 2 ? price + 1 : price - 1;
    s.Spawner.KillCount = frame % 10;
    const size_t lines = session_.recordedLog.Entries().size();
    const long long before = HeapAllocations();
    Frames(1);
    // The bonus lifts idle damage above 1: a floating number each second.
    if (session_.recordedLog.Entries().size() == lines) {
      EXPECT_EQ(HeapAllocations() - before, 0) << "frame " << frame;
    }
  }
  EXPECT_EQ(Query("label BonusMultiplier"), "x1.3 damage");
}

}  // namespace
}  // namespace quarry
