// The priced upgrades' price rule on the shared price records: the price of
// the chosen buy quantity follows from the price base.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace quarry {

// CostReal = Cost x CostScale^h for the four upgrades, in the order
// AutoClicker, MoneyPercent, ResourcesPercent, PickaxeLvL, by h successive
// single-precision multiplications (h below 1 counts as 1).
void DerivePrices(GameState& s, int32_t h);

}  // namespace quarry
