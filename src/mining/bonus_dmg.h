// BonusDMG: the bonus target, worth twenty times the last tap.
#pragma once

#include "state/game_script.h"

namespace quarry {

class BonusDMG : public GameScript {
  QUARRY_COMPONENT(BonusDMG)
 public:
  BonusDMG() { ticks_ = false; }
  void OnClick();
  void Reflect(Reflector& r) override {
    r.Field("Hit", Hit);
    r.Field("HitZone", HitZone);
  }

  ObjectRef Hit;      // the target's root, removed after a tap
  ObjectRef HitZone;  // the object with the damage component, found at a hit
};

}  // namespace quarry
