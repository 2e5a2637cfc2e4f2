// The hit-point bar remembers what a block or boss had when it appeared.
#include "view/hit_point_bar.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarry::view {
namespace {

TEST(HitPointBar, FollowsWhatIsLeftOfEachNewBlocksStart) {
  World world{Services{}};
  Object* block = world.CreateObject("Block");
  HitPointBar bar;
  EXPECT_FLOAT_EQ(bar.Follow(block, 200), 1);
  EXPECT_FLOAT_EQ(bar.Follow(block, 50), 0.25f);
  EXPECT_FLOAT_EQ(bar.Follow(block, -30), 0) << "overkill shows an empty bar";
  EXPECT_FLOAT_EQ(bar.Follow(nullptr, 0), 0) << "between two blocks";
  // The boss comes with far more: its own start, not the block's.
  Object* boss = world.CreateObject("Boss");
  EXPECT_FLOAT_EQ(bar.Follow(boss, 64500), 1);
  EXPECT_FLOAT_EQ(bar.Follow(boss, 16125), 0.25f);
  // A block in the same slot after the old one was freed is a new one.
  world.Destroy(boss);
  world.Frame(0.016f);
  Object* next = world.CreateObject("Block");
  EXPECT_FLOAT_EQ(bar.Follow(next, 100), 1);
  // Hit points written higher over the same block start it again.
  EXPECT_FLOAT_EQ(bar.Follow(next, 400), 1);
  EXPECT_FLOAT_EQ(bar.Follow(next, 100), 0.25f);
}

TEST(HitPointBar, NumbersBeyondTheFloatsStayBetweenEmptyAndFull) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  World world{Services{}};
  struct Case {
    float start, now, shown;
  };
  const Case cases[] = {{inf, inf, 1}, {inf, 5, 1}, {nan, 5, 1}, {5, nan, 0}, {0, 0, 0}, {3.4e38f, 1.7e38f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " then " << c.now);
    HitPointBar bar;
    Object* block = world.CreateObject("Block");
    bar.Follow(block, c.start);
    EXPECT_FLOAT_EQ(bar.Follow(block, c.now), c.shown);
  }
}

TEST(HitPointBar, ShowsOnTheNamedMeterOfTheWorldShownAndForgetsAWorldThatWent) {
  HitPointBar bar;
  for (int game = 0; game < 2; ++game) {
    World world{Services{}};
    Meter& meter = world.CreateObject("HitPointsBar")->AddComponent<Meter>();
    Object* block = world.CreateObject("Block");
    bar.Show(world, "HitPointsBar", block, 80);
    bar.Show(world, "HitPointsBar", block, 20);
    EXPECT_FLOAT_EQ(meter.fraction, 0.25f) << "game " << game;
  }
}

}  // namespace
}  // namespace quarry::view
