// The statistics panel as a player reaches it: from the information dialog,
// closed by its button or the back key with the panel flag as the game
// keeps it; its figures in the game's number forms; and a steady frame with
// it open allocates nothing. This program counts every allocation.
#include <gtest/gtest.h>

#include <array>

#include "diagnostics/heap_count.h"
#include "state/prices.h"
#include "stats/statistics_panel.h"
#include "support/bonus_target.h"
#include "support/game_fixture.h"
#include "view/layout.h"

namespace quarry {
namespace {

class StatisticsPanelTest : public testing_support::GameFixture {
 protected:
  void Open() {
    Press("OpenInfo.ButtonOpen");
    Press("Statistics.Toggle");
  }
};

TEST_F(StatisticsPanelTest, TheInformationDialogsButtonOpensItOverTheDialogAndClosingLeavesTheDialogsFlag) {
  EXPECT_EQ(Query("pressable Statistics.Toggle"), "false") << "the dialog is closed";
  Open();
  EXPECT_EQ(Query("active Statistics.This"), "true");
  EXPECT_EQ(Query("active Statistics.Lifetime"), "true");
  EXPECT_EQ(Query("active Statistics.Run"), "false");
  EXPECT_TRUE(S().Open.LoadUI);
  Press("Statistics.ShowRuns");
  EXPECT_EQ(Query("active Statistics.Runs"), "true");
  EXPECT_EQ(Query("active Statistics.Lifetime"), "false");
  EXPECT_EQ(Query("color Statistics.RunsTab"), Query("color ShopToRebuild")) << "the shown page's tab in blue";
  Press("Statistics.Toggle");
  EXPECT_EQ(Query("active Statistics.This"), "false");
  EXPECT_TRUE(S().Open.LoadUI) << "the information dialog is still open";
  EXPECT_EQ(Query("active OpenInfo.AskButton"), "true");
  // Opened again, it shows the page it showed.
  Press("Statistics.Toggle");
  EXPECT_EQ(Query("active Statistics.Runs"), "true");
}

TEST_F(StatisticsPanelTest, TheSettingsPanelOffersThemToo) {
  Press("Settings.Toggle");
  Press("Statistics.Toggle");
  EXPECT_EQ(Query("active Statistics.This"), "true");
  Press("Statistics.Toggle");
  EXPECT_EQ(Query("active Statistics.This"), "false");
  EXPECT_TRUE(S().Open.LoadUI) << "the settings panel is still open";
}

TEST_F(StatisticsPanelTest, TheBackKeyClosesThePanelAndTheDialogInOnePress) {
  Open();
  Run("key down back\nframes 1\nkey up back\nframes 1");
  EXPECT_EQ(Query("active Statistics.This"), "false");
  EXPECT_EQ(Query("active OpenInfo.AskButton"), "false");
  EXPECT_FALSE(S().Open.LoadUI);
  EXPECT_EQ(Query("scene"), "Game") << "one press closes, the next would leave";
}

TEST_F(StatisticsPanelTest, FiguresReadInTheGamesNumberForms) {
  StatSpan& life = S().stats.life;
  life.taps = 1234;
  life.moneyEarned.value = 48250;
  life.tapDamage.value = 999.4f;
  life.idleDamage.value = 2.5e6f;
  life.blocks = {164, 57, 12};
  life.bossesBeaten = 8;
  life.bossesLost = 2;
  life.spent[static_cast<size_t>(Priced::PickaxeLvL)].value = 26.04f;
  life.purchases[static_cast<size_t>(Priced::PickaxeLvL)] = 1;
  life.played = {3725, 0.5f, 0};
  life.away = {2 * 86400 + 5 * 3600, 0, 0};
  Open();
  const std::pair<const char*, const char*> shown[] = {
      {"StatsLifetimeValue1", "1234"},
      {"StatsLifetimeValue2", "999"},
      {"StatsLifetimeValue4", "2.50M"},
      {"StatsLifetimeValue5", "164, 57, 12"},
      {"StatsLifetimeValue6", "8 beaten, 2 lost"},
      {"StatsLifetimeValue8", "48.25K"},
      {"StatsLifetimeValue10", "26.04 (1 bought)"},
      {"StatsLifetimeValue17", "1 h 02 min"},
      {"StatsLifetimeValue18", "2 d 05 h"},
  };
  for (const auto& [label, text] : shown) EXPECT_EQ(Query(std::string("label ") + label), text) << label;
  EXPECT_EQ(Query("label StatsLifetimeCaption1"), "Taps");
  // The player's notation, as on the money label; counts stay whole.
  Run("setting notation scientific");
  Press("Statistics.ShowLifetime");
  EXPECT_EQ(Query("label StatsLifetimeValue8"), "4.83e4");
  EXPECT_EQ(Query("label StatsLifetimeValue4"), "2.50e6");
  EXPECT_EQ(Query("label StatsLifetimeValue1"), "1234");
}

// On a taller screen the pages grow with the panel: what they hold keeps
// its share of the panel's height instead of staying bunched in its middle.
TEST_F(StatisticsPanelTest, OnATallerScreenThePagesSpreadOverThePanel) {
  Open();
  const Object* panel = W().FindByName("StatisticsPanel");
  ASSERT_NE(panel, nullptr);
  for (const char* name : {"StatsRunValue1", "StatsLevelHeading", "StatsLevelPlot", "StatsPointsPlot"}) {
    SCOPED_TRACE(name);
    const Object* o = W().FindByName(name);
    ASSERT_NE(o, nullptr);
    float share[2];
    int i = 0;
    for (const view::Screen& screen : {view::Screen::Fit(540, 960), view::Screen::Fit(540, 1170)}) {
      const view::Placement p = view::PlaceOnScreen(*panel, screen), at = view::PlaceOnScreen(*o, screen);
      share[i++] = (at.y - p.y) / p.h;
    }
    EXPECT_NEAR(share[1], share[0], 1e-4f);
  }
}

// The panel redraws its figures once a second and whenever they change; on
// a steady frame none of that touches the heap, on any page.
TEST_F(StatisticsPanelTest, ASteadyFrameWithThePanelOpenAllocatesNothing) {
  testing_support::ParkBonusTarget(session_);
  S().Spawner.KillCount = 0;
  Frames(20, 0.2f);  // a block stands
  S().HPBarShow.HP = 1e9f;
  Open();
  for (const char* page : {"ShowLifetime", "ShowRun", "ShowRuns"}) {
    SCOPED_TRACE(page);
    Press(std::string("Statistics.") + page);
    Frames(180);  // one-time growth of the labels' texts
    std::array<long long, 600> frames{};
    for (long long& allocations : frames) {
      const long long before = HeapAllocations();
      session_.RunFrames(1, 1.0f / 60.0f);
      allocations = HeapAllocations() - before;
    }
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 0) << "frame " << i;
  }
  EXPECT_EQ(Query("active Statistics.This"), "true");
}

}  // namespace
}  // namespace quarry
