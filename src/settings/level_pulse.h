// A short pulse of a phone's vibration when the level goes up (a boss
// beaten), while the player has vibration on.
#pragma once

#include "state/game_script.h"

namespace quarry {

class LevelPulse : public GameScript {
  QUARRY_COMPONENT(LevelPulse)
 public:
  static constexpr int kMilliseconds = 40;

  // The level as loaded: the save component's OnBegin runs first. A device
  // that cannot vibrate (the desktop) never ticks it.
  void OnBegin() override {
    level_ = S().Spawner.LevelLvL;
    ticks_ = W().Vibration().Available();
  }
  void Tick() override;

 private:
  int32_t level_ = 0;
};

}  // namespace quarry
