// Panels, dialogs and the back key on the mining screen, and quitting from
// the start menu, driven through the game's own scenes as a player would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets.h"
#include "support/test_host.h"

namespace quarry {
namespace {

// The panel and dialog roots of the mining screen.
const char* const kPanels[] = {"ShopPanel",         "RebuildPanel", "SkinsPage1", "SkinsPage2",
                               "AchievementsPanel", "CodePanel",    "InfoDialog"};

// Drives a whole game through script lines and queued keys. gtest builds a new fixture for each
// test, so every test starts with its own host in the menu, and no open panel or flag carries
// over.
class NavigationTest : public testing::Test {
 protected:
  // Runs script lines; a bad line fails the test with the driver's message.
  void Run(const std::vector<std::string>& lines) {
    // A failed ASSERT leaves only this function: the remaining lines of the call are skipped, but
    // the calling test goes on, so later failures may just follow from the first one.
    for (const std::string& line : lines) {
      std::string out, error;
      ASSERT_TRUE(session.Execute(line, out, error)) << line << ": " << error;
    }
  }
  void Frame(float dt = 1.0f / 60) { session.RunFrames(1, dt); }
  // The frame after the load lets the mining scene come up before its name is checked. Tests of
  // the mining screen call this before they press its buttons.
  void EnterGame() {
    Run({"load Game", "frames 1"});
    ASSERT_EQ(Scene(), "Game");
  }
  // Pressed in one frame, released in the next.
  void BackPress(float dt = 1.0f / 60) {
    // Ends with the key up, so a second call counts as a new press and not as a key still held.
    world().QueueKey(Key::Back, true);
    Frame(dt);
    world().QueueKey(Key::Back, false);
    Frame(dt);
  }

  World& world() { return session.GetGame().GetWorld(); }
  // The one flag that panels and dialogs share. On the mining screen it decides what the back key
  // does: set, a press closes what is open and clears it; clear, a press leaves for the menu.
  bool& flag() { return session.GetGame().State().Open.LoadUI; }
  std::string Scene() { return std::string(world().SceneName()); }
  // A name that is not found adds a failure and reads as hidden, instead of following a null
  // pointer.
  bool Shown(std::string_view name) {
    Object* o = world().FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->ActiveSelf();
  }
  // The names come in the order of kPanels, not in the order of opening, so expected lists have to
  // follow that order.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> out;
    for (const char* p : kPanels)
      if (Shown(p)) out.push_back(p);
    return out;
  }

  testing_support::TestHost session;
};

struct BackCase {
  const char* name;
  std::vector<std::string> setup;  // script lines run on the mining screen
  std::vector<std::string> shown;  // panels the setup left open
  // Checked after the setup and before the press. Together with the panels it proves that the
  // setup reached the state the case is about.
  bool flagBefore;
  const char* sceneAfter;  // after one back press
};
// A case reads as its name in test listings.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter interface alone, because TestWithParam would bring in testing::Test a second
// time beside the one from NavigationTest.
class BackKeyTable : public NavigationTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTable, OnePressClosesWhatIsOpenOrLeavesForTheMenu) {
  const BackCase& c = GetParam();
  EnterGame();
  Run(c.setup);
  // One more frame, so that the effect of the setup's last line has settled before the panels and
  // the flag are compared.
  Run({"frames 1"});
  ASSERT_EQ(ShownPanels(), c.shown);
  ASSERT_EQ(flag(), c.flagBefore);

  // The flag decides here, not what is visible. The shop opened by its toggle has the flag set,
  // and the press closes it; the same shop with the flag cleared stays no obstacle, and the press
  // goes to the menu.
  BackPress();
  EXPECT_EQ(Scene(), c.sceneAfter);
  EXPECT_FALSE(flag());
  // The panels are looked up only while the mining scene is loaded, since Shown reports a failure
  // for a name it cannot find.
  if (Scene() == "Game") {
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{});
  }
}

// The flag-free tabs sit inside the other panel, so those cases go through it.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTable,
    testing::Values(BackCase{"NothingOpenFlagClear", {}, {}, false, "Menu"},
                    BackCase{"NothingOpenFlagSet", {"set Open.LoadUI true"}, {}, true, "Game"},
                    BackCase{"ShopByToggle", {"press Open.OpenShop"}, {"ShopPanel"}, true, "Game"},
                    BackCase{"RebuildByToggle", {"press Open.OpenRebuild"}, {"RebuildPanel"}, true, "Game"},
                    BackCase{"SkinsPage1ByToggle", {"press Open.OpenSkins"}, {"SkinsPage1"}, true, "Game"},
                    BackCase{"SkinsPage2",
                             {"press Open.OpenSkins", "frames 1", "press NextPageS.ClickTheButton"},
                             {"SkinsPage2"},
                             true,
                             "Game"},
                    BackCase{"ShopByTabFlagClear",
                             {"press Open.OpenRebuild", "frames 1", "press OpenShop.ClickTheButton", "frames 1",
                              "set Open.LoadUI false"},
                             {"ShopPanel"},
                             false,
                             "Menu"},
                    BackCase{"RebuildByTabFlagClear",
                             {"press Open.OpenShop", "frames 1", "press OpenRebuild.ClickTheButton", "frames 1",
                              "set Open.LoadUI false"},
                             {"RebuildPanel"},
                             false,
                             "Menu"},
                    BackCase{"SkinsByCloseButtonFlagClear",
                             {"press Open.OpenSkins", "frames 1", "set Open.LoadUI false"},
                             {"SkinsPage1"},
                             false,
                             "Menu"},
                    BackCase{"Achievements", {"press OpenAchievements.Button"}, {"AchievementsPanel"}, true, "Game"},
                    BackCase{"AchievementsFlagClear",
                             {"press OpenAchievements.Button", "frames 1", "set Open.LoadUI false"},
                             {"AchievementsPanel"},
                             false,
                             "Menu"},
                    BackCase{"Code", {"press OpenCode.Button"}, {"CodePanel"}, true, "Game"},
                    BackCase{"CodeFlagClear",
                             {"press OpenCode.Button", "frames 1", "set Open.LoadUI false"},
                             {"CodePanel"},
                             false,
                             "Menu"},
                    BackCase{"Info", {"press OpenInfo.ButtonOpen"}, {"InfoDialog"}, true, "Game"},
                    BackCase{"InfoFlagClear",
                             {"press OpenInfo.ButtonOpen", "frames 1", "set Open.LoadUI false"},
                             {"InfoDialog"},
                             false,
                             "Menu"},
                    BackCase{"EverythingAtOnce",
                             {"press Open.OpenShop", "frames 1", "press Open.OpenSkins", "frames 1",
                              "press OpenCode.Button", "frames 1", "press OpenInfo.ButtonOpen"},
                             {"ShopPanel", "SkinsPage1", "CodePanel", "InfoDialog"},
                             true,
                             "Game"}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The first press is used up by closing the shop and clearing the flag, so the second one finds
// nothing to close.
TEST_F(NavigationTest, SecondBackPressAfterClosingLeavesForTheMenu) {
  EnterGame();
  Run({"press Open.OpenShop", "frames 1"});
  BackPress();
  ASSERT_EQ(Scene(), "Game");
  BackPress();
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(NavigationTest, HeldBackKeyKeepsDialogsClosedButTheToggleKeysActOncePerPress) {
  EnterGame();
  Run({"press OpenAchievements.Button", "frames 1"});
  // Not released until further down: the first frame sees a new press, the following ones only a
  // held key.
  world().QueueKey(Key::Back, true);
  Frame();
  ASSERT_FALSE(Shown("AchievementsPanel"));
  ASSERT_FALSE(flag());

  // Still held: a dialog opened now is closed again in the same frame, while
  // a panel opened by a toggle stays, and the flag it set is not cleared.
  Run({"press OpenAchievements.Button", "press Open.OpenShop"});
  // Several frames, so that a toggle acting on the held key in each of them would show, by closing
  // the shop or by leaving for the menu.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(Shown("AchievementsPanel"));
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_TRUE(flag());
  EXPECT_EQ(Scene(), "Game");

  // With the key up the same dialog stays open for three frames, which shows that the held key was
  // what closed it before.
  world().QueueKey(Key::Back, false);
  Frame();
  Run({"press OpenAchievements.Button", "frames 3"});
  EXPECT_TRUE(Shown("AchievementsPanel"));
}

TEST_F(NavigationTest, OpenTogglesFollowTheFlagAndTheTabsLeaveIt) {
  EnterGame();
  Run({"press Open.OpenShop", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ShopPanel"});
  EXPECT_TRUE(flag());
  // The same toggle again closes its panel and clears the flag.
  Run({"press Open.OpenShop", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{});
  EXPECT_FALSE(flag());

  // Each tab closes the other panel when it opens its own; the flag stays.
  Run({"press Open.OpenRebuild", "frames 1", "press OpenShop.ClickTheButton", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ShopPanel"});
  EXPECT_TRUE(flag());
  Run({"press OpenRebuild.ClickTheButton", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"RebuildPanel"});
  EXPECT_TRUE(flag());
  // The panel showing now was last opened by a tab, and the toggle still closes it and clears the
  // flag.
  Run({"press Open.OpenRebuild", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{});
  EXPECT_FALSE(flag());
}

TEST_F(NavigationTest, SkinsPagesTurnAndEitherCloseButtonClosesBothAndClearsTheFlag) {
  EnterGame();
  // Turning the page swaps the two panels: just one of them shows afterwards, in either direction.
  Run({"press Open.OpenSkins", "frames 1", "press NextPageS.ClickTheButton", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"SkinsPage2"});
  Run({"press BackPageS.ClickTheButton", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"SkinsPage1"});
  Run({"press SkinsPage1Close.OpenSkins", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{});
  EXPECT_FALSE(flag()) << "closed by its button, the panel left the flag set";

  // Page 2's close button turns back to page 1 and closes it; the next back
  // press then leaves the mining screen at once, as after the shop's close.
  Run({"press Open.OpenSkins", "frames 1", "press NextPageS.ClickTheButton", "frames 1",
       "press SkinsPage2Close.OpenSkins", "frames 1"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{});
  EXPECT_FALSE(flag());
  BackPress();
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(NavigationTest, DialogButtonsSetAndClearTheFlag) {
  EnterGame();
  // Each row names a panel, then the press that opens it and the press that closes it. The info
  // dialog has two rows because both its close and its accept button must shut it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> dialogs = {
      {"AchievementsPanel", {"press OpenAchievements.Button", "press OpenAchievements.NoButton"}},
      {"CodePanel", {"press OpenCode.Button", "press OpenCode.NoButton"}},
      {"InfoDialog", {"press OpenInfo.ButtonOpen", "press OpenInfo.ButtonClose"}},
      {"InfoDialog", {"press OpenInfo.ButtonOpen", "press OpenInfo.ButtonAccept"}},
  };
  for (const auto& [panel, presses] : dialogs) {
    // The trace names the closing press, as the panel's name alone would not tell the two info
    // rows apart.
    SCOPED_TRACE(presses.back());
    // All rows share one running game, so each relies on the row before having left its dialog
    // closed and the flag clear.
    Run({presses[0], "frames 1"});
    EXPECT_TRUE(Shown(panel));
    EXPECT_TRUE(flag());
    Run({presses[1], "frames 1"});
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(flag());
  }
}

TEST_F(NavigationTest, InfoDialogFillsItsLabelsAndItsStartClearsTheFlag) {
  // Set while the menu is still up, so finding it clear after EnterGame shows that the start of
  // the mining scene cleared it.
  Run({"set Open.LoadUI true"});
  EnterGame();
  EXPECT_FALSE(flag());
  Run({"press OpenInfo.ButtonOpen", "frames 1"});
  std::string out, error;
  for (const char* field : {"OpenInfo.Title", "OpenInfo.Mid", "OpenInfo.Ok"})
    ASSERT_TRUE(session.Execute(std::string("label ") + field, out, error)) << error;
  // Execute adds to the output instead of replacing it, so the three labels stand here one after
  // another, each with its line end.
  EXPECT_EQ(out, " Test ! \n Test \n Test \n");
}

// Every object's activity and every label, to show that a press changed nothing.
std::vector<std::string> Snapshot(World& w) {
  std::vector<std::string> out;
  for (Object* o : w.Objects()) {
    // One line per object, in the world's own order. Two snapshots are therefore equal only if no
    // object came, went or moved in that order.
    std::string line = o->Name() + (o->ActiveSelf() ? " on" : " off");
    if (auto* t = o->GetComponent<Text>()) line += " '" + t->GetText() + "'";
    if (auto* f = o->GetComponent<InputField>()) line += " field '" + f->GetText() + "'";
    out.push_back(line);
  }
  return out;
}

TEST_F(NavigationTest, CodeYesButtonChangesNothing) {
  EnterGame();
  Run({"press OpenCode.Button", "frames 1", "text CodeInput hello"});
  // Lets the typed text settle first, so that the snapshot before the press already holds it.
  Run({"frames 1"});
  const auto before = Snapshot(world());
  ASSERT_TRUE(flag());
  Run({"press OpenCode.YesButton", "frames 1"});
  // A frame passes between the two snapshots, so this also needs every label on the screen to keep
  // its text during that frame. A change that no name, activity or text shows would go unnoticed.
  EXPECT_EQ(Snapshot(world()), before);
  EXPECT_TRUE(flag());
}

struct QuitCase {
  const char* name;
  std::vector<std::string> setup;  // script lines run in the menu
  int framesBetween;               // frames of 0.25 s from one press to the next; -1 for one press only
  // Whether the game still runs after the last press; it also settles what the log must hold.
  bool running;
};
// A case reads as its name in test listings.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class MenuQuitTable : public NavigationTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(MenuQuitTable, BackPressesInTheMenu) {
  const QuitCase& c = GetParam();
  ASSERT_EQ(Scene(), "Menu");
  Run(c.setup);
  // Empties the log, so that only what the presses write is compared at the end.
  session.recordedLog.Take();
  world().QueueKey(Key::Back, true);
  Frame(0.25f);
  world().QueueKey(Key::Back, false);
  if (c.framesBetween >= 0) {
    // Starts at 1 because the frame of the second press counts as well: 7 means six idle frames
    // and the press, 1.75 s after the first, while 8 makes it exactly 2 s, which is already too
    // late to quit.
    for (int i = 1; i < c.framesBetween; ++i) Frame(0.25f);
    // With a distance of 1 the loop above runs no frame, so the release and this press are handled
    // in the same frame and must still count as a new press.
    world().QueueKey(Key::Back, true);
    Frame(0.25f);
  }
  EXPECT_EQ(session.GetGame().Running(), c.running);
  // Holds for the cases that set the flag too: their first press does nothing but clear it, even
  // with a timer that would otherwise let it quit.
  EXPECT_FALSE(flag());
  std::vector<std::string> lines;
  for (const auto& e : session.recordedLog.Take()) lines.push_back(e.text);
  // Quitting writes exactly one line, and a game that goes on writes none.
  EXPECT_EQ(lines, c.running ? std::vector<std::string>{} : std::vector<std::string>{"Quit"});
}

// The menu's window starts closed; a timer still below 2 s quits at once.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuQuitTable,
    testing::Values(QuitCase{"FirstPressOnlyOpensTheWindow", {}, -1, true},
                    QuitCase{"SecondPressWithinTwoSecondsQuits", {}, 7, false},
                    QuitCase{"SecondPressAtTwoSecondsOpensItAgain", {}, 8, true},
                    QuitCase{"PressWhileTimerIsBelowTwoQuits", {"set MenuQuit.timer 0"}, -1, false},
                    QuitCase{"FlagSetOnlyClearsIt", {"set MenuQuit.timer 0", "set Open.LoadUI true"}, -1, true},
                    QuitCase{"FlagSetThenQuickPressQuits", {"set MenuQuit.timer 0", "set Open.LoadUI true"}, 1, false}),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarry
