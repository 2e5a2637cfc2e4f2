// Spawner paces the mining loop: blocks, the bonus target, the boss and its
// time limit, and the level and boss-timer labels. BossButton calls a boss
// back after a time-out.
#pragma once

#include "state/game_script.h"

namespace quarry {

class Spawner : public GameScript {
  QUARRY_COMPONENT(Spawner)
 public:
  // Seconds a boss gives the player.
  static constexpr float kBossSeconds = 20.0f;
  // Which block a new one is; None: no block this frame, the next one tries again.
  enum class Choice : uint8_t { Wood, Brick, Steel, None };
  static Choice ChooseBlock(Random& random);
  // Whether the pause after a kill is over, so that a new block may come.
  static bool PauseOver(float timer);
  // Where the bonus target goes.
  struct TargetPlace {
    float x = 0, y = 0, angle = 0;
  };
  // The frame's bonus draw while no target stands: true, with its place drawn,
  // when the target comes now.
  static bool DrawBonusTarget(Random& random, float randomTimer, TargetPlace& place);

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
