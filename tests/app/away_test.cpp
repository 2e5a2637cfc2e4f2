// Progress while away through the host: off by default and then silent; the
// last-seen moment in the save; a start and a hidden window credit the time
// since, cut to the cap; the dialog from a minute on; the moments that credit
// nothing with one warning; a file save across a real restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host.h"
#include "away/keeper.h"
#include "support/files.h"
#include "support/test_host.h"

namespace quarry {
namespace {

using testing_support::Lines;
using testing_support::TempFolder;
using testing_support::TestHost;

// A game some way in, on the mining screen, the setting on.
constexpr const char* kMidGame =
    "pref Wiped int 1\npref LevelLvl int 5\npref PerS float 300\nsetting away on\nload Game\nframes 2\n";

// Zero also stands for no report at all, so a test that expects 0 passes whether nothing was ever
// credited or the last report was emptied.
uint64_t Credited(Host& host) {
  const away::Report* r = host.AwayKeeper().Last();
  return r ? r->tally.frames : 0;
}

TEST(AwayTest, OffByDefaultNothingIsKeptAndNothingCredited) {
  TestHost host;
  Lines(host, "pref Wiped int 1\npref PerS float 300\nload Game\nframes 2");
  // Read after the mining screen has run, so the later comparison is exact: neither the two hours
  // nor the one frame played after them may move the count.
  const std::string wood = Lines(host, "get CounterR.WoodCount");
  Lines(host, "away 7200\nload Game\nframes 1");
  // A lone dot is an empty report.
  EXPECT_EQ(Lines(host, "report"), ".\n");
  EXPECT_EQ(Lines(host, "get CounterR.WoodCount"), wood);
  EXPECT_EQ(Lines(host, "prefs").find(away::Keeper::kLastSeenKey), std::string::npos) << "a key of ours in the save";
  EXPECT_EQ(Lines(host, "active AwayReport"), "false\n");
}

TEST(AwayTest, AStartCreditsTheTimeSinceTheGameWasLastSeenAndTheDialogClosesOnAPress) {
  TestHost host;
  Lines(host, kMidGame);
  EXPECT_NE(Lines(host, "prefs").find("AwayLastSeen int 1735689600"), std::string::npos) << "seen now, on the clock";
  // The away command moves the clock on and starts the game again, which leaves it outside the
  // mining screen. The hour is only owed at this point; it is credited once Game is loaded and a
  // frame has run.
  Lines(host, "away 3600");
  EXPECT_EQ(Credited(host), 0u) << "the mining screen is not open yet";
  Lines(host, "load Game\nframes 1");
  // Credit is counted in frames at 60 a second: 3600 s * 60 = 216000.
  EXPECT_EQ(Credited(host), 216000u);
  EXPECT_EQ(Lines(host, "active AwayReport"), "true\n");
  EXPECT_EQ(Lines(host, "label AwayDialog.Line1"), "Away for 1 h\n");
  const std::string report = Lines(host, "report");
  EXPECT_EQ(report.substr(0, 13), "Away for 1 h\n");
  EXPECT_EQ(report.find("cap"), std::string::npos);
  Lines(host, "press AwayDialog.Close\nframes 1");
  EXPECT_EQ(Lines(host, "active AwayReport\nget Open.LoadUI"), "false\nfalse\n");
  EXPECT_EQ(Lines(host, "report"), report) << "the report stays for the script";
  EXPECT_EQ(host.AwayKeeper().Pending(), 0);
}

TEST(AwayTest, WhatWasCreditedIsInTheSaveAtOnce) {
  TestHost host;
  Lines(host, kMidGame);
  Lines(host, "away 3600\nload Game\nframes 1");
  const std::string trees = Lines(host, "get AchievementsCounter.TreesCounter");
  const std::string prefs = Lines(host, "prefs");
  // The value from Lines ends in a newline, so the needle spans a whole line of the listing and a
  // count of 12 cannot match 120.
  EXPECT_NE(prefs.find("\nTrees int " + trees), std::string::npos) << trees << " in\n" << prefs;
}

TEST(AwayTest, TheBackKeyClosesTheDialogAndStaysOnTheMiningScreen) {
  TestHost host;
  Lines(host, kMidGame);
  // Ten minutes is enough to open the dialog. The key goes down and up with a frame after each, so
  // a press that also reached the screen below would have had its chance to change the scene.
  Lines(host, "away 600\nload Game\nframes 1\nkey down back\nframes 1\nkey up back\nframes 1");
  EXPECT_EQ(Lines(host, "active AwayReport\nscene"), "false\nGame\n");
}

TEST(AwayTest, AJumpPastTheCapCreditsTheCapAndSaysSoBelowAMinuteNoDialog) {
  // The frames are the smaller of the time and the cap, times 60: five hours under a cap of 3600
  // give 216000, and 59.5 s give 3570. The dialog goes by the time away, not by the time credited:
  // 59.5 s shows none and 60 s does, while the last row shows it for 600 s although its cap of 1
  // leaves only 60 frames.
  const struct {
    const char* cap;
    double seconds;
    uint64_t frames;
    bool capped, dialog;
  } cases[] = {
      {"3600", 5 * 3600, 3600 * 60, true, true},
      {"259200", 10 * 86400, 259200ull * 60, true, true},
      {"28800", 59.5, 3570, false, false},
      {"28800", 60, 3600, false, true},
      {"1", 600, 60, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cap) + " " + std::to_string(c.seconds));
    TestHost host;
    Lines(host, kMidGame);
    // std::to_string writes a double with six decimals, so the half second of 59.5 reaches the
    // command.
    Lines(host,
          std::string("setting away-cap ") + c.cap + "\naway " + std::to_string(c.seconds) + "\nload Game\nframes 1");
    EXPECT_EQ(Credited(host), c.frames);
    EXPECT_EQ(host.AwayKeeper().Last()->capped, c.capped);
    EXPECT_EQ(Lines(host, "report").find("Counted up to the cap") != std::string::npos, c.capped);
    EXPECT_EQ(Lines(host, "active AwayReport"), c.dialog ? "true\n" : "false\n");
  }
}

// A host on a save as an earlier run left it, with the setting on.
std::unique_ptr<Host> StartOn(PrefStore& save) {
  auto host = std::make_unique<Host>();
  // The host only borrows the save, so the caller's store must outlive it; the settings store is
  // handed over for good. Both go in before Start, which already judges the last-seen moment.
  host->BorrowStore(save);
  auto settings = std::make_unique<MemoryPrefStore>();
  settings->Put("away", PrefValue::OfInt(1));
  host->UseSettingsStore(std::move(settings));
  host->Start();
  return host;
}

TEST(AwayTest, AMomentThatIsNoMomentCreditsNothingWithOneWarningAndLosesNothing) {
  // The clock stands at 1735689600. A float is refused for its type, even with a plausible value.
  // 1735699600 lies 10000 s ahead, 2 h 46 min 40 s, and the text drops the seconds. 1400000000 is
  // some 335.7 million seconds back, over ten years. Zero counts as a very old moment, not as a
  // missing one, and -7 is reported as a clock that is behind.
  const struct {
    PrefValue lastSeen;
    const char* says;
  } cases[] = {
      {PrefValue::OfFloat(1735689000.0f), "is not a number"},
      {PrefValue::OfFloat(std::nanf("")), "is not a number"},
      {PrefValue::OfInt(1735699600), "the clock is 2 h 46 min behind"},
      {PrefValue::OfInt(-7), "behind"},
      {PrefValue::OfInt(0), "more than ten years ago"},
      {PrefValue::OfInt(1400000000), "more than ten years ago"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    MemoryPrefStore save;
    save.Put("Wiped", PrefValue::OfInt(1));
    save.Put("PerS", PrefValue::OfFloat(300));
    save.Put("WoodCount", PrefValue::OfFloat(1234.5f));
    save.Put(away::Keeper::kLastSeenKey, c.lastSeen);
    auto host = StartOn(save);
    const std::string log = Lines(*host, "log"), notices = Lines(*host, "notices");
    EXPECT_NE(log.find(std::string("warning: Time away not counted: ")), std::string::npos) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
    // The first and the last match are the same one, so the word occurs once.
    EXPECT_EQ(log.find("warning"), log.rfind("warning")) << "one warning: " << log;
    EXPECT_NE(notices.find("warning: Time away not counted"), std::string::npos) << notices;
    Lines(*host, "load Game\nframes 1");
    EXPECT_EQ(Credited(*host), 0u);
    EXPECT_EQ(Lines(*host, "report\nget CounterR.WoodCount\nget AutoClicker.PerS"), ".\n1234.5\n300\n")
        << "the save plays on as it was";
    // The bad value is overwritten with an int, even where it was a float, so the next start has a
    // usable moment.
    EXPECT_NE(Lines(*host, "prefs").find("AwayLastSeen int 1735689600"), std::string::npos) << "seen again from now";
  }
}

TEST(AwayTest, TheClockSetBackWhileClosedCreditsNothingAndSaysSo) {
  TestHost host;
  Lines(host, kMidGame);
  Lines(host, "log\naway -90");
  const std::string log = Lines(host, "log");
  EXPECT_NE(log.find("warning: Time away not counted: the clock is 1 min 30 s behind the moment the game was last "
                     "seen"),
            std::string::npos)
      << log;
  Lines(host, "load Game\nframes 1");
  EXPECT_EQ(Lines(host, "report"), ".\n");
}

TEST(AwayTest, AHiddenWindowCreditsItsTimeOnReturnAndAClockSetBackNothing) {
  TestHost host;
  Lines(host, kMidGame);
  host.SetHidden(true);
  host.fixedClock.Advance(1800);
  host.SetHidden(false);
  // Coming back only notes the time as owed; the next frame credits it.
  EXPECT_EQ(Credited(host), 0u);
  Lines(host, "frames 1");
  EXPECT_EQ(Credited(host), 1800u * 60);
  EXPECT_EQ(Lines(host, "active AwayReport"), "true\n");

  // The clock set back while hidden: nothing, and says so.
  Lines(host, "press AwayDialog.Close\nframes 1\nlog");
  host.SetHidden(true);
  host.fixedClock.Advance(-300);
  host.SetHidden(false);
  Lines(host, "frames 1");
  // The half-hour report from the first return must be gone as well, not left standing as if it
  // belonged to this one.
  EXPECT_EQ(Lines(host, "report"), ".\n");
  EXPECT_NE(Lines(host, "log").find("the clock went back 5 min while the game was hidden"), std::string::npos);
}

TEST(AwayTest, UnderTheBonusVideoTheGameIsPausedSoAHiddenWindowCreditsNothing) {
  Host host;
  FrontServices services;
  services.video = BonusVideoService::Settings{};
  host.Start(services);
  Lines(host, kMidGame);
  Lines(host, "frames 240\npress AdRewarded2xDMG.ShowAd\nframes 2");
  // Without a clip on screen the zero below would prove nothing about the pause, so the test stops
  // here.
  ASSERT_NE(host.Clip(), nullptr) << "the video plays";
  host.SetHidden(true);
  host.fixedClock.Advance(1800);
  host.SetHidden(false);
  Lines(host, "frames 1");
  EXPECT_EQ(Credited(host), 0u);
  // Nothing is owed either, so the half hour is dropped and not just put off until the video ends.
  EXPECT_EQ(host.AwayKeeper().Pending(), 0);
}

TEST(AwayTest, TimeOnTheStartMenuIsNotAwayAndAQuitFromItKeepsWhatIsOwed) {
  TestHost host;
  Lines(host, kMidGame);
  Lines(host, "away 3600");
  host.fixedClock.Advance(600);  // on the menu, playing
  Lines(host, "restart");
  // The hour is still owed after a restart without the mining screen, and the 600 s on the menu
  // are not added: 3600, not 4200. The 100 s below must not count either.
  EXPECT_NEAR(host.AwayKeeper().Pending(), 3600, 1);
  host.fixedClock.Advance(100);
  Lines(host, "load Game\nframes 1");
  EXPECT_NEAR(static_cast<double>(Credited(host)), 3600 * 60, 60);
}

TEST(AwayTest, SwitchedOnTheGameIsSeenFromThenOffNothingIsOwed) {
  TestHost host;
  // An old moment is planted while the setting is off. Switching it on has to replace it with the
  // present, or the years since would be taken for time away.
  Lines(host, "pref Wiped int 1\npref PerS float 300\nload Game\nframes 2\npref AwayLastSeen int 1000000000");
  Lines(host, "setting away on\nframes 1");
  EXPECT_NE(Lines(host, "prefs").find("AwayLastSeen int 1735689600"), std::string::npos);
  // The order matters: the setting goes off while the 1200 s are owed but before the mining screen
  // opens to credit them.
  Lines(host, "away 1200\nsetting away off\nload Game\nframes 1");
  EXPECT_EQ(Credited(host), 0u);
}

TEST(AwayTest, AFileSaveKeepsTheMomentAcrossARealRestart) {
  TempFolder folder("quarry-away");
  const std::string save = (folder.Path() / "save.txt").string(), settings = (folder.Path() / "settings.txt").string();
  std::string before;
  for (int run = 0; run < 2; ++run) {
    // The host lives for one pass, so it has let go of the save before the second run opens the
    // same file.
    Host host;
    std::string error;
    ASSERT_TRUE(host.OpenStore(save, error)) << error;
    ASSERT_TRUE(host.OpenSettings(settings, error)) << error;
    // The second run's clock must be ahead before Start, which compares it with the saved moment:
    // 1735689600 + 7200 = 1735696800. The setting itself comes back from the settings file, as
    // only the first run switches it on.
    host.fixedClock.Advance(run * 7200.0);
    host.Start();
    if (run == 0) {
      Lines(host, kMidGame);
      before = Lines(host, "get AchievementsCounter.TreesCounter");
    } else {
      Lines(host, "load Game\nframes 1");
      EXPECT_EQ(Credited(host), 7200u * 60);
      EXPECT_NE(Lines(host, "get AchievementsCounter.TreesCounter"), before);
    }
  }
  // The file puts the type before the name, the other way round from the prefs command.
  EXPECT_NE(testing_support::ReadFile(save).find("int AwayLastSeen 1735696800"), std::string::npos)
      << "seen at the second run's clock";
}

// The two scenarios' figures, each as its script prints them.
std::string Figures(const char* scenario) {
  std::ifstream in(std::string(QUARRY_TEST_DATA) + "/script/scenarios/" + scenario);
  TestHost host(1);
  std::ostringstream out, err;
  EXPECT_TRUE(host.RunScript(in, out, err)) << err.str();
  const std::string text = out.str();
  const size_t from = text.find("-- figures\n"), to = text.find("-- end\n");
  // ASSERT_TRUE cannot be used in a function that returns a value, so a missing marker is recorded
  // here and the next line returns the whole text; substr from npos would throw.
  EXPECT_TRUE(from != std::string::npos && to != std::string::npos) << text;
  return from == std::string::npos || to == std::string::npos ? text : text.substr(from, to - from);
}

TEST(AwayTest, TheScenarioOfAnHourAwayEndsAsItsHourOfFrames) {
  // One hour credited in one go must print the same figures as the hour played frame by frame,
  // character for character.
  EXPECT_EQ(Figures("away_credit.qs"), Figures("away_frames.qs"));
}

}  // namespace
}  // namespace quarry
