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

  const Template* WoodPrefab = nullptr;   // the wood block
  const Template* BrickPrefab = nullptr;  // the brick block
  const Template* SteelPrefab = nullptr;  // the steel block
  const Template* BossPrefab = nullptr;   // the boss
  const Template* Hit = nullptr;          // the bonus target
  ObjectRef BossButton;                   // the boss-call button, shown once a timed-out boss can be called back
  ObjectRef BosstimerDisplay;             // the label that shows the boss's remaining time
  ObjectRef LvlDisplay;                   // the label that shows the level
};

class BossButton : public GameScript {
  QUARRY_COMPONENT(BossButton)
 public:
  BossButton() { ticks_ = false; }
  void OnClickButton();
};

}  // namespace quarry
