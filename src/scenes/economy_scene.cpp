// The economy's content of the game scene: counters, money, the shop rows.
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void BuildEconomyArea(GameLayout&) {}

}  // namespace quarry
