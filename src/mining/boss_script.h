// BossScript: the boss's hit points, and the end of the fight when they are gone.
#pragma once

#include <cstdint>

#include "state/game_script.h"

namespace quarry {

class BossScript : public GameScript {
  QUARRY_COMPONENT(BossScript)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("Death", Death); }

  // Hit points before the perk reduction: level x (level bonus + 1) x 645.
  static float BaseHitPoints(int32_t level, int32_t levelBonus);
  // A new boss's hit points, less the fraction `down` of the boss perks.
  static float StartHitPoints(int32_t level, int32_t levelBonus, float down);

  ObjectRef Death;  // the object with the damage component, found at the defeat
};

}  // namespace quarry
