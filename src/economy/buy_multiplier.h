// BuyMultiplier: how many levels one press of an upgrade buys (1, 10, 100),
// kept in BuyMultiplier.HowMuch, and the four prices that follow from it.
#pragma once

#include "state/game_script.h"

namespace quarry {

class BuyMultiplier : public GameScript {
  QUARRY_COMPONENT(BuyMultiplier)
 public:
  void OnBegin() override;
  void Tick() override;
  void OnClickButtton();
  void Reflect(Reflector& r) override { r.Field("HowMuchDisplay", HowMuchDisplay); }

  ObjectRef HowMuchDisplay;  // the label of the buy quantity, "Buy: 10X"
};

}  // namespace quarry
