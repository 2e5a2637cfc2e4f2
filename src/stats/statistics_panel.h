// The statistics panel: the whole game's figures, this run's with the level
// over the run, and the last runs with the points each gained. It reads the
// figures and writes nothing the game reads but the panel flag, which it
// keeps as the game's own panels do.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "format/notation.h"
#include "format/number_format.h"
#include "state/game_script.h"
#include "stats/chart.h"

namespace quarry {

enum class StatPage : uint8_t { Lifetime, Run, Runs };
inline constexpr int kStatPages = 3;

// How numbers read: the player's notation and the decimal separator.
struct NumberLook {
  Notation notation = Notation::Game;
  char separator = '.';
};

// What a line's value is made from: the game's state, the page's span, the
// look of its numbers.
struct StatLineContext {
  const GameState& game;
  const StatSpan& span;
  NumberLook look;
};

// One line of a page: its caption, and its value.
struct StatLine {
  std::string_view caption;
  void (*value)(const StatLineContext& c, NumberText& out);
};
// The lines of the two pages of figures, top to bottom.
std::span<const StatLine> StatLines(StatPage page);
inline constexpr size_t kMaxStatLines = 20;

// The table of the last runs: its columns, and as many rows as runs are kept.
inline constexpr std::string_view kRunColumns[] = {"Run", "Level", "Time", "Points"};
inline constexpr int kRunColumnCount = 4;

// Texts in the game's number forms: a count in whole digits, an amount of
// money as the money label shows it, other amounts as the counters do (both
// in the player's notation), and a time in days, hours, minutes and seconds
// ("1 h 05 min").
NumberText CountText(int32_t count);
NumberText MoneyText(float money, const NumberLook& look = {});
NumberText AmountText(float amount, const NumberLook& look = {});
NumberText DurationText(float seconds);

// A point of a chart, in the axes' values.
struct ChartPoint {
  float x = 0, y = 0;
};

// The scene objects of one line chart. The labels, grid lines and marks are
// children of the plot, placed anew with each drawing.
struct ChartParts {
  static constexpr int kMarks = 10;
  ObjectRef plot;  // the plotting area: where it stands and its size place the chart
  std::array<ObjectRef, kChartMaxTicks> xLabels{};
  std::array<ObjectRef, kChartMaxTicks> yLabels{};
  std::array<ObjectRef, kChartMaxTicks> grid{};  // a line across the plot at each tick of the y axis
  ObjectRef line;                                // a LineRenderer through the points
  std::array<ObjectRef, kMarks> marks{};         // a dot on each point, while there are no more than marks
  ObjectRef note;                                // shown instead of the line when there is nothing to draw
};
// Draws the points (at most kMaxChartPoints) over the axes.
inline constexpr int kMaxChartPoints = StatFigures::kLevelPoints + 1;
void DrawChart(const ChartParts& parts, std::span<const ChartPoint> points, const ChartAxis& x, const ChartAxis& y,
               NumberText (*xTick)(float), NumberText (*yTick)(float));

class Statistics : public GameScript {
  QUARRY_COMPONENT(Statistics)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  // Opens the panel or closes it. Opened over another panel, closing leaves
  // the panel flag as it was.
  void Toggle();
  void ShowLifetime() { Show(StatPage::Lifetime); }
  void ShowRun() { Show(StatPage::Run); }
  void ShowRuns() { Show(StatPage::Runs); }

  ObjectRef This;  // the panel; this component sits on it
  std::array<ObjectRef, kStatPages> Pages{};
  std::array<ObjectRef, kStatPages> Tabs{};  // their buttons, tinted tabOn while their page shows
  Color tabOn{1, 1, 1, 1}, tabOff{1, 1, 1, 1};
  std::array<ObjectRef, kMaxStatLines> LifetimeValues{};
  std::array<ObjectRef, kMaxStatLines> RunValues{};
  std::array<std::array<ObjectRef, kRunColumnCount>, StatFigures::kPastRuns> PastCells{};  // latest first
  ChartParts LevelChart, PointsChart;

  // The figures are drawn again when they change, and once a second for the
  // time.
  static constexpr float kRefreshSeconds = 1;

 private:
  void Show(StatPage page);
  void Refresh();
  void DrawLines(StatPage page, const StatSpan& span, const std::array<ObjectRef, kMaxStatLines>& values);
  void DrawRuns();
  void DrawLevelChart();
  void DrawPointsChart();

  StatPage page_ = StatPage::Lifetime;
  bool flagBefore_ = false;
  uint32_t drawnRevision_ = 0;
  float sinceDrawn_ = 0;
  std::array<ChartPoint, kMaxChartPoints> points_{};
};

}  // namespace quarry
