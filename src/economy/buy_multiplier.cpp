// The buy quantity cycle and the price derivation.
#include "economy/buy_multiplier.h"

#include "economy/number_format.h"

namespace quarry {

void BuyMultiplier::DerivePrices(GameState& s, int32_t h) {
  if (h < 1) h = 1;
  s.AutoClicker.CostReal = s.AutoClicker.Cost;
  s.MoneyPercent.CostReal = s.MoneyPercent.Cost;
  s.ResourcesPercent.CostReal = s.ResourcesPercent.Cost;
  s.PickaxeLvL.CostReal = s.PickaxeLvL.Cost;
  for (int32_t i = 0; i < h; ++i) {
    s.AutoClicker.CostReal = s.AutoClicker.CostReal * s.AutoClicker.CostScale;
    s.MoneyPercent.CostReal = s.MoneyPercent.CostReal * s.MoneyPercent.CostScale;
    s.ResourcesPercent.CostReal = s.ResourcesPercent.CostReal * s.ResourcesPercent.CostScale;
    s.PickaxeLvL.CostReal = s.PickaxeLvL.CostReal * s.PickaxeLvL.CostScale;
  }
}

void BuyMultiplier::OnBegin() {
  S().BuyMultiplier.HowMuch = 1;
  DerivePrices(S(), 1);
}

void BuyMultiplier::OnClickButtton() {
  int32_t& h = S().BuyMultiplier.HowMuch;
  h = h == 1 ? 10 : h == 10 ? 100 : 1;
  DerivePrices(S(), h);
}

void BuyMultiplier::Tick() {
  NumberText t;
  t.Append("Buy: ");
  t.Append(FormatInt(S().BuyMultiplier.HowMuch));
  t.Append("X");
  SetLabel(HowMuchDisplay, t);
}

}  // namespace quarry
