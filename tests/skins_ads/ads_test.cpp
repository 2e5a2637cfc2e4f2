// The rewarded video from the game's side: initialisation, the button's
// readiness, the three results and the reward table, the ad-points label and
// the interstitial pacing.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "scenes/game.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

class AdsTest : public testing_support::GameFixture {
 protected:
  // A video through the button, as a player starts it, with the result the
  // service reports. Its frames last no time, so the timers read as the
  // reward left them.
  void WatchVideo(const char* result) {
    Run("ad ready");
    Frames(1, 0.0f);
    Run("press AdRewarded2xDMG.ShowAd");
    Frames(1, 0.0f);
    Run(std::string("ad ") + result);
    Frames(1, 0.0f);
  }
  ScriptedAds& Ads() { return session_.scriptedAds; }
};

TEST_F(AdsTest, TheButtonFollowsReadinessAndAPressStartsOneShow) {
  EXPECT_EQ(Query("interactable VideoButton"), "false");
  EXPECT_EQ(Query("pressable AdRewarded2xDMG.ShowAd"), "false");
  Run("ad ready");
  Frames(1);
  EXPECT_EQ(Query("interactable VideoButton"), "true");
  Press("AdRewarded2xDMG.ShowAd");
  EXPECT_EQ(Ads().Shows(), 1);
  Run("ad notready");
  Frames(1);
  EXPECT_EQ(Query("interactable VideoButton"), "false");
  Run("press AdRewarded2xDMG.ShowAd");
  Frames(1);
  EXPECT_EQ(Ads().Shows(), 1);
}

TEST_F(AdsTest, BothComponentsInitialiseWhenSupportedAndOnlyADWhenNot) {
  EXPECT_EQ(Ads().Initializations(), 2);
  EXPECT_EQ(Ads().GameId(), AdGameId());
  Ads().SetSupported(false);
  Run("restart\nload Game");
  Frames(1);
  EXPECT_EQ(Ads().Initializations(), 3);
}

struct RewardCase {
  bool code;          // SpecialCode.CodeAccepted
  int32_t before;     // ad points before the video
  float bonusBefore;  // DMG.DMGBonuss before the video
  float bonus;        // after it
  float timer;        // DMG.timer after it
};

TEST_F(AdsTest, AFinishedVideoPaysTheRewardOfItsRow) {
  const RewardCase cases[] = {
      {false, 0, 1.0f, 1.0f + 0.3f, 300},   {false, 99, 1.0f, 1.0f + 0.3f, 300}, {false, 100, 1.0f, 1.0f + 0.3f, 600},
      {false, 101, 1.0f, 1.0f + 0.3f, 600}, {false, 5, 1.3f, 1.3f + 0.3f, 300},  {true, 0, 1.0f, 2.0f, 1200},
      {true, 100, 1.0f, 2.0f, 1200},        {true, 7, 1.3f, 1.3f + 1.0f, 1200},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(std::string(c.code ? "code, " : "no code, ") + std::to_string(c.before) + " points");
    S().SpecialCode.CodeAccepted = c.code;
    S().PickaxeIMG.AdPoints = c.before;
    S().DMG.DMGBonuss = c.bonusBefore;
    S().DMG.timer = 250;
    S().AD.timer = 50;
    WatchVideo("finished");
    EXPECT_EQ(S().PickaxeIMG.AdPoints, c.before + 1);
    EXPECT_EQ(S().DMG.DMGBonuss, c.bonus);
    EXPECT_EQ(S().DMG.timer, c.timer);
    EXPECT_EQ(S().AD.timer, 0.0f);
  }
}

TEST_F(AdsTest, TwoVideosInARowStackTheMultiplierAndSetTheTimerAgain) {
  WatchVideo("finished");
  Frames(60);
  WatchVideo("finished");
  EXPECT_EQ(S().DMG.DMGBonuss, (1.0f + 0.3f) + 0.3f);
  EXPECT_EQ(S().DMG.timer, 300.0f);
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 2);
  // When the time runs out every stacked bonus ends at once.
  Frames(1, 301.0f);
  EXPECT_EQ(S().DMG.DMGBonuss, 1.0f);
}

TEST_F(AdsTest, FailedAndSkippedVideosOnlyLog) {
  Run("log");
  S().PickaxeIMG.AdPoints = 42;
  S().DMG.timer = 250;
  S().AD.timer = 50;
  WatchVideo("failed");
  WatchVideo("skipped");
  EXPECT_EQ(Run("log"), "error: Video failed to show\nwarning: The player skipped the video - DO NOT REWARD!\n.\n");
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 42);
  EXPECT_EQ(S().DMG.DMGBonuss, 1.0f);
  EXPECT_EQ(S().DMG.timer, 250.0f);
  EXPECT_EQ(S().AD.timer, 50.0f);
}

// The result of a video whose button is gone (the scene left, the game
// restarted) reaches nothing and pays nothing.
TEST_F(AdsTest, AResultAfterTheButtonIsGoneIsDropped) {
  Run("ad ready");
  Frames(1);
  Press("AdRewarded2xDMG.ShowAd");
  Run("key down back");
  Frames(1);
  Run("key up back\nad finished");
  Frames(2);
  ASSERT_EQ(Query("scene"), "Menu");
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 0);

  Run("load Game");
  Frames(1);
  Press("AdRewarded2xDMG.ShowAd");
  Run("restart\nad finished");
  Frames(2);
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 0);
}

TEST_F(AdsTest, TheLabelShowsTheAdPointsBetweenItsTwoTexts) {
  Show("SkinsPage1");
  for (int32_t points : {0, 42, -7, INT_MIN}) {
    S().PickaxeIMG.AdPoints = points;
    Frames(1);
    EXPECT_EQ(Query("label Adpoints.poits"), "For each ad & Boss +1 Points == " + std::to_string(points) +
                                                 " Points Hold fo more details about pickaxe.");
  }
}

// An advertising service that always has an interstitial ready.
class InterstitialAds : public NullAds {
 public:
  bool IsReadyDefault() override { return true; }
  void ShowDefault() override { ++shown; }
  int shown = 0;
};

TEST(Interstitials, NoneIsShownSinceNothingAdvancesTheTimerAndOneOnlyPastIt) {
  InterstitialAds ads;
  Services services;
  services.ads = &ads;
  Game game(services);
  game.GetWorld().LoadScene(kGameScene);
  for (int i = 0; i < 200; ++i) game.Frame(1.0f);
  EXPECT_EQ(game.State().AD.timer, 0.0f);
  EXPECT_EQ(ads.shown, 0);
  game.State().AD.timer = 120;
  game.Frame(1.0f / 60.0f);
  EXPECT_EQ(ads.shown, 0);
  game.State().AD.timer = 120.5f;
  game.Frame(1.0f / 60.0f);
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(game.State().AD.timer, 0.0f);
}

}  // namespace
}  // namespace quarry
