// RebuildNew: the rebuild dialog, the points a rebuild would give, and the
// rebuild itself, which trades the run for points and unlocks the perk chains.
#pragma once

#include <cstdint>

#include "screens/dialog_shapes.h"

namespace quarry {

// The lowest mining level at which a rebuild is allowed.
inline constexpr int32_t kRebuildMinLvl = 30;

// a + b, held at the ends of the int32 range instead of overflowing: a
// balance of points never wraps round to a negative one.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  if (difference > INT32_MAX) return INT32_MAX;
  if (difference < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(difference);
}

// One frame of the points recurrence: R(pickaxe / 500) + R(bonus x previous),
// in single precision, R rounding halves to even. The bonus feeds on the last
// result, so from any start the value settles within a few frames. Both the
// roundings and the sum saturate at the int32 range: from a pickaxe level of
// about 1.07e12 the quotient alone no longer fits.
int32_t NextRebuildPoints(float pickaxeLvL, float rebuildPlus, int32_t previous);

class RebuildNew : public AskDialog {
  QUARRY_COMPONENT(RebuildNew)
 public:
  // The bonus from its chain, the dialog's body with the last frame's points,
  // the back key, the new points, and the chains' first offers once Ready.
  void Tick() override;
  void Reflect(Reflector& r) override;
  // Whether the mining level allows a rebuild now: at least MinLvl.
  bool LevelAllows() const { return S().Spawner.LevelLvL >= MinLvl; }

  // The first offer of each chain, shown in every frame from the first rebuild on.
  ObjectRef DMG;
  ObjectRef BossHP;
  ObjectRef NextBoss;
  ObjectRef Upgrades;
  ObjectRef IdleDMG;
  int32_t MinLvl = kRebuildMinLvl;  // the lowest mining level that may rebuild
  int32_t RebuildPoints = 0;        // what a rebuild made now would add

 protected:
  // The title, and on the confirm button whether the level allows a rebuild.
  void Fill() override;
  // Below MinLvl nothing happens; otherwise the points are added, Ready is set
  // and the run goes back to its start.
  bool Accept() override;

 private:
  // What the body was last written with, so that an unchanged body costs
  // no formatting.
  struct Body {
    Handle label;
    int32_t total = 0;
    int32_t points = 0;
    bool operator==(const Body&) const = default;
  };
  Body body_;
};

}  // namespace quarry
