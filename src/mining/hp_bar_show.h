// HPBarShow: keeps the shared hit points from staying below zero and shows them.
#pragma once

#include "format/number_format.h"
#include "state/game_script.h"

namespace quarry {

class HPBarShow : public GameScript {
  QUARRY_COMPONENT(HPBarShow)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override {
    r.Field("HPSDisplay", HPSDisplay);
    r.Field("HPD", HPD);
  }

  ObjectRef HPSDisplay;  // the label that shows the hit points
  float HPD = 0;         // the shown value, divided by its unit

 private:
  LargeNumberMemo shown_;
  FormattedNumber noted_{};  // the label in another notation than the game's
};

}  // namespace quarry
