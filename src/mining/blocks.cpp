// Hit points and yield of the mining blocks.
#include "mining/blocks.h"

namespace quarry {
namespace {

const BlockKind kWood{BlockKindId::Wood, 26.0f, [](GameState& s) -> float& { return s.CounterR.WoodCount; },
                      [](GameState& s) -> int32_t& { return s.AchievementsCounter.TreesCounter; }};
const BlockKind kBrick{BlockKindId::Brick, 34.0f, [](GameState& s) -> float& { return s.CounterR.BricksCount; },
                       [](GameState& s) -> int32_t& { return s.AchievementsCounter.BricksCounter; }};
const BlockKind kSteel{BlockKindId::Steel, 48.0f, [](GameState& s) -> float& { return s.CounterR.SteelCount; },
                       [](GameState& s) -> int32_t& { return s.AchievementsCounter.SteelCounter; }};

}  // namespace

WoodObject::WoodObject() : MiningBlock(kWood) {}
BrickObject::BrickObject() : MiningBlock(kBrick) {}
SteelObject::SteelObject() : MiningBlock(kSteel) {}

void MiningBlock::OnBegin() {
  GameState& s = S();
  const float r = W().Rand().Range(1.0f, 3.0f);
  const float level = static_cast<float>(s.Spawner.LevelLvL);
  const float bonus = static_cast<float>(WrapAdd(s.Spawner.LvlBonus, 1));
  s.HPBarShow.HP = ((r * kind_.hitPointFactor) * level) * bonus;
}

void MiningBlock::Tick() {
  GameState& s = S();
  if (s.HPBarShow.HP > 0.0f) return;

  const float level = static_cast<float>(s.Spawner.LevelLvL);
  const float m = s.ResourcesPercent.RMultiplier / 100.0f + 1.0f;
  const float r1 = W().Rand().Range(1.0f, 3.0f);
  const float r2 = W().Rand().Range(1.0f, 3.0f);
  float& amount = kind_.resource(s);
  const float yield = ((r1 * level) * m + (r2 * level) * m) * level;
  amount += yield;

  W().Destroy(Strom.Get());
  s.Spawner.timer = 0.0f;
  s.Spawner.KillCount = WrapAdd(s.Spawner.KillCount, 1);
  int32_t& broken = kind_.brokenCounter(s);
  broken = WrapAdd(broken, 1);
  Tell(s, GameEvent::BlockBroken, static_cast<int32_t>(kind_.id), yield);
}

}  // namespace quarry
