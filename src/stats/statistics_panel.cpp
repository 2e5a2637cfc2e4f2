// The statistics panel's pages, texts and charts.
#include "stats/statistics_panel.h"

#include <algorithm>
#include <cmath>

#include "state/prices.h"
#include "stats/stat_rows.h"
#include "stats/stats_keeper.h"

namespace quarry {
namespace {

// Turns the recorded figures into text and line charts for a panel with three pages. Two constant
// tables pair each caption with a function that writes its value, and a value's place in the table
// decides which scene text receives it. Showing a page stores the choice and redraws it at once;
// after that, each tick redraws the visible page when the figures' revision moves or a second has
// passed. Both charts fill one shared point buffer just before handing it to the common drawing
// routine, so a buffer's contents hold for a single call.
void Join(NumberText& out, std::string_view a, std::string_view b) {
  out.Append(a);
  out.Append(b);
}

// "164, 57, 12": wood, brick and steel, from counts or amounts.
template <class T, class F>
void ByKind(NumberText& out, const std::array<T, kBlockKinds>& v, F text) {
  // The separator goes before every element but the first, so the text never ends in a stray
  // comma.
  for (size_t k = 0; k < v.size(); ++k) {
    if (k > 0) out.Append(", ");
    out.Append(text(v[k]));
  }
}

// The enum value indexes both arrays, so the amount and the count belong to the same upgrade as
// long as both arrays follow the order of Priced.
void Spent(NumberText& out, const StatLineContext& c, Priced upgrade) {
  const size_t k = static_cast<size_t>(upgrade);
  Join(out, MoneyText(c.span.spent[k].value, c.look), " (");
  Join(out, CountText(c.span.purchases[k]), " bought)");
}

using Line = void (*)(const StatLineContext&, NumberText&);

// These lambdas capture nothing, so they convert to plain function pointers and can be shared by
// both tables. Whether they show the whole game or one run depends on the span in the context.
constexpr Line kTaps = [](const StatLineContext& c, NumberText& out) { out = CountText(c.span.taps); };
constexpr Line kTapDamage = [](const StatLineContext& c, NumberText& out) {
  out = AmountText(c.span.tapDamage.value, c.look);
};
constexpr Line kIdleDamage = [](const StatLineContext& c, NumberText& out) {
  out = AmountText(c.span.idleDamage.value, c.look);
};
constexpr Line kBlocks = [](const StatLineContext& c, NumberText& out) { ByKind(out, c.span.blocks, CountText); };
constexpr Line kBosses = [](const StatLineContext& c, NumberText& out) {
  Join(out, CountText(c.span.bossesBeaten), " beaten, ");
  Join(out, CountText(c.span.bossesLost), " lost");
};
constexpr Line kBestLevel = [](const StatLineContext& c, NumberText& out) { out = CountText(c.span.bestLevel); };
constexpr Line kEarned = [](const StatLineContext& c, NumberText& out) {
  out = MoneyText(c.span.moneyEarned.value, c.look);
};
constexpr Line kSpent = [](const StatLineContext& c, NumberText& out) { out = MoneyText(MoneySpent(c.span), c.look); };
constexpr Line kMined = [](const StatLineContext& c, NumberText& out) {
  // The amounts sit inside accumulator objects, so their plain values are copied out first: ByKind
  // hands each element straight to the formatter.
  std::array<float, kBlockKinds> mined{};
  for (size_t k = 0; k < mined.size(); ++k) mined[k] = c.span.mined[k].value;
  ByKind(out, mined, [&c](float v) { return AmountText(v, c.look); });
};
constexpr Line kVideos = [](const StatLineContext& c, NumberText& out) { out = CountText(c.span.videos); };
constexpr Line kAway = [](const StatLineContext& c, NumberText& out) { out = DurationText(c.span.away.Total()); };

// The order matters beyond looks: DrawLines writes entry i into value text i, so inserting or
// moving a line shifts every value below it against the scene's texts.
constexpr StatLine kLifetimeLines[] = {
    {"Taps", kTaps},
    {"Damage by taps", kTapDamage},
    {"Bonus hits",
     [](const StatLineContext& c, NumberText& out) {
       Join(out, CountText(c.span.bonusHits), " (");
       Join(out, AmountText(c.span.bonusDamage.value, c.look), " damage)");
     }},
    {"Damage by the auto-clicker", kIdleDamage},
    {"Blocks: wood, brick, steel", kBlocks},
    {"Bosses", kBosses},
    {"Best level", kBestLevel},
    {"Money earned by selling", kEarned},
    {"Money spent", kSpent},
    {"   on the pickaxe", [](const StatLineContext& c, NumberText& out) { Spent(out, c, Priced::PickaxeLvL); }},
    {"   on the auto-clicker", [](const StatLineContext& c, NumberText& out) { Spent(out, c, Priced::AutoClicker); }},
    {"   on the sell bonus", [](const StatLineContext& c, NumberText& out) { Spent(out, c, Priced::MoneyPercent); }},
    {"   on the yield bonus",
     [](const StatLineContext& c, NumberText& out) { Spent(out, c, Priced::ResourcesPercent); }},
    {"Mined: wood, bricks, steel", kMined},
    {"Rebuilds",
     [](const StatLineContext& c, NumberText& out) {
       // Rebuilds are read from the game's figures rather than the span, because a rebuild clears
       // the run's span and the count is kept once, outside both spans.
       Join(out, CountText(c.game.stats.rebuilds), " for ");
       Join(out, CountText(c.game.stats.rebuildPoints), " points");
     }},
    {"Videos watched", kVideos},
    {"Time played", [](const StatLineContext& c, NumberText& out) { out = DurationText(c.span.played.Total()); }},
    {"Time away", kAway},
};

// The duration includes time credited while away, so the "Time away" line is a part of it and not
// an addition to it.
constexpr StatLine kRunLines[] = {
    {"Duration",
     [](const StatLineContext& c, NumberText& out) { out = DurationText(StatsKeeper::RunSeconds(c.game.stats)); }},
    {"Level reached", kBestLevel},
    {"Taps", kTaps},
    {"Damage by taps", kTapDamage},
    {"Damage by the auto-clicker", kIdleDamage},
    {"Blocks: wood, brick, steel", kBlocks},
    {"Bosses", kBosses},
    {"Money earned by selling", kEarned},
    {"Money spent", kSpent},
    {"Mined: wood, bricks, steel", kMined},
    {"Videos watched", kVideos},
    {"Time away", kAway},
};

// DrawLines indexes the value texts by line without a bounds check; this keeps a longer table from
// compiling.
static_assert(std::size(kLifetimeLines) <= kMaxStatLines && std::size(kRunLines) <= kMaxStatLines);

Object* Get(const ObjectRef& ref) { return ref.Get(); }

void SetText(const ObjectRef& ref, std::string_view text) {
  if (Object* o = ref.Get())
    if (Text* t = o->GetComponent<Text>()) t->SetText(text);
}

// Only x and y change; z is kept so that the object's depth order survives each redraw.
void Place(const ObjectRef& ref, float x, float y) {
  if (Object* o = ref.Get()) o->position = Vec3{x, y, o->position.z};
}

void Activate(const ObjectRef& ref, bool on) {
  if (Object* o = ref.Get()) o->SetActive(on);
}

}  // namespace

// The Runs page is a table and a chart, so it has no lines and gets an empty span.
std::span<const StatLine> StatLines(StatPage page) {
  if (page == StatPage::Run) return kRunLines;
  if (page == StatPage::Lifetime) return kLifetimeLines;
  return {};
}

NumberText CountText(int32_t count) { return FormatInt(count); }

// The plain form is made first, then ApplyNotation may rework it for the player's notation. Only
// the text is returned here, while AmountText also appends the separate suffix.
NumberText MoneyText(float money, const NumberLook& look) {
  FormattedNumber shown = FormatLargeNumber(money, SuffixStyle::Money, look.separator);
  ApplyNotation(shown, money, SuffixStyle::Money, look.notation, look.separator);
  return shown.text;
}

NumberText AmountText(float amount, const NumberLook& look) {
  FormattedNumber shown = FormatLargeNumber(amount, SuffixStyle::Counter, look.separator);
  ApplyNotation(shown, amount, SuffixStyle::Counter, look.notation, look.separator);
  NumberText text = shown.text;
  text.Append(shown.suffix);
  return text;
}

NumberText DurationText(float seconds) {
  // Negative time and NaN fail the comparison and give 0. The cap is the largest float below 2^31,
  // since converting anything greater to int32_t would be undefined.
  const int32_t total = seconds > 0.0f ? static_cast<int32_t>(std::fmin(seconds, 2147483520.0f)) : 0;
  // For 93784 seconds this gives 1 day, 2 hours, 3 minutes and 4 seconds; each remainder drops
  // what the larger unit already holds.
  const int32_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
  const auto two = [](int32_t v) { return FormatNumber(static_cast<float>(v), NumberForm::TwoDigit); };
  NumberText text;
  // The largest nonzero unit and the one below it are shown, and the rest is cut off, not rounded:
  // 3900 gives "1 h 05 min", and so does 3959.
  if (days > 0) {
    Join(text, FormatInt(days), " d ");
    Join(text, two(hours), " h");
  } else if (hours > 0) {
    Join(text, FormatInt(hours), " h ");
    Join(text, two(minutes), " min");
  } else if (minutes > 0) {
    Join(text, FormatInt(minutes), " min ");
    Join(text, two(secs), " s");
  } else {
    Join(text, FormatInt(secs), " s");
  }
  return text;
}

void DrawChart(const ChartParts& parts, std::span<const ChartPoint> points, const ChartAxis& x, const ChartAxis& y,
               NumberText (*xTick)(float), NumberText (*yTick)(float)) {
  Object* plot = Get(parts.plot);
  if (!plot) return;
  const Vec3 at = plot->WorldPosition();
  const ChartBox box{at.x, at.y, plot->size.x, plot->size.y};
  // Children are placed from the plot's centre, so a plot 600 by 400 has its left edge at -300 and
  // its bottom at -200.
  const float left = -box.w * 0.5f, bottom = -box.h * 0.5f;
  for (int i = 0; i < kChartMaxTicks; ++i) {
    const size_t n = static_cast<size_t>(i);
    // Every slot is visited, not just the ticks in use, so labels and grid lines left from a
    // drawing with more ticks are hidden.
    const bool xShown = i < x.ticks, yShown = i < y.ticks;
    const float vx = x.first + x.step * static_cast<float>(i), vy = y.first + y.step * static_cast<float>(i);
    // Each tick is placed along its own axis and pinned to the low end of the other; only the
    // coordinate along its own axis is used below.
    const Vec2 px = ChartPlace(box, x, y, vx, y.low), py = ChartPlace(box, x, y, x.low, vy);
    Activate(parts.xLabels[n], xShown);
    Activate(parts.yLabels[n], yShown);
    Activate(parts.grid[n], yShown);
    if (xShown) {
      Place(parts.xLabels[n], px.x - at.x, bottom - 40);
      SetText(parts.xLabels[n], xTick(vx));
    }
    if (yShown) {
      // Right-aligned boxes that end just left of the plot.
      if (Object* label = Get(parts.yLabels[n])) Place(parts.yLabels[n], left - 20 - label->size.x * 0.5f, py.y - at.y);
      SetText(parts.yLabels[n], yTick(vy));
      Place(parts.grid[n], 0, py.y - at.y);
    }
  }
  Activate(parts.note, points.empty());
  if (Object* o = Get(parts.line))
    if (LineRenderer* line = o->GetComponent<LineRenderer>()) {
      // A count of 0 still reaches the renderer, which clears the line of an earlier drawing.
      const size_t count = std::min(points.size(), static_cast<size_t>(kMaxChartPoints));
      line->SetPositionCount(static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        const Vec2 p = ChartPlace(box, x, y, points[i].x, points[i].y);
        // The line takes the points as ChartPlace returns them, whereas labels, grid and marks
        // subtract the plot's position because they are its children.
        line->SetPosition(static_cast<int>(i), Vec3{p.x, p.y, 0});
      }
    }
  // Marks are all or nothing: 10 points get a dot each, 11 get none, and the line alone carries
  // the shape.
  const bool marked = points.size() <= static_cast<size_t>(ChartParts::kMarks);
  for (size_t i = 0; i < parts.marks.size(); ++i) {
    const bool shown = marked && i < points.size();
    Activate(parts.marks[i], shown);
    if (!shown) continue;
    const Vec2 p = ChartPlace(box, x, y, points[i].x, points[i].y);
    Place(parts.marks[i], p.x - at.x, p.y - at.y);
  }
}

void Statistics::Reflect(Reflector& r) {
  r.Field("This", This);
  // The slots of Pages and Tabs must follow the order of StatPage, because Show compares the
  // page's number with the index.
  r.Field("Lifetime", Pages[0]);
  r.Field("Run", Pages[1]);
  r.Field("Runs", Pages[2]);
  r.Field("LifetimeTab", Tabs[0]);
  r.Field("RunTab", Tabs[1]);
  r.Field("RunsTab", Tabs[2]);
  r.Field("LevelLine", LevelChart.line);
  r.Field("LevelNote", LevelChart.note);
  r.Field("PointsLine", PointsChart.line);
  r.Field("PointsNote", PointsChart.note);
}

void Statistics::OnBegin() { Show(StatPage::Lifetime); }

void Statistics::Toggle() {
  if (IsActive(This)) {
    SetActive(This, false);
    S().Open.LoadUI = flagBefore_;
    return;
  }
  // The flag is saved before it is set, so closing puts back true if another panel had already
  // raised it.
  flagBefore_ = S().Open.LoadUI;
  S().Open.LoadUI = true;
  SetActive(This, true);
  // Reopening returns to the page last shown, redrawn because nothing here kept it current while
  // closed.
  Show(page_);
}

void Statistics::Tick() {
  // The navigation's own back step clears the flag in the same press.
  if (W().KeyHeld(Key::Back)) {
    SetActive(This, false);
    return;
  }
  sinceDrawn_ += DeltaTime();
  // The revision alone is not enough: play time grows every mining frame without raising it, so
  // the timer keeps the durations moving.
  if (S().stats.revision != drawnRevision_ || sinceDrawn_ >= kRefreshSeconds) Refresh();
}

void Statistics::Show(StatPage page) {
  page_ = page;
  for (int i = 0; i < kStatPages; ++i) {
    const size_t n = static_cast<size_t>(i);
    const bool on = static_cast<int>(page) == i;
    Activate(Pages[n], on);
    if (Object* tab = Get(Tabs[n]))
      if (Image* face = tab->GetComponent<Image>()) face->color = on ? tabOn : tabOff;
  }
  // Refresh draws only the current page, so a page just switched to would show old values without
  // this call.
  Refresh();
}

void Statistics::Refresh() {
  // Revision and timer are both reset here, so a redraw for either cause restarts the full second.
  drawnRevision_ = S().stats.revision;
  sinceDrawn_ = 0;
  switch (page_) {
    case StatPage::Lifetime:
      DrawLines(StatPage::Lifetime, S().stats.life, LifetimeValues);
      break;
    case StatPage::Run:
      DrawLines(StatPage::Run, S().stats.run, RunValues);
      DrawLevelChart();
      break;
    case StatPage::Runs:
      DrawRuns();
      DrawPointsChart();
      break;
  }
}

void Statistics::DrawLines(StatPage page, const StatSpan& span, const std::array<ObjectRef, kMaxStatLines>& values) {
  const std::span<const StatLine> lines = StatLines(page);
  const StatLineContext context{S(), span, {S().settings.notation, Sep()}};
  for (size_t i = 0; i < lines.size(); ++i) {
    // A fresh text is needed for each line, because several value functions append instead of
    // assigning.
    NumberText text;
    lines[i].value(context, text);
    SetText(values[i], text);
  }
}

// The latest run first; the run's number counts the rebuilds.
void Statistics::DrawRuns() {
  const StatFigures& f = S().stats;
  // Rows without a run are blanked, so that a full reset also empties cells filled earlier.
  for (int32_t row = 0; row < StatFigures::kPastRuns; ++row) {
    auto& cells = PastCells[static_cast<size_t>(row)];
    if (row >= f.pastCount) {
      for (const ObjectRef& cell : cells) SetText(cell, "");
      continue;
    }
    // Runs are stored oldest first. With three kept, row 0 reads index 2 and row 2 reads index 0.
    const PastRun& run = f.past[static_cast<size_t>(f.pastCount - 1 - row)];
    // With 7 rebuilds the rows count down 7, 6, 5. If the stored rebuild count is below the number
    // of runs kept, the runs are numbered by that number instead, so none falls below 1.
    const int32_t number = f.rebuilds >= f.pastCount ? f.rebuilds - row : f.pastCount - row;
    SetText(cells[0], CountText(number));
    SetText(cells[1], CountText(run.level));
    SetText(cells[2], DurationText(run.seconds));
    SetText(cells[3], CountText(run.points));
  }
}

void Statistics::DrawLevelChart() {
  const StatFigures& f = S().stats;
  size_t n = 0;
  // A top of at least 1 keeps the value axis from collapsing to zero height.
  float last = 0, top = 1;
  for (int32_t i = 0; i < f.levelCount; ++i) {
    const LevelPoint& p = f.levels[static_cast<size_t>(i)];
    points_[n++] = {p.seconds, static_cast<float>(p.level)};
    last = std::fmax(last, p.seconds);
    top = std::fmax(top, static_cast<float>(p.level));
  }
  // The line runs on to now at the level the run stands at.
  const float now = std::fmax(last, StatsKeeper::RunSeconds(f));
  const float level = static_cast<float>(S().Spawner.LevelLvL);
  // This extra point is why the buffer holds one more than the stored levels. It also means the
  // chart always has a point, even right after a rebuild.
  points_[n++] = {now, level};
  top = std::fmax(top, level);
  DrawChart(LevelChart, std::span(points_.data(), n), TimeAxis(now), CountAxis(top), TimeTick, CountTick);
}

void Statistics::DrawPointsChart() {
  const StatFigures& f = S().stats;
  const int32_t count = f.pastCount;
  const int32_t lastNumber = f.rebuilds >= count ? f.rebuilds : count;
  float top = 1;
  for (int32_t i = 0; i < count; ++i) {
    const PastRun& run = f.past[static_cast<size_t>(i)];
    // Numbers match the table's: with three runs kept and the last numbered 7, they stand at 5, 6
    // and 7.
    points_[static_cast<size_t>(i)] = {static_cast<float>(lastNumber - count + 1 + i), static_cast<float>(run.points)};
    top = std::fmax(top, static_cast<float>(run.points));
  }
  ChartAxis runs = IndexAxis(lastNumber - count + 1, lastNumber);
  // Without runs the first number would exceed the last, so the run labels are hidden; the empty
  // span then brings up the note.
  if (count == 0) runs.ticks = 0;
  DrawChart(PointsChart, std::span(points_.data(), static_cast<size_t>(count)), runs, CountAxis(top), CountTick,
            CountTick);
}

}  // namespace quarry
