// Not the game's own: the statistics' figures, and the game's events that
// feed them. A component tells an event with one call where it happens
// (Tell, game_state.h); the statistics (stats/) listen and count, and
// nothing of the game reads what they count.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace quarry {

// The kinds of block, in the order the figures keep them.
enum class BlockKindId : uint8_t { Wood, Brick, Steel };
inline constexpr int kBlockKinds = 3;
// Purchases are kept by upgrade in the order of Priced (state/prices.h).
inline constexpr int kUpgradeKinds = 4;

enum class GameEvent : uint8_t {
  Tap,           // a tap on the block; amount: the damage it dealt (0 when none stood)
  BonusHit,      // amount: the bonus hit's damage
  IdleHit,       // amount: the auto-clicker's damage
  BlockBroken,   // kind: BlockKindId; amount: the resources it yielded
  BossBeaten,    //
  BossLost,      // its clock ran out
  Purchase,      // kind: Priced; amount: the money paid
  Sale,          // amount: the money the sale earned
  Rebuild,       // kind: the rebuild points it added; told before the run is reset
  VideoWatched,  // a rewarded video watched to its end
  FullReset,     // told when the full reset begins
};

// What a fast-forward over the time away produced, told in one call.
struct AwayCredit {
  float seconds = 0;
  std::array<int32_t, kBlockKinds> blocks{};  // blocks broken, by kind
  std::array<float, kBlockKinds> mined{};     // resources yielded, by kind
  int32_t bossesBeaten = 0;
  int32_t bossesLost = 0;
  float idleDamage = 0;
};

class GameEventListener {
 public:
  virtual ~GameEventListener() = default;
  virtual void Hear(GameEvent event, int32_t kind, float amount) = 0;
  virtual void CreditAway(const AwayCredit& credit) = 0;
};

// A sum of many small amounts: the part each addition loses to rounding is
// carried into the next one (compensated summation), so a total keeps
// growing by amounts far below its own last digit.
struct StatSum {
  float value = 0;
  float carry = 0;  // not saved: at most one unit of value's last digit

  void Add(float x) {
    const float y = x - carry;
    const float t = value + y;
    carry = (t - value) - y;
    value = t;
    if (!std::isfinite(carry)) carry = 0;  // an infinite or NaN total carries nothing
  }
};

// Seconds: whole ones and the part of the next one.
struct StatClock {
  int32_t seconds = 0;
  float part = 0;   // from 0 up to 1
  float carry = 0;  // what rounding took from part, as in StatSum; not saved

  void Add(float dt);
  void Add(const StatClock& other);
  float Total() const { return static_cast<float>(seconds) + part; }
};

// The figures of one span of play: the whole game, or the run since the
// last rebuild.
struct StatSpan {
  int32_t taps = 0;
  int32_t bonusHits = 0;
  int32_t bossesBeaten = 0;
  int32_t bossesLost = 0;
  int32_t bestLevel = 0;
  int32_t sales = 0;
  int32_t videos = 0;
  std::array<int32_t, kBlockKinds> blocks{};
  std::array<int32_t, kUpgradeKinds> purchases{};
  StatSum tapDamage, bonusDamage, idleDamage, moneyEarned;
  std::array<StatSum, kUpgradeKinds> spent{};
  std::array<StatSum, kBlockKinds> mined{};
  StatClock played, away;
};

// A run that ended in a rebuild.
struct PastRun {
  int32_t level = 0;  // the highest level of the run
  float seconds = 0;  // its time played and credited while away
  int32_t points = 0;
};

// The level as it changed over the current run.
struct LevelPoint {
  float seconds = 0;  // of the run, as in PastRun
  int32_t level = 0;
};

struct StatFigures {
  static constexpr int32_t kPastRuns = 10;
  static constexpr int32_t kLevelPoints = 64;

  StatSpan life;
  StatSpan run;
  int32_t rebuilds = 0;
  int32_t rebuildPoints = 0;
  // Oldest first.
  std::array<PastRun, kPastRuns> past{};
  int32_t pastCount = 0;
  // In time order; thinned to every other point when full, so the whole run
  // always shows.
  std::array<LevelPoint, kLevelPoints> levels{};
  int32_t levelCount = 0;
  // Moves on with every change; the panel redraws when it has.
  uint32_t revision = 0;
};

inline int32_t SaturatingAdd32(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

inline void StatClock::Add(float dt) {
  // Negative, NaN and absurdly long steps (only a script makes them) are no
  // time.
  if (!(dt > 0.0f) || !(dt < 1e9f)) return;
  // Sixty steps of 1/60 s each make a second to the last digit.
  const float y = dt - carry;
  const float t = part + y;
  carry = (t - part) - y;
  part = t;
  if (part >= 1.0f) {
    const float whole = static_cast<float>(static_cast<int32_t>(part));
    seconds = SaturatingAdd32(seconds, static_cast<int32_t>(whole));
    part -= whole;
  }
}

inline void StatClock::Add(const StatClock& other) {
  seconds = SaturatingAdd32(seconds, other.seconds);
  Add(other.part);
}

}  // namespace quarry
