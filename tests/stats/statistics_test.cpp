// The statistics against the events that made them: an hour of scripted
// play counted by the test itself, kept across a restart and a rebuild,
// cleared by the full reset; bosses lost and beaten in one frame; the time
// credited while away; what a save's damaged or hostile keys leave.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "mining/dmg.h"
#include "platform/file_prefs.h"
#include "stats/stat_rows.h"
#include "stats/stats_keeper.h"
#include "support/files.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

using testing_support::GameFixture;

class StatisticsTest : public GameFixture {
 protected:
  double Stat(const std::string& name) { return std::stod(Query("stat " + name)); }
  // Every statistic by name, as the script prints it.
  std::map<std::string, std::string> All() {
    std::map<std::string, std::string> out;
    for (const std::string& name : StatNames()) out[name] = Query("stat " + name);
    for (int n = 2; n <= StatFigures::kPastRuns; ++n)
      for (const char* what : {"-level", "-duration", "-points"}) {
        const std::string name = "past-" + std::to_string(n) + what;
        out[name] = Query("stat " + name);
      }
    return out;
  }
  bool Pressable(const std::string& handler) { return Query("pressable " + handler) == "true"; }
  void Key(const char* key) { Run(std::string("key down ") + key + "\nframes 1\nkey up " + key + "\nframes 1"); }
};

// What the test saw happen, counted its own way: from the presses it made
// and the game's own fields before and after each frame.
struct Seen {
  int taps = 0, bonusHits = 0, sales = 0, bossesBeaten = 0, bossesLost = 0, videos = 0;
  int pickaxes = 0, autoClickers = 0;
  double tapDamage = 0, bonusDamage = 0, earned = 0, pickaxeSpent = 0, autoClickerSpent = 0;
  double mined[3] = {};
  int frames = 0;
};

void ExpectClose(double got, double want, const char* what) {
  EXPECT_NEAR(got, want, 1e-5 * std::fabs(want) + 1e-3) << what;
}

TEST_F(StatisticsTest, AnHourOfPlayIsCountedEventByEventKeptByARestartAndARebuildAndClearedByTheFullReset) {
  const int32_t startBlocks[3] = {S().AchievementsCounter.TreesCounter, S().AchievementsCounter.BricksCounter,
                                  S().AchievementsCounter.SteelCounter};
  Seen seen;
  // The mining screen's first frame after a load is not play time, as on
  // the game's own clock.
  seen.frames = 0;
  constexpr int kHour = 60 * 60 * 60;
  for (int frame = 0; frame < kHour; ++frame) {
    const int second = frame / 60, tick = frame % 60;
    GameState& s = S();
    const float hpBefore = s.HPBarShow.HP;
    const int32_t levelBefore = s.Spawner.LevelLvL;
    const bool bossBefore = W().FindWithTag(tags::Boss) != nullptr;
    const float resources[3] = {s.CounterR.WoodCount, s.CounterR.BricksCount, s.CounterR.SteelCount};
    const float pickaxeLvL = s.PickaxeLvL.LvL, perS = s.AutoClicker.PerS;
    const float pickaxePrice = s.PickaxeLvL.CostReal, autoClickerPrice = s.AutoClicker.CostReal;

    // Ten taps a second, a sale every half minute, the shop every two
    // minutes, the boss called again once lost, a bonus target hit when
    // one stands, and a video every twenty minutes.
    bool tapped = false, sold = false, bonus = false;
    if (tick % 6 == 0) {
      Run("press DMG.ClickTheButton");
      tapped = true;
    } else if (tick == 3 && W().FindWithTag(tags::BonusPref)) {
      Run("press BonusDMG.OnClick");
      bonus = true;
    }
    if (second % 30 == 29 && tick == 1 && Pressable("MoneyScript.ClickTheButton")) {
      Run("press MoneyScript.ClickTheButton");
      sold = true;
    }
    if (second % 120 == 60 && tick == 1) Run("press Open.OpenShop");
    const bool shopping = second % 120 == 60 && tick == 2;
    if (shopping) Run("press PickaxeLvL.ClickTheButton\npress AutoClicker.ClickTheButton");
    if (second % 120 == 60 && tick == 3) Run("press Open.OpenShop");
    if (second % 10 == 5 && tick == 1 && Pressable("BossButton.OnClickButton")) Run("press BossButton.OnClickButton");
    if (second % 1200 == 600 && tick == 1) Run("ad ready");
    if (second % 1200 == 600 && tick == 2) Run("press AdRewarded2xDMG.ShowAd");
    if (second % 1200 == 600 && tick == 4) {
      Run("ad finished");
      ++seen.videos;
    }
    Frames(1);
    ++seen.frames;

    if (tapped) {
      ++seen.taps;
      if (hpBefore > 0.0f) seen.tapDamage += s.DMG.DMGBShow;
    }
    // A bonus target tapped while no block stands only goes.
    if (bonus && hpBefore > 0.0f) {
      ++seen.bonusHits;
      seen.bonusDamage += s.BonusDMG.BonussDMG;
    }
    if (sold) {
      ++seen.sales;
      float sale = resources[0] + resources[1];
      sale = sale + resources[2];
      seen.earned += sale + sale * (s.MoneyPercent.Multiplier / 100.0f);
    }
    // A sale takes the resources before the frame's blocks break.
    const float after[3] = {s.CounterR.WoodCount, s.CounterR.BricksCount, s.CounterR.SteelCount};
    for (int k = 0; k < 3; ++k) seen.mined[k] += sold ? after[k] : after[k] - resources[k];
    if (shopping && s.PickaxeLvL.LvL != pickaxeLvL) {
      ++seen.pickaxes;
      seen.pickaxeSpent += pickaxePrice;
    }
    if (shopping && s.AutoClicker.PerS != perS) {
      ++seen.autoClickers;
      seen.autoClickerSpent += autoClickerPrice;
    }
    if (s.Spawner.LevelLvL == levelBefore + 1) ++seen.bossesBeaten;
    if (bossBefore && !W().FindWithTag(tags::Boss) && s.Spawner.LevelLvL == levelBefore) ++seen.bossesLost;
  }

  // The hour made something of every kind.
  ASSERT_GT(seen.bossesBeaten, 0);
  ASSERT_GT(seen.bossesLost, 0);
  ASSERT_GT(seen.bonusHits, 0);
  ASSERT_GT(seen.pickaxes, 0);
  ASSERT_GT(seen.autoClickers, 0);
  ASSERT_EQ(seen.videos, 3);
  for (const std::string span : {"", "run-"}) {
    SCOPED_TRACE(span.empty() ? "the whole game" : "this run");
    EXPECT_EQ(Stat(span + "taps"), seen.taps);
    ExpectClose(Stat(span + "tap-damage"), seen.tapDamage, "tap damage");
    EXPECT_EQ(Stat(span + "bonus-hits"), seen.bonusHits);
    ExpectClose(Stat(span + "bonus-damage"), seen.bonusDamage, "bonus damage");
    EXPECT_EQ(Stat(span + "wood-blocks"), S().AchievementsCounter.TreesCounter - startBlocks[0]);
    EXPECT_EQ(Stat(span + "brick-blocks"), S().AchievementsCounter.BricksCounter - startBlocks[1]);
    EXPECT_EQ(Stat(span + "steel-blocks"), S().AchievementsCounter.SteelCounter - startBlocks[2]);
    EXPECT_EQ(Stat(span + "bosses-beaten"), seen.bossesBeaten);
    EXPECT_EQ(Stat(span + "bosses-lost"), seen.bossesLost);
    EXPECT_EQ(Stat(span + "best-level"), S().Spawner.LevelLvL);
    EXPECT_EQ(Stat(span + "sales"), seen.sales);
    ExpectClose(Stat(span + "money-earned"), seen.earned, "money earned");
    EXPECT_EQ(Stat(span + "pickaxe-bought"), seen.pickaxes);
    ExpectClose(Stat(span + "pickaxe-spent"), seen.pickaxeSpent, "spent on the pickaxe");
    EXPECT_EQ(Stat(span + "autoclicker-bought"), seen.autoClickers);
    ExpectClose(Stat(span + "autoclicker-spent"), seen.autoClickerSpent, "spent on the auto-clicker");
    ExpectClose(Stat(span + "money-spent"), seen.pickaxeSpent + seen.autoClickerSpent, "money spent");
    EXPECT_EQ(Stat(span + "sell-bonus-bought"), 0);
    ExpectClose(Stat(span + "wood-mined"), seen.mined[0], "wood mined");
    ExpectClose(Stat(span + "bricks-mined"), seen.mined[1], "bricks mined");
    ExpectClose(Stat(span + "steel-mined"), seen.mined[2], "steel mined");
    EXPECT_EQ(Stat(span + "videos"), seen.videos);
    EXPECT_NEAR(Stat(span + "time-played"), seen.frames / 60.0, 0.002);
    EXPECT_GT(Stat(span + "idle-damage"), 0);
  }

  // A restart reads every figure back from the store; of the two frames
  // after it, the first is the mining screen's first.
  const std::map<std::string, std::string> beforeRestart = All();
  Run("restart\nload Game");
  Frames(2);
  std::map<std::string, std::string> afterRestart = All();
  for (const char* clock : {"time-played", "run-time-played", "run-duration"})
    EXPECT_NEAR(std::stod(afterRestart[clock]), std::stod(beforeRestart.at(clock)) + 1.0 / 60, 0.002) << clock;
  for (auto& [name, value] : afterRestart) {
    if (name.find("time-played") == std::string::npos && name != "run-duration") {
      EXPECT_EQ(value, beforeRestart.at(name)) << name << " after the restart";
    }
  }

  // A rebuild at level 30 or more ends the run where it stands.
  while (S().Spawner.LevelLvL < 30) Key("L");
  Key("K");
  const int32_t reached = S().Spawner.LevelLvL, pointsBefore = S().RebuildNew.RebuildsTotal;
  const double runSeconds = Stat("run-duration");
  Run("press Open.OpenRebuild\nframes 1\npress RebuildNew.ButtonOpen\nframes 1\npress RebuildNew.ButtonAccept");
  Frames(1);
  const int32_t gained = S().RebuildNew.RebuildsTotal - pointsBefore;
  ASSERT_GT(gained, 0);
  EXPECT_EQ(Stat("rebuilds"), 1);
  EXPECT_EQ(Stat("rebuild-points"), gained);
  EXPECT_EQ(Stat("past-runs"), 1);
  EXPECT_EQ(Stat("past-1-level"), reached);
  EXPECT_EQ(Stat("past-1-points"), gained);
  EXPECT_NEAR(Stat("past-1-duration"), runSeconds, 0.1);
  EXPECT_EQ(Stat("taps"), seen.taps) << "the whole game's figures stay";
  EXPECT_EQ(Stat("best-level"), reached);
  EXPECT_EQ(Stat("run-taps"), 0);
  EXPECT_EQ(Stat("run-best-level"), 1);
  EXPECT_LT(Stat("run-duration"), 0.1);
  const std::map<std::string, std::string> afterRebuild = All();
  Run("restart\nload Game");
  Frames(1);
  EXPECT_EQ(Query("stat past-1-points"), afterRebuild.at("past-1-points"));
  EXPECT_EQ(Query("stat taps"), afterRebuild.at("taps"));

  // The full reset clears every figure, in the store too.
  Run("press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton");
  Frames(1);
  for (const auto& [name, value] : All()) {
    if (name.find("time-played") == std::string::npos && name != "run-duration" &&
        name.find("best-level") == std::string::npos) {
      EXPECT_EQ(std::stod(value), 0) << name << " after the full reset";
    }
  }
  EXPECT_EQ(Stat("best-level"), 1) << "the level the reset leaves";
  EXPECT_LT(Stat("time-played"), 0.1);
  Run("restart\nload Game");
  Frames(1);
  EXPECT_EQ(Stat("taps"), 0);
  EXPECT_EQ(Stat("past-runs"), 0);
  EXPECT_LT(Stat("time-played"), 0.1);
}

// A boss stands with its clock about to run out.
class BossClockTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    S().Spawner.KillCount = S().Spawner.NeedKill = 10;
    Frames(1);
    ASSERT_NE(W().FindWithTag(tags::Boss), nullptr);
    S().Spawner.Bosstimer = 0.001f;
    Frames(1);
    ASSERT_LT(S().Spawner.Bosstimer, 0.0f);
  }
};

TEST_F(BossClockTest, ABossWhoseClockRunsOutIsLost) {
  Frames(2);
  EXPECT_EQ(W().FindWithTag(tags::Boss), nullptr);
  EXPECT_EQ(Stat("bosses-lost"), 1);
  EXPECT_EQ(Stat("bosses-beaten"), 0);
}

// The game levels up for a boss that falls in the frame its clock runs out,
// so that boss counts as beaten, not as both.
TEST_F(BossClockTest, ABossBeatenInTheFrameItsClockRunsOutIsBeatenOnly) {
  S().HPBarShow.HP = 0.5f;
  Run("press DMG.ClickTheButton");
  Frames(1);
  EXPECT_EQ(S().Spawner.LevelLvL, 2);
  EXPECT_EQ(Stat("bosses-beaten"), 1);
  EXPECT_EQ(Stat("bosses-lost"), 0);
  EXPECT_EQ(Stat("run-bosses-lost"), 0);
}

// The one call the progress while away makes: its time and what it produced
// count for the whole game and for the run, and stay over a restart.
TEST_F(StatisticsTest, TimeAwayIsCreditedInOneCallAndCountsInTheRunsDuration) {
  const double played = Stat("run-time-played");
  AwayCredit credit;
  credit.seconds = 7200.5f;
  credit.blocks = {30, 12, 3};
  credit.mined = {1500, 800, 90};
  credit.bossesBeaten = 4;
  credit.bossesLost = 1;
  credit.idleDamage = 25000;
  TellAway(S(), credit);
  Frames(1, 0.0f);
  Run("restart\nload Game");
  Frames(1, 0.0f);
  for (const std::string span : {"", "run-"}) {
    EXPECT_EQ(Query("stat " + span + "time-away"), "7200.500") << span;
    EXPECT_EQ(Stat(span + "wood-blocks"), 30) << span;
    EXPECT_EQ(Stat(span + "blocks"), 45) << span;
    EXPECT_EQ(Stat(span + "bricks-mined"), 800) << span;
    EXPECT_EQ(Stat(span + "bosses-beaten"), 4) << span;
    EXPECT_EQ(Stat(span + "bosses-lost"), 1) << span;
    EXPECT_EQ(Stat(span + "idle-damage"), 25000) << span;
  }
  EXPECT_NEAR(Stat("run-duration"), played + 7200.5, 0.001);
  EXPECT_NEAR(Stat("time-played"), played, 0.001) << "time away is not time played";
}

// Time away credited while the window was hidden, its first second run by
// the game's own frames (a tap's shake goes on) and the rest fast-forwarded:
// every block counts once, as the game's own counters count them.
TEST_F(StatisticsTest, TimeAwayCountsEachBlockOnceWhereTheGameRanItsOwnFramesToo) {
  Run("setting away on");
  S().AutoClicker.PerS = 1e6f;
  Frames(120);
  const auto blocks = [this] {
    const auto& a = S().AchievementsCounter;
    return std::array<int32_t, 3>{a.TreesCounter, a.BricksCounter, a.SteelCounter};
  };
  const std::array<int32_t, 3> before = blocks();
  const double counted[3] = {Stat("wood-blocks"), Stat("brick-blocks"), Stat("steel-blocks")};
  // The next idle hit, which breaks a block, comes while the shake runs.
  DMG& dmg = *W().FindWithTag(tags::Finish)->GetComponent<DMG>();
  while (!(dmg.IdleTimer() > 0.6f && dmg.IdleTimer() < 0.7f)) Frames(1);
  Run("press DMG.ClickTheButton");
  Frames(1);
  ASSERT_GT(W().InvokeCount(&dmg), 0) << "the shake runs on";
  session_.SetHidden(true);
  session_.fixedClock.Advance(600);
  session_.SetHidden(false);
  Frames(1);
  EXPECT_EQ(Query("stat time-away"), "600.000");
  const std::array<int32_t, 3> after = blocks();
  ASSERT_GT(after[0] - before[0], 100);
  EXPECT_EQ(Stat("wood-blocks") - counted[0], after[0] - before[0]);
  EXPECT_EQ(Stat("brick-blocks") - counted[1], after[1] - before[1]);
  EXPECT_EQ(Stat("steel-blocks") - counted[2], after[2] - before[2]);
}

// The run's level: a point each time it changes, thinned to every other one
// when the points run out, so the first stays and the newest is added.
TEST_F(StatisticsTest, TheLevelOfTheRunKeepsItsFirstAndNewestPointsWhenThinned) {
  for (int32_t level = 2; level <= 80; ++level) {
    Frames(60);
    S().Spawner.LevelLvL = level;
    Frames(1);
  }
  const StatFigures& f = S().stats;
  ASSERT_GT(f.levelCount, 1);
  ASSERT_LE(f.levelCount, StatFigures::kLevelPoints);
  EXPECT_EQ(f.levels[0].seconds, 0.0f);
  EXPECT_EQ(f.levels[0].level, 1);
  EXPECT_EQ(f.levels[static_cast<size_t>(f.levelCount - 1)].level, 80);
  for (int32_t i = 1; i < f.levelCount; ++i) {
    EXPECT_LT(f.levels[static_cast<size_t>(i - 1)].seconds, f.levels[static_cast<size_t>(i)].seconds) << i;
    EXPECT_LT(f.levels[static_cast<size_t>(i - 1)].level, f.levels[static_cast<size_t>(i)].level) << i;
  }
  EXPECT_EQ(Stat("best-level"), 80);
}

// Keys of the statistics that the figures cannot use are set right, each
// with a warning naming it, and the game goes on.
TEST_F(StatisticsTest, StoredCountsAndTimesTheFiguresCannotUseAreSetRightWithAWarning) {
  Run("pref stats.past int 99\npref stats.levels int -3\npref stats.played.part float nan\n"
      "pref stats.run.away.part float 7\npref stats.taps int 12\nrestart");
  const std::string log = Run("log");
  for (const char* key :
       {"stats.past held 99", "stats.levels held -3", "stats.played.part held nan", "stats.run.away.part held 7"})
    EXPECT_NE(log.find(key), std::string::npos) << key << " in\n" << log;
  EXPECT_EQ(S().stats.pastCount, StatFigures::kPastRuns);
  EXPECT_EQ(S().stats.levelCount, 0);
  EXPECT_EQ(Stat("taps"), 12);
  StartGame();
  EXPECT_EQ(Query("running"), "true");
}

// A damaged save is used as far as it can be read. The statistics' keys are
// declared to the store like the game's own, so those read from the damaged
// part stay in the next save even when nothing changes them, while a key
// nobody uses goes.
TEST(StatisticsSaveTest, AfterADamagedSaveTheStatisticsReadFromItStay) {
  testing_support::TempFolder folder("quarry-stats");
  const std::string save = (folder.Path() / "save.txt").string();
  NullLog log;
  std::string error;
  {
    auto store = FilePrefStore::Open(save, log, error);
    ASSERT_NE(store, nullptr) << error;
    testing_support::TestHost session(1, store.get());
    std::string out;
    ASSERT_TRUE(session.RunLines("load Game\nframes 1\npress DMG.ClickTheButton\nframes 1", out, error)) << error;
  }
  std::string text = testing_support::ReadFile(save);
  const size_t end = text.rfind("end ");
  ASSERT_NE(end, std::string::npos);
  text = text.substr(0, end) + "int zzz-unused 1\nend 00000000\n";
  testing_support::WriteFile(save, text);
  // Without a backup the readable part is all there is.
  for (const std::string& backup : FilePrefStore::BackupPaths(save)) std::filesystem::remove(backup);
  {
    auto store = FilePrefStore::Open(save, log, error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_EQ(store->Origin(), PrefOrigin::Damaged);
    testing_support::TestHost session(1, store.get());
    std::string out;
    ASSERT_TRUE(session.RunLines("load Game\nframes 3\nstat taps", out, error)) << error;
    EXPECT_EQ(out, "1\n");
  }
  const std::string kept = testing_support::ReadFile(save);
  EXPECT_NE(kept.find("int stats.taps 1\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("int stats.levels 1\n"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("zzz-unused"), std::string::npos) << kept;
}

}  // namespace
}  // namespace quarry
