// The purchase rule and the effects and labels of the four upgrades.
#include "economy/upgrades.h"

#include "format/number_format.h"

namespace quarry {
namespace {

// "+ 12 %": the percentage in the general form.
NumberText PercentText(float percent, char sep) {
  NumberText t;
  t.Append("+ ");
  t.Append(FormatNumber(percent, NumberForm::General, sep));
  t.Append(" %");
  return t;
}

}  // namespace

void PricedUpgrade::ClickTheButton() {
  GameState& s = S();
  Prices p = Own();
  if (!(s.MoneyScript.MoneyCount > p.CostReal)) return;
  s.MoneyScript.MoneyCount = s.MoneyScript.MoneyCount - p.CostReal;
  const int32_t h = s.BuyMultiplier.HowMuch < 1 ? 1 : s.BuyMultiplier.HowMuch;
  for (int32_t i = 0; i < h; ++i) {
    ApplyLevel();
    p.Cost = p.Cost * p.CostScale;
  }
  for (int32_t i = 0; i < h; ++i) p.CostReal = p.CostReal * p.CostScale;
}

void PricedUpgrade::Tick() {
  Prices p = Own();
  const FormattedNumber price = FormatLargeNumber(p.CostReal, SuffixStyle::Price, Sep());
  p.CostDiv = price.scaled;
  SetLabel(CostDisplay, price.text);
  DrawEffect();
}

PricedUpgrade::Prices PickaxeLvL::Own() {
  auto& u = S().PickaxeLvL;
  return {u.Cost, u.CostReal, u.CostDiv, u.CostScale};
}
void PickaxeLvL::ApplyLevel() { S().PickaxeLvL.LvL = S().PickaxeLvL.LvL * 1.25f; }
void PickaxeLvL::DrawEffect() {
  const FormattedNumber power = FormatLargeNumber(S().PickaxeLvL.LvL, SuffixStyle::Power, Sep());
  LvLShow = power.scaled;
  SetLabel(LvLDisplay, power.text);
}
void PickaxeLvL::Reflect(Reflector& r) {
  r.Field("CostDisplay", CostDisplay);
  r.Field("LvLDisplay", LvLDisplay);
  r.Field("LvLShow", LvLShow);
}

PricedUpgrade::Prices AutoClicker::Own() {
  auto& u = S().AutoClicker;
  return {u.Cost, u.CostReal, u.CostDiv, u.CostScale};
}
// The 1.22 here is the effect's own constant, not the price growth.
void AutoClicker::ApplyLevel() { S().AutoClicker.PerS = 1.0f + S().AutoClicker.PerS * 1.22f; }
void AutoClicker::DrawEffect() {
  const FormattedNumber perS = FormatLargeNumber(S().AutoClicker.PerS, SuffixStyle::PerSecond, Sep());
  PerSShow = perS.scaled;
  SetLabel(PerSDisplay, perS.text);
}
void AutoClicker::Reflect(Reflector& r) {
  r.Field("CostDisplay", CostDisplay);
  r.Field("PerSDisplay", PerSDisplay);
  r.Field("PerSShow", PerSShow);
}

void PercentUpgrade::ApplyLevel() { Percent() = Percent() + 1.0f; }
void PercentUpgrade::DrawEffect() { SetLabel(MultiDisplay, PercentText(Percent(), Sep())); }
void PercentUpgrade::Reflect(Reflector& r) {
  r.Field("CostDisplay", CostDisplay);
  r.Field("MultiDisplay", MultiDisplay);
}

PricedUpgrade::Prices MoneyPercent::Own() {
  auto& u = S().MoneyPercent;
  return {u.Cost, u.CostReal, u.CostDiv, u.CostScale};
}

PricedUpgrade::Prices ResourcesPercent::Own() {
  auto& u = S().ResourcesPercent;
  return {u.Cost, u.CostReal, u.CostDiv, u.CostScale};
}

}  // namespace quarry
