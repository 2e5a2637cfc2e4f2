// The price derivation of the four priced upgrades.
#include "state/prices.h"

namespace quarry {

void DerivePrices(GameState& s, int32_t h) {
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

}  // namespace quarry
