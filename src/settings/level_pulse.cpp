// Vibrating on a level-up.
#include "settings/level_pulse.h"

namespace quarry {

void LevelPulse::Tick() {
  const int32_t level = S().Spawner.LevelLvL;
  // A rebuild or a reset takes the level down: no pulse.
  if (level > level_ && S().settings.vibration) W().Vibration().Pulse(kMilliseconds);
  level_ = level;
}

}  // namespace quarry
