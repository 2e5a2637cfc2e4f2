// The priced upgrades' price records and their price rule: the price of the
// chosen buy quantity follows from the price base.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace quarry {

// The four priced upgrades, in the order their prices are derived.
enum class Priced : uint8_t { AutoClicker, MoneyPercent, ResourcesPercent, PickaxeLvL };

// Where an upgrade's price fields live in the game state, and its price
// growth per level.
struct PriceRecord {
  PricedUpgradeState& (*Of)(GameState&);
  float CostScale;
};

const PriceRecord& PriceRecordOf(Priced upgrade);

// CostReal = Cost x CostScale^h for the four upgrades, in the order of
// Priced, by h successive single-precision multiplications (h below 1 counts
// as 1).
void DerivePrices(GameState& s, int32_t h);

}  // namespace quarry
