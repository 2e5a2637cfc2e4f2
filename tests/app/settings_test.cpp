// The player's settings: the script's names and values, their own store on
// the device (apart from the save, untouched by the game's resets), and a
// damaged settings file.
#include "state/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/host.h"
#include "support/files.h"
#include "support/test_host.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Runs script lines on a host and checks what they print, or the error they give. Lines that must
// succeed go through Lines; one that must be refused goes through the helper here, which records a
// failure if the line is accepted and hands back the error text to search. The tests about the
// file end one host's scope and then open the same path with a second host, so a value seen there
// has come through the file.
std::string Fails(Host& host, const std::string& line) {
  std::string out, error;
  EXPECT_FALSE(host.RunLines(line, out, error)) << line;
  return error;
}

TEST(SettingsTest, EachSettingStartsAsTheGameAlwaysWasAndTakesOnlyItsOwnValues) {
  Host host;
  host.Start();
  // The bad volumes lie just outside the range: 101 is refused where 100 is the start, and -1 is
  // refused while the other volume takes 0.
  struct Case {
    const char* name;
    const char* start;
    const char* good;
    const char* bad;
  } cases[] = {
      {"notation", "game", "engineering", "roman"}, {"away", "off", "on", "yes"},
      {"away-cap", "28800", "3600", "259201"},      {"rate-prompt", "on", "off", "1"},
      {"reduce-motion", "off", "on", "true"},       {"vibration", "off", "on", ""},
      {"music-volume", "100", "0", "101"},          {"sound-volume", "100", "35", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(host, std::string("setting ") + c.name), std::string(c.start) + "\n");
    // An empty bad value means there is none to try, as for vibration; for the rest, a refused
    // line must also leave the start value in place.
    if (*c.bad) {
      const std::string error = Fails(host, std::string("setting ") + c.name + " " + c.bad);
      EXPECT_NE(error.find("setting " + std::string(c.name) + " takes "), std::string::npos) << error;
      EXPECT_EQ(Lines(host, std::string("setting ") + c.name), std::string(c.start) + "\n") << "unchanged";
    }
    Lines(host, std::string("setting ") + c.name + " " + c.good);
    EXPECT_EQ(Lines(host, std::string("setting ") + c.name), std::string(c.good) + "\n");
  }
  EXPECT_NE(Fails(host, "setting colour").find("no setting 'colour'; the settings are notation, away"),
            std::string::npos);
}

TEST(SettingsTest, KeptInTheirOwnFileAcrossRunsAndUntouchedByTheFullReset) {
  TempFolder folder("quarry-settings");
  const std::string save = (folder.Path() / "save.txt").string(), settings = (folder.Path() / "settings.txt").string();
  {
    Host host;
    std::string error;
    ASSERT_TRUE(host.OpenStore(save, error)) << error;
    ASSERT_TRUE(host.OpenSettings(settings, error)) << error;
    host.Start();
    Lines(host, "load Game\nframes 2\nsetting notation scientific\nsetting music-volume 40\nframes 1");
    // The full reset clears the game, not how the device shows it.
    Lines(host,
          "press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton\nframes "
          "1\nrestart");
    EXPECT_EQ(Lines(host, "setting notation\nsetting music-volume"), "scientific\n40\n");
    EXPECT_EQ(Lines(host, "prefs").find("notation"), std::string::npos) << "a setting in the save";
  }
  EXPECT_EQ(ReadFile(save).find("notation"), std::string::npos);
  // The file holds the choice as a number, so scientific is found as 1 and not by its name.
  EXPECT_NE(ReadFile(settings).find("int notation 1"), std::string::npos) << ReadFile(settings);

  // Only the settings are opened here, not the save, so the two changed values must come from the
  // settings file; away was not set before and reads its start value.
  Host again;
  std::string error;
  ASSERT_TRUE(again.OpenSettings(settings, error)) << error;
  again.Start();
  EXPECT_EQ(Lines(again, "setting notation\nsetting music-volume\nsetting away"), "scientific\n40\noff\n");
}

TEST(SettingsTest, ADamagedOrHostileSettingsFileIsKeptAsideAndItsBadValuesAreTheDefaults) {
  TempFolder folder("quarry-settings");
  const fs::path settings = folder.Path() / "settings.txt";
  // Not a save text at all: the store keeps it aside and starts empty.
  WriteFile(settings, "this is not a settings file\n");
  {
    Host host;
    std::string error;
    ASSERT_TRUE(host.OpenSettings(settings.string(), error)) << error;
    host.Start();
    EXPECT_EQ(Lines(host, "setting notation"), "game\n");
    bool keptAside = false;
    // The copy is looked for by its content, so the test does not depend on the name it is given.
    for (const auto& e : fs::directory_iterator(folder.Path()))
      keptAside = keptAside || ReadFile(e.path()) == "this is not a settings file\n";
    EXPECT_TRUE(keptAside) << "the damaged file is kept";
    // Values that no setting can hold, written as an older or foreign run might.
    host.SettingsStore().SetInt("notation", 7);
    // Writing to the store directly goes round the check of the setting line, which refuses even
    // 101 in the first test.
    host.SettingsStore().SetInt("music-volume", 250);
    host.SettingsStore().SetInt("away", 1);
  }
  Host host;
  std::string error;
  ASSERT_TRUE(host.OpenSettings(settings.string(), error)) << error;
  host.Start();
  // Each value is judged alone: the two bad ones fall back to game and 100, while the good 1
  // beside them is still read as on.
  EXPECT_EQ(Lines(host, "setting notation\nsetting music-volume\nsetting away"), "game\n100\non\n");
  const std::string log = Lines(host, "log");
  EXPECT_NE(log.find("warning: the setting notation held 7, which it cannot be; it is game"), std::string::npos) << log;
  EXPECT_NE(log.find("warning: the setting music-volume held 250"), std::string::npos) << log;
}

}  // namespace
}  // namespace quarry
