// The statistics panel: three pages under tabs (the whole game, this run with
// the level over it, the last runs with their points), and its button in the
// information dialog.
#include <string>

#include "platform/assert.h"
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "stats/statistics_panel.h"

namespace quarry {
namespace {

constexpr float kLineTop = 630, kLineStep = 80, kRunLineStep = 64;
constexpr float kFigures = 46;  // a line's text size
constexpr float kTicks = 38;    // a chart's tick labels
constexpr Vec2 kPlotSize{1000, 540};
constexpr Vec2 kPlotAt{70, -520};

std::string Numbered(std::string_view name, size_t i) { return std::string(name) + std::to_string(i + 1); }

// Caption on the left, value on the right, one line each.
void BuildLines(World& w, Object* page, std::string_view prefix, StatPage which, float step,
                std::array<ObjectRef, kMaxStatLines>& values) {
  const std::span<const StatLine> lines = StatLines(which);
  for (size_t i = 0; i < lines.size(); ++i) {
    const float y = kLineTop - step * static_cast<float>(i);
    ui::Label(w, page, Numbered(std::string(prefix) + "Caption", i), {-290, y}, {620, step - 6}, lines[i].caption,
              kFigures, ui::kPaper, Align::Left);
    values[i] = &ui::Label(w, page, Numbered(std::string(prefix) + "Value", i), {300, y}, {600, step - 6}, "", kFigures,
                           ui::kGold, Align::Right)
                     .GetObject();
  }
}

// A chart under its heading: a dark plot with its axes, a grid line and a
// label at each tick, the line, a dot on each point while there are few,
// and a note for when there is nothing to draw.
void BuildChart(World& w, Object* page, std::string_view name, std::string_view heading, std::string_view yTitle,
                std::string_view xTitle, std::string_view empty, ChartParts& parts) {
  const std::string n(name);
  ui::Label(w, page, n + "Heading", {0, kPlotAt.y + kPlotSize.y / 2 + 120}, {1200, 80}, heading, ui::kBody, ui::kGold);
  Object* plot = ui::Node(w, page, n + "Plot", kPlotAt, kPlotSize);
  plot->AddComponent<Image>().color = Color{0.10f, 0.09f, 0.08f, 0.6f};
  parts.plot = plot;
  const float left = -kPlotSize.x / 2, bottom = -kPlotSize.y / 2;
  ui::Label(w, plot, n + "YTitle", {left - 90, -bottom + 40}, {220, 50}, yTitle, kTicks, ui::kPaper);
  ui::Label(w, plot, n + "XTitle", {-left - 150, bottom - 95}, {300, 50}, xTitle, kTicks, ui::kPaper, Align::Right);
  const Color grid{1, 1, 1, 0.12f}, axis{0.99f, 0.97f, 0.92f, 0.7f};
  for (size_t i = 0; i < parts.grid.size(); ++i) {
    parts.grid[i] = &ui::Picture(w, plot, Numbered(n + "Grid", i), {0, 0}, {kPlotSize.x, 4}, "", grid).GetObject();
    parts.xLabels[i] =
        &ui::Label(w, plot, Numbered(n + "X", i), {0, bottom - 40}, {180, 50}, "", kTicks, ui::kPaper).GetObject();
    parts.yLabels[i] =
        &ui::Label(w, plot, Numbered(n + "Y", i), {0, 0}, {150, 50}, "", kTicks, ui::kPaper, Align::Right).GetObject();
  }
  ui::Picture(w, plot, n + "XAxis", {0, bottom}, {kPlotSize.x, 6}, "", axis);
  ui::Picture(w, plot, n + "YAxis", {left, 0}, {6, kPlotSize.y}, "", axis);
  Object* lineObject = ui::Node(w, plot, n + "Line", {0, 0}, {0, 0});
  LineRenderer& line = lineObject->AddComponent<LineRenderer>();
  line.color = ui::kGold;
  line.startWidth = line.endWidth = 12;
  line.positions.reserve(kMaxChartPoints);
  parts.line = lineObject;
  for (size_t i = 0; i < parts.marks.size(); ++i)
    parts.marks[i] = &ui::Picture(w, plot, Numbered(n + "Mark", i), {0, 0}, {34, 34}, "field", ui::kGold).GetObject();
  Text& note = ui::Label(w, plot, n + "Note", {0, 0}, {kPlotSize.x - 80, 80}, empty, ui::kBody, ui::kPaper);
  parts.note = &note.GetObject();
}

// The last runs, the latest first, under a line of column titles.
void BuildRunsTable(World& w, Object* page, Statistics& stats) {
  constexpr float kColumns[kRunColumnCount] = {-450, -150, 150, 450};
  for (size_t c = 0; c < kRunColumnCount; ++c)
    ui::Label(w, page, std::string("StatsRunsColumn") + std::string(kRunColumns[c]), {kColumns[c], kLineTop}, {280, 60},
              kRunColumns[c], kFigures, ui::kPaper);
  for (size_t r = 0; r < stats.PastCells.size(); ++r)
    for (size_t c = 0; c < kRunColumnCount; ++c) {
      const float y = kLineTop - kRunLineStep * static_cast<float>(r + 1);
      stats.PastCells[r][c] = &ui::Label(w, page, Numbered("StatsPast" + std::string(kRunColumns[c]), r),
                                         {kColumns[c], y}, {280, kRunLineStep - 6}, "", kFigures, ui::kGold)
                                   .GetObject();
    }
}

}  // namespace

void BuildStatisticsArea(GameLayout& layout) {
  World& w = *layout.world;
  Object* panel = ui::Panel(w, layout.overlay, "StatisticsPanel", {0, -40}, {1320, 1960}, "Statistics");
  auto& stats = panel->AddComponent<Statistics>();
  stats.This = panel;
  stats.tabOn = ui::kAccent;
  stats.tabOff = ui::kButton;

  const Vec2 size = panel->size;
  ui::MakeButton(w, panel, "StatisticsClose", {size.x / 2 - 100, size.y / 2 - 90}, {140, 130}, "X", "button",
                 ui::kDanger, ui::kHeading)
      .Bind(stats, QUARRY_HANDLER(Statistics, Toggle));
  constexpr const char* kTabs[kStatPages][3] = {{"StatsLifetimeTab", "All time", "StatsLifetimePage"},
                                                {"StatsRunTab", "This run", "StatsRunPage"},
                                                {"StatsRunsTab", "Last runs", "StatsRunsPage"}};
  std::array<Button*, kStatPages> tabs{};
  for (size_t i = 0; i < kStatPages; ++i) {
    tabs[i] = &ui::MakeButton(w, panel, kTabs[i][0], {-410 + 410 * static_cast<float>(i), 760}, {380, 120}, kTabs[i][1],
                              "button", ui::kButton, ui::kSmall);
    stats.Tabs[i] = &tabs[i]->GetObject();
    Object* page = ui::Node(w, panel, kTabs[i][2], {0, 0}, size);
    // A page is the panel's height on a taller screen too, so that its lines
    // and chart spread out over it as the panel's own widgets do.
    page->anchor = Anchor::Stretch;
    stats.Pages[i] = page;
  }
  tabs[0]->Bind(stats, QUARRY_HANDLER(Statistics, ShowLifetime));
  tabs[1]->Bind(stats, QUARRY_HANDLER(Statistics, ShowRun));
  tabs[2]->Bind(stats, QUARRY_HANDLER(Statistics, ShowRuns));

  BuildLines(w, stats.Pages[0].Get(), "StatsLifetime", StatPage::Lifetime, kLineStep, stats.LifetimeValues);
  BuildLines(w, stats.Pages[1].Get(), "StatsRun", StatPage::Run, kRunLineStep, stats.RunValues);
  BuildChart(w, stats.Pages[1].Get(), "StatsLevel", "Level over this run", "Level", "Time", "", stats.LevelChart);
  BuildRunsTable(w, stats.Pages[2].Get(), stats);
  BuildChart(w, stats.Pages[2].Get(), "StatsPoints", "Points per run", "Points", "Run", "No rebuild yet",
             stats.PointsChart);

  // Where a player looks for more about the game: the information dialog.
  layout.statistics = &stats;
  Object* info = layout.infoDialog;
  AddStatisticsButton(layout, info, {-info->size.x / 2 + 230, info->size.y / 2 - 90}, {380, 130}, ui::kSmall);
}

Button& AddStatisticsButton(GameLayout& layout, Object* parent, Vec2 at, Vec2 size, float fontSize) {
  QUARRY_ASSERT(layout.statistics);
  World& w = *layout.world;
  Button& button =
      ui::MakeButton(w, parent, parent->Name() + "Statistics", at, size, "Statistics", "button", ui::kAccent, fontSize);
  button.Bind(*layout.statistics, QUARRY_HANDLER(Statistics, Toggle));
  return button;
}

}  // namespace quarry
