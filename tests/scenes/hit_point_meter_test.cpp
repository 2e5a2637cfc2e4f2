// The hit-point bar remembers what a block or boss had when it appeared.
#include "scenes/hit_point_meter.h"

#include <gtest/gtest.h>

#include <limits>

#include "scenes/layout.h"
#include "support/test_host.h"

namespace quarry {
namespace {

TEST(HitPointMeter, FollowsWhatIsLeftOfEachNewBlocksStart) {
  World world{Services{}};
  Object* block = world.CreateObject("Block");
  HitPointMeter bar;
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

TEST(HitPointMeter, NumbersBeyondTheFloatsStayBetweenEmptyAndFull) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  World world{Services{}};
  struct Case {
    float start, now, shown;
  };
  const Case cases[] = {{inf, inf, 1}, {inf, 5, 1}, {nan, 5, 1}, {5, nan, 0}, {0, 0, 0}, {3.4e38f, 1.7e38f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " then " << c.now);
    HitPointMeter bar;
    Object* block = world.CreateObject("Block");
    bar.Follow(block, c.start);
    EXPECT_FLOAT_EQ(bar.Follow(block, c.now), c.shown);
  }
}

TEST(HitPointMeter, TheGamesBarFollowsTheStandingBlockAfterEveryFrameAndAfterARestart) {
  testing_support::TestHost host;
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    std::string out, error;
    ASSERT_TRUE(host.RunLines("load Game\nframes 30", out, error)) << error;
    const Object* o = host.GetGame().GetWorld().FindByName(kHitPointBar);
    ASSERT_NE(o, nullptr);
    const Meter& meter = *o->GetComponent<Meter>();
    ASSERT_NE(host.GetGame().Standing(), nullptr) << "a block stands";
    // Written higher, the hit points start a full bar; idle damage then takes
    // a sliver in each frame.
    float& hp = host.GetGame().State().HPBarShow.HP;
    hp = 1e6f;
    host.RunFrames(1, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(meter.fraction, 1);
    hp = hp / 4;
    host.RunFrames(1, 1.0f / 60.0f);
    EXPECT_NEAR(meter.fraction, 0.25f, 1e-4f);
    host.Restart();
  }
}

}  // namespace
}  // namespace quarry
