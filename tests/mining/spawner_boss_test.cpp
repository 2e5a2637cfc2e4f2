// The spawner's pace and choices, the blocks' hit points and yields, and the
// boss's hit points and defeat.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "mining_fixture.h"

namespace quarry {
namespace {

// Each case sets game state directly, runs a frame or two and reads back what the spawner, the
// block or the boss made of it. Random choices come from a queue, so a test lays down its draws in
// the order the frame takes them: the kind of block first, then its hit-point factor, and on a
// break two more for the yield. Clear, run before a placement, empties the scene and restarts the
// pause, so that one frame of 0.2 s brings the next block. Perks and level are set before the
// frame or handler that reads them.
class SpawnerTest : public testing_support::MiningFixture {
 protected:
  // Nothing stands and the pause since the last kill starts again.
  void Clear() {
    W().Destroy(Standing(tags::MiningObject));
    W().Destroy(Standing(tags::Boss));
    Frames(1);
    // Reset after the frame, whose own time would otherwise count toward the pause. The timing
    // test relies on starting from exactly 0.
    S().Spawner.timer = 0;
  }
  // Goes by the component derived from MiningBlock, not by the tag. "untyped" keeps a tagged
  // object without such a component apart from an empty scene.
  std::string StandingKind() {
    Object* block = Standing(tags::MiningObject);
    if (!block) return "none";
    for (const auto& c : block->Components())
      if (dynamic_cast<MiningBlock*>(c.get())) return std::string(c->ClassName());
    return "untyped";
  }
  // Digits pair with the flags in list order, so the string needs one for each flag. Zeros are
  // written too, which keeps one case's perks out of the next.
  void SetPerks(std::initializer_list<PerkFlag*> perks, const char* bought) {
    size_t i = 0;
    for (PerkFlag* p : perks) p->IsBought = bought[i++] - '0';
  }
};

// A perk counts only when those before it in the chain are bought: "1101" stops at the missing
// third and gives 8, and "0111" stays at 10.
TEST_F(SpawnerTest, KillsNeededFollowTheMinMonstersChain) {
  const struct {
    const char* bought;  // MinMonsters9, 8, 7, 5
    int needKill;
  } cases[] = {{"0000", 10}, {"1000", 9},  {"1100", 8}, {"1110", 7},
               {"1111", 5},  {"0111", 10}, {"1101", 8}, {"1011", 9}};
  for (const auto& c : cases) {
    SetPerks({&S().MinMonsters9, &S().MinMonsters8, &S().MinMonsters7, &S().MinMonsters5}, c.bought);
    Frames(1);
    EXPECT_EQ(S().Spawner.NeedKill, c.needKill) << c.bought;
  }
}

// The bonus is the level divided by 5 in whole numbers, so 9 still gives 1 and 10 gives 2.
TEST_F(SpawnerTest, LevelBonusAndLevelLabel) {
  const struct {
    int level, bonus;
    const char* label;
  } cases[] = {{1, 0, "LvL : 1"}, {4, 0, "LvL : 4"}, {5, 1, "LvL : 5"}, {9, 1, "LvL : 9"}, {10, 2, "LvL : 10"}};
  for (const auto& c : cases) {
    S().Spawner.LevelLvL = c.level;
    Frames(1);
    EXPECT_EQ(S().Spawner.LvlBonus, c.bonus) << c.level;
    EXPECT_EQ(Query("label Spawner.LvlDisplay"), c.label);
  }
}

// A first draw above 0.2 gives wood, otherwise a second above 0.3 gives brick, otherwise a third
// above 0.5 gives steel, and failing all of them nothing comes. So 0.19 and 0.31 end at brick.
TEST_F(SpawnerTest, BlockChoiceComparesTheFirstTwoDrawsInDoublePrecision) {
  const struct {
    std::vector<float> draws;  // choice draws, then the block's hit-point draw
    const char* kind;
  } cases[] = {
      {{0.9f, 1}, "WoodObject"},
      {{0.2f, 1}, "WoodObject"},  // 0.2f lies just above the double 0.2
      {{0.19f, 0.31f, 1}, "BrickObject"},
      {{0.1f, 0.3f, 1}, "BrickObject"},  // likewise 0.3f
      {{0.1f, 0.29f, 0.51f, 1}, "SteelObject"},
      {{0.1f, 0.1f, 0.5f}, "none"},  // the third is compared in single precision
  };
  for (const auto& c : cases) {
    Clear();
    for (float v : c.draws) session_.scriptedRandom.Queue(v);
    Frames(1, 0.2f);
    EXPECT_EQ(StandingKind(), c.kind) << c.draws.front() << " " << c.draws.size();
    // An empty queue shows that the frame took exactly the listed draws: two for wood, four for
    // steel, and three when nothing comes, as no hit points are drawn then.
    EXPECT_EQ(session_.scriptedRandom.Pending(), 0u);
    if (Object* block = Standing(tags::MiningObject)) {
      EXPECT_EQ(S().DMG.target.Get(), block);
    }
  }
  // After a draw of nothing the next frame draws afresh.
  PlaceBlock({0.9f, 1});
  EXPECT_EQ(StandingKind(), "WoodObject");
}

TEST_F(SpawnerTest, FirstBlockComesOnceMoreThanATenthOfASecondHasPassed) {
  Clear();
  Draws({0.9f, 1});
  Frames(1, 0.05f);
  EXPECT_EQ(StandingKind(), "none");
  Frames(1, 0.05f);  // timer is 0.1f, which lies above the double 0.1
  EXPECT_EQ(StandingKind(), "WoodObject");
}

// The test is for equality: 12 kills against 10 needed bring no boss, which lets blocks go on
// coming after a boss has been lost.
TEST_F(SpawnerTest, BossComesOnlyWhenTheKillsEqualTheKillsNeeded) {
  S().Spawner.KillCount = 12;
  Frames(3);
  EXPECT_EQ(W().CountWithTag(tags::Boss), 0);
  EXPECT_EQ(Query("active Spawner.BossButton"), "false") << "hidden in Mining whatever the kills";

  S().Spawner.KillCount = 10;
  Frames(1);
  Object* boss = Standing(tags::Boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(S().Spawner.BossMode);
  EXPECT_EQ(S().DMG.target.Get(), boss);
  // One frame is already off the clock, and 19.983 to one decimal still reads 20.0.
  EXPECT_EQ(Query("label Spawner.BosstimerDisplay"), "20.0");
  EXPECT_FLOAT_EQ(S().Spawner.Bosstimer, 20.0f - 1.0f / 60.0f);
  EXPECT_EQ(S().HPBarShow.HP, 645.0f);
  Frames(1);
  EXPECT_EQ(Query("active Spawner.BossButton"), "false") << "hidden while the boss stands";
}

TEST_F(SpawnerTest, BossBeatenInTheFrameItsTimeRunsOutCountsAsBeaten) {
  S().Spawner.KillCount = 10;
  Frames(1);
  // Drops the sounds made so far, so that the last check sees only those of the deciding frame.
  Sounds();
  // Both endings are now due in the same frame. A boss lost to time leaves the kills standing, so
  // the count of 0 below marks a win.
  S().Spawner.Bosstimer = -0.5f;
  S().HPBarShow.HP = 0;
  Frames(1);
  EXPECT_EQ(W().CountWithTag(tags::Boss), 0);
  EXPECT_EQ(S().Spawner.LevelLvL, 2);
  EXPECT_EQ(S().Spawner.KillCount, 0);
  EXPECT_EQ(S().Spawner.timer, 0.0f);
  EXPECT_FALSE(S().Spawner.BossMode);
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"boss_death"});
}

// Hit points are base x draw x level x (level / 5 + 1), with bases 26, 34 and 48. Wood at level 5
// with a draw of 3 has 26 x 3 x 5 x 2 = 780.
TEST_F(SpawnerTest, BlockHitPointsByKindLevelAndDraw) {
  const struct {
    int level;
    std::vector<float> draws;
    float hitPoints;
  } cases[] = {
      {1, {0.9f, 1}, 26},
      {1, {0.9f, 3}, 78},
      {1, {0.1f, 0.9f, 1}, 34},
      {1, {0.1f, 0.9f, 3}, 102},
      {1, {0.1f, 0.1f, 0.9f, 1}, 48},
      {1, {0.1f, 0.1f, 0.9f, 3}, 144},
      {5, {0.9f, 1}, 260},
      {5, {0.9f, 3}, 780},
      {10, {0.9f, 2.5f}, 26 * 2.5f * 10 * 3},
  };
  for (const auto& c : cases) {
    // Set before Clear, whose frame brings LvlBonus up to the new level before the block is made.
    S().Spawner.LevelLvL = c.level;
    Clear();
    for (float v : c.draws) session_.scriptedRandom.Queue(v);
    Frames(1, 0.2f);
    EXPECT_EQ(S().HPBarShow.HP, c.hitPoints) << "level " << c.level << ", draw " << c.draws.back();
  }
}

TEST_F(SpawnerTest, BrokenBlockPaysItsYieldOnceAndCountsTheKill) {
  S().Spawner.LevelLvL = 10;
  S().ResourcesPercent.RMultiplier = 50;
  const struct {
    std::vector<float> choice;
    // At this level and multiplier the yield is 150 times the sum of the two draws: 1 and 2 pay
    // 450.
    float r1, r2, yield;
  } cases[] = {{{0.9f}, 1, 1, 300}, {{0.1f, 0.9f}, 3, 3, 900}, {{0.1f, 0.1f, 0.9f}, 1, 2, 450}};
  float* amounts[] = {&S().CounterR.WoodCount, &S().CounterR.BricksCount, &S().CounterR.SteelCount};
  int32_t* broken[] = {&S().AchievementsCounter.TreesCounter, &S().AchievementsCounter.BricksCounter,
                       &S().AchievementsCounter.SteelCounter};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    Clear();
    for (float v : c.choice) session_.scriptedRandom.Queue(v);
    Draws({1});
    Frames(1, 0.2f);
    const int kills = S().Spawner.KillCount;
    // A value far from 0, so that the 0 checked below can only come from the kill.
    S().Spawner.timer = 5;
    S().HPBarShow.HP = -1e6f;  // overkill pays the same
    Draws({c.r1, c.r2});
    Frames(1);
    EXPECT_EQ(*amounts[i], c.yield) << i;
    EXPECT_EQ(*broken[i], 1) << i;
    EXPECT_EQ(S().Spawner.KillCount, kills + 1);
    EXPECT_EQ(S().Spawner.timer, 0.0f) << "the pause runs from the kill";
    // This frame is far shorter than the tenth of a second a new block waits for, so a change here
    // could only be a second payment.
    Frames(1);
    EXPECT_EQ(*amounts[i], c.yield) << "paid once";
    EXPECT_EQ(S().Spawner.KillCount, kills + 1);
  }
}

// The perks form a chain and the furthest one reached replaces the cuts before it: 4, 9, 14 or 25
// percent off. "1100" gives 645 x 0.91 = 586.95, and "1011" stops at 4 percent.
TEST_F(SpawnerTest, BossHitPointsByLevelAndBossPerks) {
  const struct {
    int level;
    const char* bought;  // BossHP4, 9, 14, 25
    float hitPoints;
  } cases[] = {
      {1, "0000", 645},    {5, "0000", 6450},
      {10, "0000", 19350}, {1, "1111", 483.75f},
      {1, "1000", 619.2f}, {1, "1100", 586.95f},
      {1, "1110", 554.7f}, {1, "0111", 645},
      {1, "1011", 619.2f}, {4080, "0000", 2150017280.0f},
  };
  for (const auto& c : cases) {
    SetPerks({&S().BossHP4, &S().BossHP9, &S().BossHP14, &S().BossHP25}, c.bought);
    S().Spawner.LevelLvL = c.level;
    Clear();
    // Calls the boss directly, without the kills. No frame follows, so the hit points must be set
    // within the call.
    Handler([&] { Spawn().BossSpawnt(); });
    EXPECT_FLOAT_EQ(S().HPBarShow.HP, c.hitPoints) << c.level << " " << c.bought;
  }
}

// In 32 bits the product overflows from level 4080 on; it is now exact
// before the one rounding to float, even past the range of 64 bits.
TEST(BossHitPoints, ProductIsExactBeforeTheConversionToFloat) {
  // The levels cross one limit after another: 4080 gives 2150017200, above the largest signed
  // 32-bit value; 300000000 gives about 1.16e19, above the signed 64-bit one; INT32_MAX gives
  // about 5.9e20, above 2^64.
  const struct {
    int32_t level;
    float expected;  // the float nearest to level x (level / 5 + 1) x 645
  } cases[] = {
      {4079, 2146859264.0f},
      {4080, 2150017280.0f},
      {1000000, 129000642969600.0f},
      {300000000, 11610000563407683584.0f},
      {INT32_MAX, 594907496377133039616.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(BossScript::BaseHitPoints(c.level, c.level / 5), c.expected) << c.level;
  // The step across the 32-bit limit must still go up.
  EXPECT_LT(BossScript::BaseHitPoints(4079, 815), BossScript::BaseHitPoints(4080, 816));
}

}  // namespace
}  // namespace quarry
