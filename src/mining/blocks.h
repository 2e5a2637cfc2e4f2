// The three mining blocks: each sets the hit points when it begins and pays
// its yield once those are gone.
#pragma once

#include "state/game_script.h"

namespace quarry {

// What tells the block types apart: the hit-point factor and the counters fed.
struct BlockKind {
  BlockKindId id;                         // for the statistics
  float hitPointFactor;                   // hit points per level, before the random factor
  float& (*resource)(GameState&);         // the resource amount its yield goes to
  int32_t& (*brokenCounter)(GameState&);  // the achievement counter of its kind
};

// The three kinds, for code that reckons with blocks without placing them.
extern const BlockKind kWoodBlock;
extern const BlockKind kBrickBlock;
extern const BlockKind kSteelBlock;

class MiningBlock : public GameScript {
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("Strom", Strom); }

  const BlockKind& Kind() const { return kind_; }
  // A new block's hit points for its draw r (1 to 3).
  static float StartHitPoints(const BlockKind& kind, float r, int32_t level, int32_t levelBonus);
  // What a broken block adds to its resource, for its two draws (1 to 3).
  static float Yield(float r1, float r2, int32_t level, float resourcePercent);

  ObjectRef Strom;  // the block's root; removing it removes the whole block

 protected:
  explicit MiningBlock(const BlockKind& kind) : kind_(kind) {}

 private:
  const BlockKind& kind_;
};

class WoodObject : public MiningBlock {
  QUARRY_COMPONENT(WoodObject)
 public:
  WoodObject();
};

class BrickObject : public MiningBlock {
  QUARRY_COMPONENT(BrickObject)
 public:
  BrickObject();
};

class SteelObject : public MiningBlock {
  QUARRY_COMPONENT(SteelObject)
 public:
  SteelObject();
};

}  // namespace quarry
