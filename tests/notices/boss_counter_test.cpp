// The counter toward the boss reads the spawner's own counters through a
// whole boss: kills up to the boss, a boss whose time runs out ("Time's up"
// for two seconds), kills past it, the boss called back and beaten, and a
// kills perk.
#include "notices/boss_counter.h"

#include <gtest/gtest.h>

#include "notices_fixture.h"

namespace quarry {
namespace {

class BossCounterTest : public testing_support::NoticesFixture {
 protected:
  std::string Counts() { return std::to_string(S().Spawner.KillCount) + " / " + std::to_string(S().Spawner.NeedKill); }
  // Breaks what stands and waits for what comes next.
  void Break() {
    S().HPBarShow.HP = 0;
    Frames(1);
    Frames(1, 0.2f);
    Frames(1);
  }
  bool BossStands() { return W().FindWithTag(tags::Boss) != nullptr; }
};

TEST_F(BossCounterTest, FollowsTheSpawnersCountersAcrossABoss) {
  EXPECT_EQ(TextOf("BossCounter"), "0 / 10");
  while (!BossStands()) {
    Break();
    ASSERT_LE(S().Spawner.KillCount, 10);
    EXPECT_EQ(TextOf("BossCounter"), Counts());
  }
  EXPECT_EQ(TextOf("BossCounter"), "10 / 10");
  EXPECT_FALSE(Active("TimesUp"));

  // Its time runs out: the boss goes, and so says the notice, for two seconds.
  S().Spawner.Bosstimer = 0.01f;
  Frames(3);
  ASSERT_FALSE(BossStands());
  EXPECT_TRUE(Active("TimesUp"));
  EXPECT_EQ(TextOf("TimesUp"), "Time's up");
  Frames(static_cast<int>(BossCounter::kTimesUpSeconds * 60) - 5);
  EXPECT_TRUE(Active("TimesUp"));
  Frames(6);
  EXPECT_FALSE(Active("TimesUp"));

  // Blocks come again and count on, past the number, until the boss is called.
  Frames(1, 0.2f);
  Break();
  EXPECT_EQ(S().Spawner.KillCount, 11);
  EXPECT_EQ(TextOf("BossCounter"), "11 / 10");
  Press("BossButton.OnClickButton");
  ASSERT_TRUE(BossStands());
  S().HPBarShow.HP = 0;
  Frames(3);
  EXPECT_FALSE(Active("TimesUp")) << "a beaten boss is no lost one";
  EXPECT_EQ(TextOf("BossCounter"), "0 / 10");

  S().MinMonsters9.IsBought = 1;
  Frames(2);
  EXPECT_EQ(TextOf("BossCounter"), "0 / 9");
}

}  // namespace
}  // namespace quarry
