// The buy quantity cycle and the price derivation.
#include "economy/buy_multiplier.h"

#include "format/number_format.h"
#include "state/prices.h"

namespace quarry {

// Keeps the buy quantity in the shared state and derives the prices again at each change made
// here, so the two stay in step; Tick only writes the label.
void BuyMultiplier::OnBegin() {
  S().BuyMultiplier.HowMuch = 1;
  DerivePrices(S(), 1);
}

void BuyMultiplier::OnClickButtton() {
  int32_t& h = S().BuyMultiplier.HowMuch;
  // 1 goes to 10, 10 to 100, and 100 or any other value back to 1.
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
