// The statistics panel's charts: their axes and tick labels, and a known
// series drawn at the expected places, in the scene and in the view's
// picture that both front ends draw.
#include "stats/chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/statistics_panel.h"
#include "support/game_fixture.h"
#include "view/picture.h"

namespace quarry {
namespace {

struct AxisCase {
  const char* what;
  ChartAxis axis;
  float high, step;
  int ticks;
};

TEST(ChartAxisTest, AxesEndOnAWholeStepAtOrAboveTheirTop) {
  const AxisCase cases[] = {
      {"a single level", CountAxis(1), 1, 1, 2},
      {"level 5", CountAxis(5), 5, 1, 6},
      {"12 points", CountAxis(12), 15, 5, 4},
      {"level 30", CountAxis(30), 30, 10, 4},
      {"level 2147483647", CountAxis(2147483647.0f), 2.5e9f, 5e8f, 6},
      {"no points (NaN)", CountAxis(NAN), 1, 1, 2},
      {"a second", TimeAxis(1), 1, 1, 2},
      {"400 s", TimeAxis(400), 480, 120, 5},
      {"an hour", TimeAxis(3600), 3600, 900, 5},
      {"25 hours", TimeAxis(90000), 108000, 21600, 6},
      {"no time", TimeAxis(0), 1, 1, 2},
  };
  for (const AxisCase& c : cases) {
    EXPECT_EQ(c.axis.low, 0) << c.what;
    EXPECT_EQ(c.axis.high, c.high) << c.what;
    EXPECT_EQ(c.axis.step, c.step) << c.what;
    EXPECT_EQ(c.axis.ticks, c.ticks) << c.what;
  }
  const ChartAxis runs = IndexAxis(4, 13), one = IndexAxis(7, 7);
  EXPECT_EQ(runs.low, 4);
  EXPECT_EQ(runs.high, 13);
  EXPECT_EQ(runs.ticks, 10);
  EXPECT_EQ(one.first, 7) << "a single run's tick";
  EXPECT_EQ(one.ticks, 1);
  EXPECT_LT(one.low, 7);
  EXPECT_GT(one.high, 7);
}

TEST(ChartAxisTest, TickLabelsReadInTheGamesNumberForms) {
  const std::pair<float, const char*> counts[] = {{0, "0"},       {7, "7"},         {9999, "9999"},
                                                  {25000, "25K"}, {1.5e6f, "1.5M"}, {2.5e9f, "2.5B"}};
  for (const auto& [value, text] : counts) EXPECT_EQ(CountTick(value).View(), text) << value;
  const std::pair<float, const char*> times[] = {{0, "0"},         {30, "30 s"},  {120, "2 min"}, {900, "15 min"},
                                                 {5400, "90 min"}, {3600, "1 h"}, {21600, "6 h"}, {172800, "2 d"}};
  for (const auto& [value, text] : times) EXPECT_EQ(TimeTick(value).View(), text) << value;
}

class ChartDrawingTest : public testing_support::GameFixture {
 protected:
  // Where a value lands: the plot object's own place and size, the axes the
  // series asks for.
  Vec2 Expected(const char* plotName, float fx, float fy) {
    const Object* plot = W().FindByName(plotName);
    EXPECT_NE(plot, nullptr) << plotName;
    const Vec3 at = plot->WorldPosition();
    return {at.x - plot->size.x / 2 + fx * plot->size.x, at.y - plot->size.y / 2 + fy * plot->size.y};
  }

  // The points of the line as the scene holds them.
  std::vector<Vec2> Line(const char* objectName) {
    std::vector<Vec2> out;
    const Object* o = W().FindByName(objectName);
    EXPECT_NE(o, nullptr) << objectName;
    if (!o) return out;
    for (const Vec3& p : o->GetComponent<LineRenderer>()->positions) out.push_back({p.x, p.y});
    return out;
  }

  // Each segment of the line in the picture a front end draws: the quads in
  // the line's gold, from the middle of their start edge to the middle of
  // their end edge, in output pixels.
  std::vector<std::pair<view::Point, view::Point>> Segments(const view::Picture& picture) {
    std::vector<std::pair<view::Point, view::Point>> out;
    for (const view::Item& item : picture.Items()) {
      if (item.kind != view::ItemKind::Quad || item.color.r != 255 || item.color.g != 209 || item.color.b != 77)
        continue;
      const view::Point* c = item.corners;
      out.push_back({{(c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2}, {(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2}});
    }
    return out;
  }

  void ExpectSegments(const std::vector<Vec2>& points) {
    view::Picture picture;
    picture.Build(W(), 540, 960, nullptr);
    const auto segments = Segments(picture);
    ASSERT_EQ(segments.size(), points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const view::Point from = picture.Layout().ToScreen(points[i].x, points[i].y);
      const view::Point to = picture.Layout().ToScreen(points[i + 1].x, points[i + 1].y);
      EXPECT_NEAR(segments[i].first.x, from.x, 0.01) << "segment " << i;
      EXPECT_NEAR(segments[i].first.y, from.y, 0.01) << "segment " << i;
      EXPECT_NEAR(segments[i].second.x, to.x, 0.01) << "segment " << i;
      EXPECT_NEAR(segments[i].second.y, to.y, 0.01) << "segment " << i;
    }
  }

  void ExpectPoints(const char* line, const std::vector<Vec2>& want) {
    const std::vector<Vec2> got = Line(line);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 0.01) << "point " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 0.01) << "point " << i;
    }
  }

  void OpenPanel(const char* page) {
    // No time passes meanwhile, so the run stands where the test put it.
    Run("press OpenInfo.ButtonOpen\nframes 1 0\npress Statistics.Toggle\nframes 1 0\npress Statistics." +
        std::string(page) + "\nframes 1 0");
    ASSERT_EQ(Query("active Statistics.This"), "true");
  }
};

// Level 1 from the start, 2 at two minutes, 5 at five; the run now stands
// at 400 s at level 5. The time axis ends at 480 s (steps of two minutes),
// the level axis at 5.
TEST_F(ChartDrawingTest, TheLevelOverTheRunIsDrawnThroughItsPointsAndOnToNow) {
  StatFigures& f = S().stats;
  f.levels[0] = {0, 1};
  f.levels[1] = {120, 2};
  f.levels[2] = {300, 5};
  f.levelCount = 3;
  f.run.played = {400, 0, 0};
  S().Spawner.LevelLvL = 5;
  OpenPanel("ShowRun");
  const char* plot = "StatsLevelPlot";
  const std::vector<Vec2> want = {Expected(plot, 0, 0.2f), Expected(plot, 0.25f, 0.4f), Expected(plot, 0.625f, 1),
                                  Expected(plot, 400.0f / 480, 1)};
  ExpectPoints("StatsLevelLine", want);
  ExpectSegments(want);
  // A dot on each of the four points, and the axes' labels.
  for (size_t i = 0; i < want.size(); ++i) {
    const Object* mark = W().FindByName("StatsLevelMark" + std::to_string(i + 1));
    ASSERT_TRUE(mark && mark->ActiveInHierarchy()) << i;
    EXPECT_NEAR(mark->WorldPosition().x, want[i].x, 0.01) << i;
    EXPECT_NEAR(mark->WorldPosition().y, want[i].y, 0.01) << i;
  }
  EXPECT_FALSE(W().FindByName("StatsLevelMark5")->ActiveSelf());
  EXPECT_EQ(Query("label StatsLevelX2"), "2 min");
  EXPECT_EQ(Query("label StatsLevelX5"), "8 min");
  EXPECT_FALSE(W().FindByName("StatsLevelX6")->ActiveSelf());
  EXPECT_EQ(Query("label StatsLevelY6"), "5");
}

// Three runs (the second, third and fourth, after four rebuilds with the
// oldest gone): points 4, 12 and 9 on an axis up to 15.
TEST_F(ChartDrawingTest, ThePointsOfTheLastRunsAreDrawnOneARun) {
  StatFigures& f = S().stats;
  f.past[0] = {30, 600, 4};
  f.past[1] = {31, 700, 12};
  f.past[2] = {35, 900, 9};
  f.pastCount = 3;
  f.rebuilds = 4;
  OpenPanel("ShowRuns");
  const char* plot = "StatsPointsPlot";
  const std::vector<Vec2> want = {Expected(plot, 0, 4.0f / 15), Expected(plot, 0.5f, 12.0f / 15),
                                  Expected(plot, 1, 9.0f / 15)};
  ExpectPoints("StatsPointsLine", want);
  ExpectSegments(want);
  EXPECT_EQ(Query("label StatsPointsX1"), "2");
  EXPECT_EQ(Query("label StatsPointsX3"), "4");
  EXPECT_EQ(Query("active Statistics.PointsNote"), "false");
  // The table, the latest run first.
  EXPECT_EQ(Query("label StatsPastRun1"), "4");
  EXPECT_EQ(Query("label StatsPastLevel1"), "35");
  EXPECT_EQ(Query("label StatsPastTime1"), "15 min 00 s");
  EXPECT_EQ(Query("label StatsPastPoints3"), "4");
  EXPECT_EQ(Query("label StatsPastRun4"), "");
}

TEST_F(ChartDrawingTest, WithoutARebuildThePointsChartSaysSoAndDrawsNoLine) {
  OpenPanel("ShowRuns");
  EXPECT_EQ(Query("active Statistics.PointsNote"), "true");
  EXPECT_TRUE(Line("StatsPointsLine").empty());
  view::Picture picture;
  picture.Build(W(), 540, 960, nullptr);
  EXPECT_TRUE(Segments(picture).empty());
}

}  // namespace
}  // namespace quarry
