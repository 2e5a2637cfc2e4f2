// Toasts come once for each mark that lights, each skin that unlocks and each
// time a perk comes within reach, never for what was there when the screen
// opened; the badges wait on the bottom bar until their panel is opened.
#include "notices/toasts.h"

#include <gtest/gtest.h>

#include "notices_fixture.h"

namespace quarry {
namespace {

using Strings = std::vector<std::string>;

class ToastsTest : public testing_support::NoticesFixture {};

TEST_F(ToastsTest, ComeOncePerMark) {
  auto& counter = S().AchievementsCounter;
  counter.TreesCounter = 10;
  Frames(5);
  EXPECT_EQ(Posted(), Strings{}) << "the mark comes with the eleventh block";
  counter.TreesCounter = 11;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{"Achievement: Break 10 wood blocks"});
  EXPECT_TRUE(Active("NoticeBanner"));
  EXPECT_TRUE(Active("NoticeIcon"));
  EXPECT_EQ(Query("sprite NoticeIcon"), "icon_achievements");
  counter.TreesCounter = 12;
  Frames(60);
  EXPECT_EQ(Posted(), Strings{}) << "a lit mark is no news";

  // Marks that light together share a toast; each is named once.
  counter.BricksCounter = 101;
  counter.SpendTimeS = 36001;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{"Achievements: Break 10 brick blocks, Break 100 brick blocks, Play for 10 hours"});

  // Lit marks are nothing new to a screen that opens with them.
  Run("load Menu");
  Frames(2);
  Run("load Game");
  Frames(30);
  EXPECT_EQ(Posted(), Strings{});

  // A full reset puts the marks out; the next lighting is news again.
  Run("press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton\nframes 2");
  ASSERT_EQ(counter.TreesCounter, 0);
  counter.TreesCounter = 11;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{"Achievement: Break 10 wood blocks"});
}

TEST_F(ToastsTest, ASkinUnlockedToastsAndBadgesSkinsUntilTheyAreOpened) {
  EXPECT_FALSE(Active("SkinsButtonBadge"));
  S().PickaxeIMG.AdPoints = 2;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{});
  EXPECT_FALSE(Active("SkinsButtonBadge"));
  S().PickaxeIMG.AdPoints = 3;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{"New skin unlocked: Pickaxe 1"});
  EXPECT_EQ(Query("sprite NoticeIcon"), "pickaxe_1");
  EXPECT_TRUE(Active("SkinsButtonBadge"));
  Frames(600);
  EXPECT_TRUE(Active("SkinsButtonBadge")) << "it waits for a look";
  Press("Open.OpenSkins");
  EXPECT_FALSE(Active("SkinsButtonBadge"));
  Press("Open.OpenSkins");
  EXPECT_FALSE(Active("SkinsButtonBadge"));

  // Several at once share a toast; unlocked while the panel shows, no badge.
  Press("Open.OpenSkins");
  S().PickaxeIMG.AdPoints = 13;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{"New skins unlocked: Pickaxes 2, 3, 4"});
  EXPECT_FALSE(Active("SkinsButtonBadge"));
  Press("Open.OpenSkins");
  S().PickaxeIMG.AdPoints = 1000;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{"New skins unlocked: 20 pickaxes"});
  EXPECT_TRUE(Active("SkinsButtonBadge"));
}

TEST_F(ToastsTest, APerkWithinReachToastsAndBadgesRebuildUntilItIsOpened) {
  GameState& s = S();
  s.RebuildNew.RebuildsTotal = 100;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{}) << "no perk is offered before the first rebuild";
  s.RebuildNew.RebuildsTotal = 1;
  s.RebuildNew.Ready = 1;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{}) << "the cheapest offers cost 2";
  EXPECT_FALSE(Active("RebuildButtonBadge"));
  s.RebuildNew.RebuildsTotal = 2;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{std::string(Toasts::kPerkReady)});
  EXPECT_EQ(Query("sprite NoticeIcon"), "icon_rebuild");
  EXPECT_TRUE(Active("RebuildButtonBadge"));
  s.RebuildNew.RebuildsTotal = 3;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{}) << "one was within reach already";
  Press("Open.OpenRebuild");
  EXPECT_FALSE(Active("RebuildButtonBadge"));
  Press("Open.OpenRebuild");

  // Spent, then within reach again: news again. An offer the chain does not
  // show yet does not count.
  for (const PerkStep& step : kPerkSteps) step.IsBought(s) = step.chain != PerkChainId::ClickDamage;
  s.RebuildNew.RebuildsTotal = 2;
  Frames(2);
  EXPECT_EQ(Posted(), Strings{}) << "the click-damage chain opens at 3";
  EXPECT_FALSE(Active("RebuildButtonBadge"));
  s.PickaxeDMG3.IsBought = 1;
  s.RebuildNew.RebuildsTotal = 10;
  Frames(1);
  EXPECT_EQ(Posted(), Strings{std::string(Toasts::kPerkReady)}) << "its second offer costs 10";
  EXPECT_TRUE(Active("RebuildButtonBadge"));
}

TEST_F(ToastsTest, NothingIsNewToAGameThatStartsWithIt) {
  GameState& s = S();
  s.AchievementsCounter.TreesCounter = 1001;
  s.PickaxeIMG.AdPoints = 50;
  s.RebuildNew.Ready = 1;
  s.RebuildNew.RebuildsTotal = 50;
  Frames(2);
  Posted();
  Run("restart\nload Game");
  Frames(30);
  EXPECT_EQ(Posted(), Strings{});
  EXPECT_FALSE(Active("RebuildButtonBadge"));
  EXPECT_FALSE(Active("SkinsButtonBadge"));
}

}  // namespace
}  // namespace quarry
