// The bonus countdown's label: while a damage bonus from a video runs, the
// multiplier beside the game's countdown ("x1.3 damage" before "04 : 59").
#pragma once

#include <cstdint>

#include "state/game_script.h"

namespace quarry {

class BonusLabel : public GameScript {
  QUARRY_COMPONENT(BonusLabel)
 public:
  void Tick() override;

  ObjectRef Label;

 private:
  bool written_ = false;
  bool shown_ = false;
  uint32_t bonusBits_ = 0;
};

}  // namespace quarry
