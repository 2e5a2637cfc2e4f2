// The table of the statistics' names.
#include "stats/stat_rows.h"

#include <charconv>
#include <cstdio>

#include "state/prices.h"

namespace quarry {
namespace {

// Answers a statistic's name with its value by searching two tables of small accessors, then
// trying the name as one of a past run. The span table serves twice: FindStat cuts off "run-" and
// hands the accessor either the current run or the whole game. A value travels as a StatValue
// whose kind says which member holds the figure, and StatText prints by that kind. StatNames walks
// the same tables, so a new row is both found and listed.
StatValue Count(int32_t v) { return {StatValue::Kind::Count, v, 0, {}}; }
StatValue Amount(float v) { return {StatValue::Kind::Amount, 0, v, {}}; }
StatValue Time(const StatClock& v) { return {StatValue::Kind::Time, 0, 0, v}; }

// These numbers index the spans' arrays directly, without a range check, so an enumerator used
// here must stay below the array's size.
constexpr int Upgrade(Priced p) { return static_cast<int>(p); }
constexpr int Block(BlockKindId k) { return static_cast<int>(k); }

struct SpanRow {
  std::string_view name;
  StatValue (*of)(const StatSpan&);
};

// The figures each span has: this run's are named with "run-" before them.
constexpr SpanRow kSpanRows[] = {
    {"taps", [](const StatSpan& s) { return Count(s.taps); }},
    {"tap-damage", [](const StatSpan& s) { return Amount(s.tapDamage.value); }},
    {"bonus-hits", [](const StatSpan& s) { return Count(s.bonusHits); }},
    {"bonus-damage", [](const StatSpan& s) { return Amount(s.bonusDamage.value); }},
    {"idle-damage", [](const StatSpan& s) { return Amount(s.idleDamage.value); }},
    {"blocks", [](const StatSpan& s) { return Count(BlocksBroken(s)); }},
    {"wood-blocks", [](const StatSpan& s) { return Count(s.blocks[Block(BlockKindId::Wood)]); }},
    {"brick-blocks", [](const StatSpan& s) { return Count(s.blocks[Block(BlockKindId::Brick)]); }},
    {"steel-blocks", [](const StatSpan& s) { return Count(s.blocks[Block(BlockKindId::Steel)]); }},
    {"bosses-beaten", [](const StatSpan& s) { return Count(s.bossesBeaten); }},
    {"bosses-lost", [](const StatSpan& s) { return Count(s.bossesLost); }},
    {"best-level", [](const StatSpan& s) { return Count(s.bestLevel); }},
    {"sales", [](const StatSpan& s) { return Count(s.sales); }},
    {"money-earned", [](const StatSpan& s) { return Amount(s.moneyEarned.value); }},
    {"money-spent", [](const StatSpan& s) { return Amount(MoneySpent(s)); }},
    {"pickaxe-bought", [](const StatSpan& s) { return Count(s.purchases[Upgrade(Priced::PickaxeLvL)]); }},
    {"pickaxe-spent", [](const StatSpan& s) { return Amount(s.spent[Upgrade(Priced::PickaxeLvL)].value); }},
    {"autoclicker-bought", [](const StatSpan& s) { return Count(s.purchases[Upgrade(Priced::AutoClicker)]); }},
    {"autoclicker-spent", [](const StatSpan& s) { return Amount(s.spent[Upgrade(Priced::AutoClicker)].value); }},
    {"sell-bonus-bought", [](const StatSpan& s) { return Count(s.purchases[Upgrade(Priced::MoneyPercent)]); }},
    {"sell-bonus-spent", [](const StatSpan& s) { return Amount(s.spent[Upgrade(Priced::MoneyPercent)].value); }},
    {"yield-bonus-bought", [](const StatSpan& s) { return Count(s.purchases[Upgrade(Priced::ResourcesPercent)]); }},
    {"yield-bonus-spent", [](const StatSpan& s) { return Amount(s.spent[Upgrade(Priced::ResourcesPercent)].value); }},
    {"wood-mined", [](const StatSpan& s) { return Amount(s.mined[Block(BlockKindId::Wood)].value); }},
    {"bricks-mined", [](const StatSpan& s) { return Amount(s.mined[Block(BlockKindId::Brick)].value); }},
    {"steel-mined", [](const StatSpan& s) { return Amount(s.mined[Block(BlockKindId::Steel)].value); }},
    {"videos", [](const StatSpan& s) { return Count(s.videos); }},
    {"time-played", [](const StatSpan& s) { return Time(s.played); }},
    {"time-away", [](const StatSpan& s) { return Time(s.away); }},
};

struct FigureRow {
  std::string_view name;
  StatValue (*of)(const StatFigures&);
};

constexpr FigureRow kFigureRows[] = {
    {"rebuilds", [](const StatFigures& f) { return Count(f.rebuilds); }},
    {"rebuild-points", [](const StatFigures& f) { return Count(f.rebuildPoints); }},
    {"run-duration",
     [](const StatFigures& f) {
       // Works on a copy, so the figures stay as they are. Add carries the fractions over: 10.7 s
       // played and 5.6 s away give 15 whole seconds and a part of 1.3, which becomes 16.3.
       StatClock t = f.run.played;
       t.Add(f.run.away);
       return Time(t);
     }},
    {"past-runs", [](const StatFigures& f) { return Count(f.pastCount); }},
};

// past-N-level, past-N-duration, past-N-points.
bool FindPast(std::string_view name, const StatFigures& f, StatValue& out) {
  constexpr std::string_view kPrefix = "past-";
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  int n = 0;
  const auto r = std::from_chars(name.data(), name.data() + name.size(), n);
  // name[0] is read only once a number of at least 1 was parsed, so the name is not empty there.
  // Refusing a leading zero leaves each run one spelling: "past-01-level" is no statistic. The
  // lower bound also keeps the index below pastCount: with 3 runs kept, n = 1 reads index 2, the
  // latest, and n = 3 reads index 0.
  if (r.ec != std::errc() || n < 1 || n > StatFigures::kPastRuns || name[0] == '0') return false;
  // What follows the digits, with its hyphen: "-level" for "past-2-level". It must match in full,
  // so trailing text makes the name unknown.
  const std::string_view what(r.ptr, static_cast<size_t>(name.data() + name.size() - r.ptr));
  // A run not made yet reads as 0.
  const PastRun run = n <= f.pastCount ? f.past[static_cast<size_t>(f.pastCount - n)] : PastRun{};
  if (what == "-level") {
    out = Count(run.level);
  } else if (what == "-points") {
    out = Count(run.points);
  } else if (what == "-duration") {
    // PastRun keeps its time as one float, not a StatClock, so it goes out as an amount: 90
    // seconds print as "90", where a Time would print "90.000".
    out = Amount(run.seconds);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Adds the rounded totals in plain float and leaves out their carries, so the last digits can
// differ from an exact sum.
float MoneySpent(const StatSpan& span) {
  float total = 0;
  for (const StatSum& s : span.spent) total += s.value;
  return total;
}

// Saturates instead of wrapping: two kinds at 2000000000 each give 2147483647, not a negative
// count.
int32_t BlocksBroken(const StatSpan& span) {
  int32_t total = 0;
  for (int32_t n : span.blocks) total = SaturatingAdd32(total, n);
  return total;
}

bool FindStat(std::string_view name, const StatFigures& f, StatValue& out) {
  // Whole names must be tried before the prefix is cut off: "run-duration" is a row of this table,
  // and "duration" alone matches no span row.
  for (const FigureRow& row : kFigureRows)
    if (row.name == name) return out = row.of(f), true;
  const bool run = name.starts_with("run-");
  const std::string_view base = run ? name.substr(4) : name;
  for (const SpanRow& row : kSpanRows)
    if (row.name == base) return out = row.of(run ? f.run : f.life), true;
  // Gets the full name, not base, so "run-past-1-level" is refused.
  return FindPast(name, f, out);
}

std::string StatText(const StatValue& v) {
  char text[48];
  switch (v.kind) {
    case StatValue::Kind::Count:
      return std::to_string(v.count);
    case StatValue::Kind::Amount:
      // Nine significant digits are enough to read the same float back.
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v.amount));
      return text;
    case StatValue::Kind::Time:
      // The cast cuts instead of rounding: a part of 0.9996 prints as 999, where rounding would
      // give a four-digit 1000. %03d keeps the leading zeros, so 0.05 reads "050".
      std::snprintf(text, sizeof text, "%d.%03d", v.time.seconds, static_cast<int>(v.time.part * 1000.0f));
      return text;
  }
  return {};
}

std::vector<std::string> StatNames() {
  std::vector<std::string> names;
  for (const SpanRow& row : kSpanRows) names.emplace_back(row.name);
  // Puts on the same prefix that FindStat cuts off, so these names can be looked up as listed.
  for (const SpanRow& row : kSpanRows) names.push_back("run-" + std::string(row.name));
  for (const FigureRow& row : kFigureRows) names.emplace_back(row.name);
  for (const char* past : {"past-1-level", "past-1-duration", "past-1-points"}) names.emplace_back(past);
  return names;
}

}  // namespace quarry
