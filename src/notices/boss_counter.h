// Toward the boss: the kills since the last boss against the kills that call
// the next one ("7 / 10", the spawner's own counters), and "Time's up" over
// the block for two seconds when a boss's time runs out. It reads the
// spawner's fields and writes only its own labels.
#pragma once

#include <cstdint>

#include "state/game_script.h"

namespace quarry {

class BossCounter : public GameScript {
  QUARRY_COMPONENT(BossCounter)
 public:
  static constexpr float kTimesUpSeconds = 2;
  static constexpr std::string_view kTimesUpText = "Time's up";

  void Tick() override;

  ObjectRef Counter;  // label: "KillCount / NeedKill"
  ObjectRef TimesUp;  // shown over the block after a lost boss

 private:
  bool written_ = false;
  int32_t kills_ = 0, need_ = 0;
  bool bossStood_ = false;
  float timesUpLeft_ = 0;
};

}  // namespace quarry
