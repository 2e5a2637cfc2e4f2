// The price records of the four priced upgrades and the price derivation.
#include "state/prices.h"

#include "platform/bits.h"

namespace quarry {
namespace {

// Indexed by Priced, so walking it keeps the derivation order.
const PriceRecord kPriceRecords[] = {
    {[](GameState& s) -> PricedUpgradeState& { return s.AutoClicker; }, GameState::AutoClickerState::CostScale},
    {[](GameState& s) -> PricedUpgradeState& { return s.MoneyPercent; }, GameState::MoneyPercentState::CostScale},
    {[](GameState& s) -> PricedUpgradeState& { return s.ResourcesPercent; },
     GameState::ResourcesPercentState::CostScale},
    {[](GameState& s) -> PricedUpgradeState& { return s.PickaxeLvL; }, GameState::PickaxeLvLState::CostScale},
};

}  // namespace

const PriceRecord& PriceRecordOf(Priced upgrade) { return kPriceRecords[static_cast<size_t>(upgrade)]; }

void DerivePrices(GameState& s, int32_t h) {
  if (h < 1) h = 1;
  for (const PriceRecord& r : kPriceRecords) r.Of(s).CostReal = r.Of(s).Cost;
  for (int32_t i = 0; i < h; ++i) {
    bool changed = false;
    for (const PriceRecord& r : kPriceRecords) {
      PricedUpgradeState& p = r.Of(s);
      const uint32_t before = FloatBits(p.CostReal);
      p.CostReal = p.CostReal * r.CostScale;
      changed = changed || FloatBits(p.CostReal) != before;
    }
    // Prices that no longer move (infinite, zero or NaN) stay so: a buy
    // quantity set by a script to billions ends here.
    if (!changed) break;
  }
}

}  // namespace quarry
