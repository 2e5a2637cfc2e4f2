// Spawner paces the mining loop: blocks, the bonus target, the boss and its
// time limit, and the level and boss-timer labels. BossButton calls a boss
// back after a time-out.
#pragma once

#include "state/game_script.h"

namespace quarry {

class Spawner : public GameScript {
  QUARRY_COMPONENT(Spawner)
 public:
  void Tick() override;
  // Places the boss at once, removing the block that stands (it pays nothing).
  void BossSpawnt();
  void Reflect(Reflector& r) override;

  const Template* WoodPrefab = nullptr;
  const Template* BrickPrefab = nullptr;
  const Template* SteelPrefab = nullptr;
  const Template* BossPrefab = nullptr;
  const Template* Hit = nullptr;
  ObjectRef BossButton;
  ObjectRef BosstimerDisplay;
  ObjectRef LvlDisplay;
};

class BossButton : public GameScript {
  QUARRY_COMPONENT(BossButton)
 public:
  BossButton() { ticks_ = false; }
  void OnClickButton();
};

}  // namespace quarry
