// The rebuild: the points recurrence, the dialog's texts, the level it needs,
// what it resets and keeps, and the unlock of the five perk chains.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "rebuild/rebuild_new.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

using testing_support::GameFixture;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

int32_t Settle(float pickaxe, float plus) {
  int32_t points = 0;
  for (int frame = 0; frame < 200; ++frame) points = NextRebuildPoints(pickaxe, plus, points);
  return points;
}

struct FixedPoint {
  float pickaxe;
  float plus;
  int32_t settled;
};

// Where the recurrence settles from 0, for each bonus of the rebuild chain.
TEST(RebuildPointsTest, SettleAtTheFixedPoint) {
  const float kPlus[] = {0.0f, 0.05f, 0.1f, 0.2f, 0.3f};
  const struct {
    float pickaxe;
    int32_t settled[5];
  } table[] = {
      {1.0f, {0, 0, 0, 0, 0}},
      {250.0f, {0, 0, 0, 0, 0}},  // 0.5 rounds to the even 0
      {251.0f, {1, 1, 1, 1, 1}},
      {750.0f, {2, 2, 2, 2, 3}},   // 1.5 rounds to 2
      {1250.0f, {2, 2, 2, 2, 3}},  // 2.5 rounds to 2
      // 0.05f x 10 is 0.5 in single precision and rounds to 0; computed in
      // double precision it lies just above and the point would be 11.
      {5000.0f, {10, 10, 11, 12, 14}},
      {100000.0f, {200, 210, 222, 250, 286}},
      // 3e10 is 30000001024 as a float; its quotient rounds to a multiple of 4.
      {3e10f, {60000004, 63157899, 66666672, 75000004, 85714292}},
  };
  for (const auto& row : table)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Settle(row.pickaxe, kPlus[i]), row.settled[i]) << "pickaxe " << row.pickaxe << ", bonus " << kPlus[i];
}

// Past about 1.07e12 the quotient no longer fits an int32, and with a bonus
// the sum does not either: both hold at the top of the range.
TEST(RebuildPointsTest, SaturateAtTheTopOfTheRange) {
  const FixedPoint cases[] = {
      {1.07e12f, 0.0f, 2140000000},
      {1.08e12f, 0.0f, kMax},
      {1.07e12f, 0.05f, kMax},
      {2e12f, 0.3f, kMax},
      {std::numeric_limits<float>::infinity(), 0.3f, kMax},
      {std::numeric_limits<float>::quiet_NaN(), 0.3f, 0},
  };
  for (const FixedPoint& c : cases) EXPECT_EQ(Settle(c.pickaxe, c.plus), c.settled) << "pickaxe " << c.pickaxe;
  EXPECT_EQ(NextRebuildPoints(2e12f, 0.3f, kMax), kMax);
  EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
  EXPECT_EQ(SaturatingAdd(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SaturatingSub(kMax, -5), kMax);
}

TEST(RebuildPointsTest, RiseFrameByFrameAndDecayAfterARebuild) {
  int32_t points = 0;
  for (int32_t expected : {200, 260, 278, 283, 285, 286, 286}) {
    points = NextRebuildPoints(100000.0f, 0.3f, points);
    EXPECT_EQ(points, expected);
  }
  for (int32_t expected : {86, 26, 8, 2, 1, 0, 0}) {
    points = NextRebuildPoints(1.0f, 0.3f, points);
    EXPECT_EQ(points, expected);
  }
}

class RebuildTest : public GameFixture {
 protected:
  // Opens the panel and the rebuild dialog, as a player would.
  void OpenDialog() {
    if (!W().FindByName("RebuildPanel")->ActiveSelf()) Press("Open.OpenRebuild");
    Press("RebuildNew.ButtonOpen");
  }
  std::string Mid() { return Query("label RebuildNew.Mid"); }
};

TEST_F(RebuildTest, BodyShowsTheBalanceAndTheLastFramesPoints) {
  EXPECT_EQ(Mid(), "Rebuilds points: 0         Next Rebuild + 0");
  S().RebuildNew.RebuildsTotal = 7;
  S().PickaxeLvL.LvL = 100000.0f;
  S().RebuildPlus5.IsBought = 1;
  S().RebuildPlus10.IsBought = 1;
  S().RebuildPlus20.IsBought = 1;
  S().RebuildPlus30.IsBought = 1;
  Frames(1);
  EXPECT_EQ(Query("get RebuildNew.RebuildPoints"), "200");
  EXPECT_EQ(Mid(), "Rebuilds points: 7         Next Rebuild + 0");
  Frames(1);
  EXPECT_EQ(Mid(), "Rebuilds points: 7         Next Rebuild + 200");
  Frames(10);
  EXPECT_EQ(Mid(), "Rebuilds points: 7         Next Rebuild + 286");
}

TEST_F(RebuildTest, BonusCountsOnlyUpToTheFirstPerkNotBought) {
  S().RebuildPlus5.IsBought = 1;
  S().RebuildPlus20.IsBought = 1;
  Frames(1);
  EXPECT_EQ(S().RebuildNew.RebuildPlus, 0.05f);
  S().RebuildPlus10.IsBought = 1;
  Frames(1);
  EXPECT_EQ(S().RebuildNew.RebuildPlus, 0.2f);
}

// The confirm button says at opening whether the level allows a rebuild,
// and the rebuild is allowed from MinLvl on: it adds the points (none below a
// pickaxe of 251, and still it rebuilds), resets the run and keeps the rest,
// and the points then decay with the pickaxe back at 1.
TEST_F(RebuildTest, NeedsTheMinimumLevelThenResetsTheRunAndKeepsTheRest) {
  const struct {
    int32_t level;
    float pickaxe;
    const char* ok;
    bool allowed;
    int32_t totalAfter;
  } cases[] = {{29, 5000.0f, " Min. level 30", false, 3},
               {30, 250.0f, " Ok, lets go! ", true, 3},
               {30, 5000.0f, " Ok, lets go! ", true, 13},
               {31, 5000.0f, " Ok, lets go! ", true, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ", pickaxe " + std::to_string(c.pickaxe));
    GameState& s = S();
    s.Spawner.LevelLvL = c.level;
    s.PickaxeLvL.LvL = c.pickaxe;
    s.RebuildNew.RebuildsTotal = 3;
    s.RebuildNew.Ready = 0;
    s.MoneyScript.MoneyCount = 1e6f;
    s.CounterR.WoodCount = 50;
    s.AutoClicker.PerS = 40;
    s.PickaxeIMG.AdPoints = 12;
    s.PickaxeIMG.Sellected = 3;
    s.DMG.DMGBonuss = 2;
    s.DMG.timer = 30;
    s.AudioScriptButton.Music = 0;
    s.AchievementsCounter.TreesCounter = 77;
    s.BossHP4.IsBought = 1;
    Frames(2);
    OpenDialog();
    EXPECT_EQ(Query("label RebuildNew.Title"), " Rebuild! ");
    EXPECT_EQ(Query("label RebuildNew.Ok"), c.ok);
    Press("RebuildNew.ButtonAccept");
    EXPECT_EQ(Active("RebuildNew.AskButton"), !c.allowed);
    EXPECT_EQ(s.Open.LoadUI, !c.allowed);
    EXPECT_EQ(s.RebuildNew.RebuildsTotal, c.totalAfter);
    EXPECT_EQ(s.RebuildNew.Ready, c.allowed ? 1 : 0);
    // The run.
    EXPECT_EQ(s.Spawner.LevelLvL, c.allowed ? 1 : c.level);
    EXPECT_EQ(s.PickaxeLvL.LvL, c.allowed ? 1.0f : c.pickaxe);
    EXPECT_EQ(s.MoneyScript.MoneyCount, c.allowed ? 0.0f : 1e6f);
    EXPECT_EQ(s.CounterR.WoodCount, c.allowed ? 0.0f : 50.0f);
    EXPECT_EQ(s.AutoClicker.PerS, c.allowed ? 1.0f : 40.0f);
    // The rest.
    EXPECT_EQ(s.PickaxeIMG.AdPoints, 12);
    EXPECT_EQ(s.PickaxeIMG.Sellected, 3);
    EXPECT_EQ(s.DMG.DMGBonuss, 2.0f);
    EXPECT_GT(s.DMG.timer, 29.0f);
    EXPECT_EQ(s.AudioScriptButton.Music, 0.0f);
    EXPECT_EQ(s.AchievementsCounter.TreesCounter, 77);
    EXPECT_EQ(s.BossHP4.IsBought, 1);
    if (c.allowed) {
      Frames(1);
      EXPECT_EQ(Query("get RebuildNew.RebuildPoints"), "0");
    } else {
      Press("RebuildNew.ButtonClose");
    }
  }
}

// The Ok text is fixed when the dialog opens: reaching the level while it
// stays open changes neither the text nor the outcome of the level test.
TEST_F(RebuildTest, OkTextIsNotRefreshedWhileOpen) {
  S().Spawner.LevelLvL = 12;
  OpenDialog();
  S().Spawner.LevelLvL = 30;
  Frames(3);
  EXPECT_EQ(Query("label RebuildNew.Ok"), " Min. level 30");
  Press("RebuildNew.ButtonAccept");
  EXPECT_EQ(S().RebuildNew.Ready, 1);
}

// A balance near the top of the range holds there instead of wrapping round
// to a negative one.
TEST_F(RebuildTest, BalanceSaturates) {
  S().Spawner.LevelLvL = 30;
  S().PickaxeLvL.LvL = 2e12f;
  S().RebuildNew.RebuildsTotal = kMax - 5;
  Frames(2);
  EXPECT_EQ(Query("get RebuildNew.RebuildPoints"), std::to_string(kMax));
  OpenDialog();
  Press("RebuildNew.ButtonAccept");
  EXPECT_EQ(S().RebuildNew.RebuildsTotal, kMax);
  EXPECT_EQ(Mid(), "Rebuilds points: 2147483647         Next Rebuild + 2147483647");
}

// The first offers stay hidden until the first rebuild; from then on they
// are shown in every frame, and a full reset hides nothing.
TEST_F(RebuildTest, FirstOffersShowFromTheFirstRebuildOn) {
  const char* const firsts[] = {"DMG", "BossHP", "NextBoss", "Upgrades", "IdleDMG"};
  const char* const offers[] = {"PickaxeDMG3Offer", "BossHP4Offer", "MinMonsters9Offer", "RebuildPlus5Offer",
                                "IdleDMG10Offer"};
  Frames(5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Query(std::string("get RebuildNew.") + firsts[i]), offers[i]);
    EXPECT_FALSE(Active(offers[i]));
  }
  S().Spawner.LevelLvL = 30;
  OpenDialog();
  Press("RebuildNew.ButtonAccept");
  for (const char* offer : offers) EXPECT_TRUE(Active(offer)) << offer;
  for (const char* offer : offers) W().FindByName(offer)->SetActive(false);
  Frames(1);
  for (const char* offer : offers) EXPECT_TRUE(Active(offer)) << offer;

  Press("Settings.Toggle");
  Press("ResetGame.Button");
  Press("ResetGame.YesButton");
  EXPECT_EQ(S().RebuildNew.Ready, 0);
  Frames(2);
  for (const char* offer : offers) EXPECT_TRUE(Active(offer)) << offer;
}

}  // namespace
}  // namespace quarry
