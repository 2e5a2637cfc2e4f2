// Hit points and yield of the mining blocks.
#include "mining/blocks.h"

namespace quarry {

// Block kinds are plain data: a factor and two functions returning references into the game state,
// so one shared code path feeds the right counters. OnBegin writes the hit points to the state's
// single HP value, which damage code lowers, and Tick pays out once it is 0 or less.
const BlockKind kWoodBlock{BlockKindId::Wood, 26.0f, [](GameState& s) -> float& { return s.CounterR.WoodCount; },
                           [](GameState& s) -> int32_t& { return s.AchievementsCounter.TreesCounter; }};
const BlockKind kBrickBlock{BlockKindId::Brick, 34.0f, [](GameState& s) -> float& { return s.CounterR.BricksCount; },
                            [](GameState& s) -> int32_t& { return s.AchievementsCounter.BricksCounter; }};
const BlockKind kSteelBlock{BlockKindId::Steel, 48.0f, [](GameState& s) -> float& { return s.CounterR.SteelCount; },
                            [](GameState& s) -> int32_t& { return s.AchievementsCounter.SteelCounter; }};

// The base keeps only a reference, so the kind must outlive the block; these namespace-scope
// constants do.
WoodObject::WoodObject() : MiningBlock(kWoodBlock) {}
BrickObject::BrickObject() : MiningBlock(kBrickBlock) {}
SteelObject::SteelObject() : MiningBlock(kSteelBlock) {}

float MiningBlock::StartHitPoints(const BlockKind& kind, float r, int32_t level, int32_t levelBonus) {
  const float lvl = static_cast<float>(level);
  // Adding 1 makes a level bonus of 0 multiply by 1 instead of wiping out the hit points.
  const float bonus = static_cast<float>(WrapAdd(levelBonus, 1));
  return ((r * kind.hitPointFactor) * lvl) * bonus;
}

float MiningBlock::Yield(float r1, float r2, int32_t level, float resourcePercent) {
  const float lvl = static_cast<float>(level);
  const float m = resourcePercent / 100.0f + 1.0f;
  // Grows with the square of the level: draws 1 and 3 at level 10 with 50 percent give (15 + 45) *
  // 10 = 600.
  return ((r1 * lvl) * m + (r2 * lvl) * m) * lvl;
}

void MiningBlock::OnBegin() {
  GameState& s = S();
  const float r = W().Rand().Range(1.0f, 3.0f);
  s.HPBarShow.HP = StartHitPoints(kind_, r, s.Spawner.LevelLvL, s.Spawner.LvlBonus);
}

void MiningBlock::Tick() {
  GameState& s = S();
  if (s.HPBarShow.HP > 0.0f) return;

  // Separate statements fix the order of the draws; as call arguments their order would be
  // unspecified.
  const float r1 = W().Rand().Range(1.0f, 3.0f);
  const float r2 = W().Rand().Range(1.0f, 3.0f);
  float& amount = kind_.resource(s);
  const float yield = Yield(r1, r2, s.Spawner.LevelLvL, s.ResourcesPercent.RMultiplier);
  amount += yield;

  W().Destroy(Strom.Get());
  s.Spawner.timer = 0.0f;
  s.Spawner.KillCount = WrapAdd(s.Spawner.KillCount, 1);
  int32_t& broken = kind_.brokenCounter(s);
  broken = WrapAdd(broken, 1);
  Tell(s, GameEvent::BlockBroken, static_cast<int32_t>(kind_.id), yield);
}

}  // namespace quarry
