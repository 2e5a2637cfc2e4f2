// The twelve achievements: marks at their thresholds, tier by tier, marks
// kept while the scene lasts, play time counted only on the mining screen,
// and the progress beside each.
#include "extras/achievements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/game_fixture.h"

namespace quarry {
namespace {

class AchievementsTest : public testing_support::GameFixture {
 protected:
  // The achievements reached, as a row of 12 letters: 'x' reached, '.' open.
  // Reached means both: the button is interactable and the mark shows.
  std::string Reached() {
    std::string out;
    for (const AchievementRow& row : AchievementRows()) {
      const bool button = Query("interactable " + std::string(row.button)) == "true";
      const bool mark = Query("active Achievements." + std::string(row.mark)) == "true";
      EXPECT_EQ(button, mark) << row.button;
      out += button && mark ? 'x' : '.';
    }
    return out;
  }
  int32_t& Counter(AchievementCount count) {
    auto& c = S().AchievementsCounter;
    return count == AchievementCount::Trees    ? c.TreesCounter
           : count == AchievementCount::Bricks ? c.BricksCounter
                                               : c.SteelCounter;
  }
  std::string ProgressOf(size_t row) {
    return Query("label " + std::string(AchievementRows()[row].button) + "Progress");
  }
};

TEST_F(AchievementsTest, AllOpenAtStart) { EXPECT_EQ(Reached(), "............"); }

// Each block kind climbs its tiers on its own: a mark comes one block past its
// number, and the other kinds stay open.
TEST_F(AchievementsTest, BlockMarksComeOnePastTheirNumbersKindByKind) {
  const struct {
    int32_t broken;
    const char* tiers;  // the kind's three rows
  } steps[] = {{10, "..."}, {11, "x.."}, {100, "x.."}, {101, "xx."}, {1000, "xx."}, {1001, "xxx"}};
  const AchievementCount kinds[] = {AchievementCount::Trees, AchievementCount::Bricks, AchievementCount::Steel};
  std::string expected = "............";
  for (size_t k = 0; k < 3; ++k) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::to_string(k) + ": " + std::to_string(step.broken));
      Counter(kinds[k]) = step.broken;
      Frames(1);
      expected.replace(k * 3, 3, step.tiers);
      EXPECT_EQ(Reached(), expected);
    }
  }
}

TEST_F(AchievementsTest, PlayTimeMarksComePastExactlyTenTwentyFiveAndFiftyHours) {
  const struct {
    float seconds;
    const char* time;
  } steps[] = {{36000.0f, "..."},  {std::nextafter(36000.0f, 1e9f), "x.."},
               {90000.0f, "x.."},  {90001.0f, "xx."},
               {180000.0f, "xx."}, {180001.0f, "xxx"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.seconds);
    S().AchievementsCounter.SpendTimeS = step.seconds;
    Frames(1, 0.0f);
    EXPECT_EQ(Reached(), "........." + std::string(step.time));
  }
}

TEST_F(AchievementsTest, MarksStayAfterAFullResetUntilTheSceneLoadsAgain) {
  S().AchievementsCounter.TreesCounter = 11;
  Frames(1);
  ASSERT_EQ(Reached(), "x...........");
  Run("press Settings.Toggle\nframes 1\npress ResetGame.Button\nframes 1\npress ResetGame.YesButton\nframes 1");
  ASSERT_EQ(S().AchievementsCounter.TreesCounter, 0);
  EXPECT_EQ(Reached(), "x...........");
  Run("load Game\nframes 1");
  EXPECT_EQ(Reached(), "............");
}

TEST_F(AchievementsTest, PlayTimeGrowsOnlyOnTheMiningScreen) {
  S().AchievementsCounter.SpendTimeS = 0;
  Frames(60, 0.5f);
  EXPECT_FLOAT_EQ(S().AchievementsCounter.SpendTimeS, 30.0f);
  EXPECT_FLOAT_EQ(S().AchievementsCounter.SpendTimeH, 30.0f / 3600.0f);
  Run("load Menu\nframes 60 0.5");
  EXPECT_FLOAT_EQ(S().AchievementsCounter.SpendTimeS, 30.0f);
}

TEST_F(AchievementsTest, ProgressCountsTowardsOnePastTheNumberAndStopsThere) {
  S().AchievementsCounter.TreesCounter = 7;
  S().AchievementsCounter.SteelCounter = 5000;
  S().AchievementsCounter.SpendTimeS = 35999.0f;  // 9.9997 hours
  Frames(1, 0.0f);
  EXPECT_EQ(ProgressOf(0), "7 / 11");
  EXPECT_EQ(ProgressOf(2), "7 / 1001");
  EXPECT_EQ(ProgressOf(3), "0 / 11");
  EXPECT_EQ(ProgressOf(8), "1001 / 1001");
  EXPECT_EQ(ProgressOf(9), "9.9 / 10 h") << "rounded down, not up to the goal";
  S().AchievementsCounter.SpendTimeS = 200000.0f;
  Frames(1, 0.0f);
  EXPECT_EQ(ProgressOf(10), "25.0 / 25 h");
  EXPECT_EQ(Query("label Trees10B"), "Break 10 wood blocks");
  EXPECT_EQ(Query("label TimeSpend50B"), "Play for 50 hours");
}

}  // namespace
}  // namespace quarry
