// The settings panel as a player uses it: the gear opens it, each button
// changes its setting and shows it, the back key closes it over any dialog,
// the reset button lives in it, and the How to play page opens from it and
// from the information dialog, giving back whatever lay under it.
#include "settings/settings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace quarry {
namespace {

using testing_support::GameFixture;

class SettingsPanelTest : public GameFixture {
 protected:
  std::string Setting(const std::string& name) { return Query("setting " + name); }
  std::string Colour(const std::string& object) { return Query("color " + object); }
  // One press of the back key, down for a frame and up again.
  void Back() { Run("key down back\nframes 1\nkey up back\nframes 1"); }
};

TEST_F(SettingsPanelTest, TheGearOpensThePanelWhereTheResetButtonNowIs) {
  EXPECT_EQ(Query("pressable Settings.Toggle"), "true") << "the gear on the top bar";
  EXPECT_EQ(Query("pressable ResetGame.Button"), "false") << "no reset button beside the sound switches";
  Press("Settings.Toggle");
  EXPECT_EQ(Query("active Settings"), "true");
  EXPECT_TRUE(S().Open.LoadUI);
  EXPECT_EQ(Query("pressable ResetGame.Button"), "true");
  Press("Settings.Toggle");
  EXPECT_EQ(Query("active Settings"), "false");
  EXPECT_FALSE(S().Open.LoadUI);
  Press("Settings.Toggle");
  Press("Settings.Close");
  EXPECT_EQ(Query("active Settings"), "false");
  EXPECT_FALSE(S().Open.LoadUI);
}

TEST_F(SettingsPanelTest, EachButtonChangesItsSettingAndShowsIt) {
  Press("Settings.Toggle");
  // As it opens, the game's own notation and 8 h are the chosen ones.
  const std::string gold = Colour("NotationGame"), plain = Colour("NotationScientific");
  ASSERT_NE(gold, plain);
  EXPECT_EQ(Colour("AwayCap8h"), gold);
  const struct {
    const char* handler;
    const char* setting;
    const char* value;
    const char* shows;  // the object that shows it: a chosen choice in gold, a switch's caption
    const char* text;   // the caption expected, or empty for a choice
  } cases[] = {
      {"NotationGame", "notation", "game", "NotationGame", ""},
      {"NotationScientific", "notation", "scientific", "NotationScientific", ""},
      {"NotationEngineering", "notation", "engineering", "NotationEngineering", ""},
      {"Away", "away", "on", "AwaySwitch", "On"},
      {"Away", "away", "off", "AwaySwitch", "Off"},
      {"AwayCap1h", "away-cap", "3600", "AwayCap1h", ""},
      {"AwayCap24h", "away-cap", "86400", "AwayCap24h", ""},
      {"AwayCap3d", "away-cap", "259200", "AwayCap3d", ""},
      {"AwayCap8h", "away-cap", "28800", "AwayCap8h", ""},
      {"RatePrompt", "rate-prompt", "off", "RatePromptSwitch", "Off"},
      {"ReduceMotion", "reduce-motion", "on", "ReduceMotionSwitch", "On"},
      {"Vibration", "vibration", "on", "VibrationSwitch", "On"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    Press(std::string("Settings.") + c.handler);
    EXPECT_EQ(Setting(c.setting), c.value);
    if (*c.text) {
      EXPECT_EQ(Query(std::string("label ") + c.shows), c.text);
    } else {
      EXPECT_EQ(Colour(c.shows), gold) << "the chosen one in gold";
    }
  }
  EXPECT_EQ(Colour("NotationGame"), plain) << "the others not";
  EXPECT_EQ(Colour("AwayCap3d"), plain);

  // A setting changed elsewhere (the script) shows as well.
  Run("setting notation game\nsetting rate-prompt on\nframes 1");
  EXPECT_EQ(Colour("NotationGame"), gold);
  EXPECT_EQ(Colour("NotationEngineering"), plain);
  EXPECT_EQ(Query("label RatePromptSwitch"), "On");
}

TEST_F(SettingsPanelTest, VolumesStepByTenBesideTheGamesOwnSwitches) {
  Press("Settings.Toggle");
  Run("setting music-volume 55");
  const struct {
    const char* handler;
    const char* setting;
    const char* value;
  } steps[] = {
      {"MusicDown", "music-volume", "50"}, {"MusicDown", "music-volume", "40"}, {"MusicUp", "music-volume", "50"},
      {"SoundUp", "sound-volume", "100"},  {"SoundDown", "sound-volume", "90"},
  };
  for (const auto& s : steps) {
    Press(std::string("Settings.") + s.handler);
    EXPECT_EQ(Setting(s.setting), s.value) << s.handler;
  }
  Run("setting sound-volume 3");
  for (int i = 0; i < 2; ++i) Press("Settings.SoundDown");
  EXPECT_EQ(Setting("sound-volume"), "0") << "not below 0";
  EXPECT_EQ(Query("label SettingsPanel.musicLevel"), "50 %");
  EXPECT_EQ(Query("get SettingsPanel.musicBar"), "MusicBar");
  EXPECT_FLOAT_EQ(W().FindByName("MusicBar")->GetComponent<Meter>()->fraction, 0.5f);

  // The switch beside it is the game's: it flips the game's field, which
  // the top bar's switch shows too.
  ASSERT_EQ(S().AudioScriptButton.Music, 1.0f);
  Run("press MusicSwitch.MusicButtonClick");
  Frames(1);
  EXPECT_EQ(S().AudioScriptButton.Music, 0.0f);
  EXPECT_EQ(Query("sprite MusicSwitch"), "switch_off");
  EXPECT_EQ(Query("sprite MusicButton"), "switch_off");
  EXPECT_EQ(Query("label SettingsPanel.musicLevel"), "50 % (off)");
  EXPECT_EQ(Setting("music-volume"), "50") << "the switch keeps its own rule";
}

TEST_F(SettingsPanelTest, TheBackKeyClosesThePanelAndTheResetDialogOverItButStaysOnTheMiningScreen) {
  Press("Settings.Toggle");
  Press("ResetGame.Button");
  EXPECT_EQ(Query("active ResetGame.This"), "true");
  Back();
  EXPECT_EQ(Query("active ResetGame.This"), "false");
  EXPECT_EQ(Query("active Settings"), "false");
  EXPECT_FALSE(S().Open.LoadUI);
  EXPECT_EQ(Query("scene"), "Game");
  Back();
  EXPECT_EQ(Query("scene"), "Menu") << "with nothing open the back key leaves, as before";
}

TEST_F(SettingsPanelTest, HowToPlayOpensFromTheInfoDialogAndFromThePanelAndGoesBackToIt) {
  Press("OpenInfo.ButtonOpen");
  EXPECT_EQ(Query("label OpenInfo.Title"), " Test ! ") << "the dialog's own texts stay";
  Press("InfoHowToPlay.Open");
  EXPECT_EQ(Query("active HowToPlayPage"), "true");
  Press("HowToPlay.Close");
  EXPECT_EQ(Query("active HowToPlayPage"), "false");
  EXPECT_EQ(Query("active OpenInfo.AskButton"), "true");
  EXPECT_TRUE(S().Open.LoadUI) << "the dialog under it still shows";
  Press("OpenInfo.ButtonClose");

  Press("Settings.Toggle");
  Press("SettingsHowToPlay.Open");
  EXPECT_EQ(Query("active HowToPlayPage"), "true");
  Back();
  EXPECT_EQ(Query("active HowToPlayPage"), "false");
  EXPECT_EQ(Query("active Settings"), "false");
  EXPECT_FALSE(S().Open.LoadUI);
  EXPECT_EQ(Query("scene"), "Game");
}

// A device without vibration (the desktop) shows the switch, but it takes
// no press.
TEST(SettingsPanelWithoutVibration, TheSwitchTakesNoPress) {
  NullVibrator none;
  Host host;
  FrontServices services;
  services.vibrator = &none;
  host.Start(services);
  std::string out, error;
  ASSERT_TRUE(
      host.RunLines("load Game\nframes 1\npress Settings.Toggle\nframes 1\n"
                    "label VibrationCaption\npressable Settings.Vibration\nsetting vibration",
                    out, error))
      << error;
  EXPECT_EQ(out, "Vibration (on phones)\nfalse\noff\n");
}

}  // namespace
}  // namespace quarry
