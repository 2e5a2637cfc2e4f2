// BuyMultiplier: how many levels one press of an upgrade buys (1, 10, 100),
// and the four prices that follow from it.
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

  // CostReal = Cost x CostScale^h for the four upgrades, in the order
  // AutoClicker, MoneyPercent, ResourcesPercent, PickaxeLvL, by h successive
  // single-precision multiplications (h below 1 counts as 1).
  static void DerivePrices(GameState& s, int32_t h);

  ObjectRef HowMuchDisplay;
};

}  // namespace quarry
