// Achievements: the play-time counter, the twelve marks that the block
// counters and the play time light, and the progress shown beside each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/game_script.h"

namespace quarry {

enum class AchievementCount : uint8_t { Trees, Bricks, Steel, Time };

// One achievement: the names of its two objects, the count it watches, the
// number that count must pass (hours for play time) and its caption.
struct AchievementRow {
  std::string_view button;  // "Trees10B"
  std::string_view mark;    // "Trees10CheckMark"
  AchievementCount count;
  int32_t threshold;
  std::string_view caption;
};

inline constexpr size_t kAchievementCount = 12;
// Wood, bricks and steel at 10, 100 and 1000, then play time at 10, 25 and
// 50 hours: each kind's tiers follow one another.
const std::array<AchievementRow, kAchievementCount>& AchievementRows();
// Whether the row's count has passed its number: the mark lights then.
bool AchievementReached(const GameState& s, size_t row);

// Play time: grows only while a scene holding this component runs.
class AchievementsCounter : public GameScript {
  QUARRY_COMPONENT(AchievementsCounter)
 public:
  void Tick() override;
};

// Reached marks are set again every frame and never taken back; the look of
// an open achievement is the one the scene gives it.
class Achievements : public GameScript {
  QUARRY_COMPONENT(Achievements)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  // The buttons (Trees10B, ...) and check marks, in the order of AchievementRows().
  std::array<ObjectRef, kAchievementCount> buttons;
  std::array<ObjectRef, kAchievementCount> marks;

 private:
  void Reach(size_t row);
};

// The count beside each achievement, towards the number that reaches it:
// "7 / 11" blocks (reached at more than 10), "2.5 / 10 h" of play time.
class AchievementProgress : public GameScript {
  QUARRY_COMPONENT(AchievementProgress)
 public:
  void Tick() override;

  std::array<ObjectRef, kAchievementCount> labels;  // in the order of AchievementRows()

 private:
  // What the labels show now; they are written again only when it changes.
  struct Shown {
    int32_t trees = -1, bricks = -1, steel = -1;
    float tenths = -1;  // play time in whole tenths of an hour
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool written_ = false;
};

}  // namespace quarry
