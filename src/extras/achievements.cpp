// The achievement tests, tier by tier, and their progress labels.
#include "extras/achievements.h"

#include <cmath>

#include "format/number_format.h"

namespace quarry {
namespace {

// Turns the block counters and the play time held in GameState into lit marks and progress texts
// for a fixed table of goals. AchievementsCounter adds the frame time, Achievements tests the rows
// and lights what is reached, and AchievementProgress writes the counts. The same row index serves
// the table, the buttons, the marks and the labels, so their orders must agree. The tests also
// rely on each block kind's tiers standing together in rising order.
constexpr std::array<AchievementRow, kAchievementCount> kRows = {{
    {"Trees10B", "Trees10CheckMark", AchievementCount::Trees, 10, "Break 10 wood blocks"},
    {"Trees100B", "Trees100CheckMark", AchievementCount::Trees, 100, "Break 100 wood blocks"},
    {"Trees1000B", "Trees1000CheckMark", AchievementCount::Trees, 1000, "Break 1000 wood blocks"},
    {"Bricks10B", "Bricks10CheckMark", AchievementCount::Bricks, 10, "Break 10 brick blocks"},
    {"Bricks100B", "Bricks100CheckMark", AchievementCount::Bricks, 100, "Break 100 brick blocks"},
    {"Bricks1000B", "Bricks1000CheckMark", AchievementCount::Bricks, 1000, "Break 1000 brick blocks"},
    {"Steels10B", "Steels10CheckMark", AchievementCount::Steel, 10, "Break 10 steel blocks"},
    {"Steels100B", "Steels100CheckMark", AchievementCount::Steel, 100, "Break 100 steel blocks"},
    {"Steels1000B", "Steels1000CheckMark", AchievementCount::Steel, 1000, "Break 1000 steel blocks"},
    {"TimeSpend10B", "TimeSpend10CheckMark", AchievementCount::Time, 10, "Play for 10 hours"},
    {"TimeSpend25B", "TimeSpend25CheckMark", AchievementCount::Time, 25, "Play for 25 hours"},
    {"TimeSpend50B", "TimeSpend50CheckMark", AchievementCount::Time, 50, "Play for 50 hours"},
}};

// Three block kinds of three tiers fill rows 0 to 8, so play time starts at row 9. A change to the
// table's layout must be matched in both constants.
constexpr size_t kTiers = 3;
constexpr size_t kTimeRows = 9;  // the first play-time row

int32_t BlocksBroken(const GameState& s, AchievementCount count) {
  switch (count) {
    case AchievementCount::Trees:
      return s.AchievementsCounter.TreesCounter;
    case AchievementCount::Bricks:
      return s.AchievementsCounter.BricksCounter;
    case AchievementCount::Steel:
      return s.AchievementsCounter.SteelCounter;
    case AchievementCount::Time:
      // Play time is a float in hours, so callers branch on Time before coming here. The 0 below
      // merely gives this case a result.
      break;
  }
  return 0;
}

}  // namespace

const std::array<AchievementRow, kAchievementCount>& AchievementRows() { return kRows; }

void AchievementsCounter::Tick() {
  auto& counter = S().AchievementsCounter;
  counter.SpendTimeS += DeltaTime();
  // Hours are derived anew from the running seconds each frame, so 9000 s gives 2.5. A value
  // written to SpendTimeH alone would be overwritten here.
  counter.SpendTimeH = counter.SpendTimeS / 3600.0f;
}

void Achievements::Reflect(Reflector& r) {
  for (size_t i = 0; i < kAchievementCount; ++i) {
    r.Field(kRows[i].button, buttons[i]);
    r.Field(kRows[i].mark, marks[i]);
  }
}

// Runs every frame for a reached row, so it must stay harmless when repeated. If the button object
// or its Button is absent, the mark is still set.
void Achievements::Reach(size_t row) {
  if (Object* button = buttons[row].Get())
    if (Button* b = button->GetComponent<Button>()) b->interactable = true;
  SetActive(marks[row], true);
}

// The row is used unchecked and must be below kAchievementCount. Both comparisons are strict: with
// a threshold of 10, 10 blocks do not reach it and 11 do.
bool AchievementReached(const GameState& s, size_t row) {
  const AchievementRow& r = kRows[row];
  if (r.count == AchievementCount::Time) return s.AchievementsCounter.SpendTimeH > static_cast<float>(r.threshold);
  return BlocksBroken(s, r.count) > r.threshold;
}

// With 150 wood blocks, rows 0 and 1 light, row 2 ends the inner loop, and the outer loop goes on
// to bricks at row 3.
void Achievements::Tick() {
  const GameState& s = S();
  // Wood, bricks, steel: a tier is tested only once the one below it holds
  // (its number is lower, so passing it passes the lower ones too).
  for (size_t first = 0; first < kTimeRows; first += kTiers)
    for (size_t row = first; row < first + kTiers && AchievementReached(s, row); ++row) Reach(row);
  // Play time: three separate tests.
  for (size_t row = kTimeRows; row < kAchievementCount; ++row)
    if (AchievementReached(s, row)) Reach(row);
}

void AchievementProgress::Tick() {
  const GameState& s = S();
  // Rounded down to tenths, so that 9.96 hours does not read as the goal.
  const Shown now{s.AchievementsCounter.TreesCounter, s.AchievementsCounter.BricksCounter,
                  s.AchievementsCounter.SteelCounter, std::floor(s.AchievementsCounter.SpendTimeH * 10.0f) / 10.0f};
  // Comparing four values spares formatting every label each frame. The flag forces the first
  // write even if the counts happen to equal the initial -1 values.
  if (written_ && now == shown_) return;
  written_ = true;
  shown_ = now;
  for (size_t i = 0; i < kAchievementCount; ++i) {
    const AchievementRow& row = kRows[i];
    NumberText text;
    if (row.count == AchievementCount::Time) {
      const float goal = static_cast<float>(row.threshold);
      const float tenths = now.tenths;
      // The rounded-down tenths are formatted, not the raw hours: 9.96 gives 9.9, while 12.3 is
      // held at the goal of 10.
      text.Append(FormatNumber(tenths < goal ? tenths : goal, NumberForm::F1, Sep()));
      text.Append(" / ");
      text.Append(FormatInt(row.threshold));
      text.Append(" h");
    } else {
      // Reached at one more than the threshold; the count stops there.
      const int32_t need = row.threshold + 1;
      const int32_t broken = BlocksBroken(s, row.count);
      // For a threshold of 10, need is 11, so 40 broken blocks read "11 / 11".
      text.Append(FormatInt(broken < need ? broken : need));
      text.Append(" / ");
      text.Append(FormatInt(need));
    }
    SetLabel(labels[i], text);
  }
}

}  // namespace quarry
