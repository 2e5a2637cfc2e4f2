// The rows of the four upgrades, their purchase rule and their labels.
#include "economy/upgrades.h"

#include "format/notation.h"
#include "platform/bits.h"

namespace quarry {
namespace {

// Each upgrade is one constant row of data and function pointers, and its component's constructor
// hands that row to the shared PricedUpgrade. A press runs ClickTheButton, which takes the money
// from the common GameState and then raises the level and both prices there. Tick later reads the
// same state back through the row and writes the two labels, so a purchase needs no call to the
// drawing code.
template <class T>
PricedUpgrade& Add(Object& o) {
  return o.AddComponent<T>();
}

// The effect of both percentages: one point a level, shown as "+ N %".
constexpr UpgradeRow::Effect PercentEffect(float& (*level)(GameState&)) {
  // Having no style sends Tick to PercentText, and the null show name makes Reflect leave
  // EffectShow out.
  return {level, [](float percent) { return percent + 1.0f; }, std::nullopt, "MultiDisplay", nullptr};
}

// "+ 12 %": the percentage in the general form.
NumberText PercentText(float percent, char sep) {
  NumberText t;
  t.Append("+ ");
  t.Append(FormatNumber(percent, NumberForm::General, sep));
  t.Append(" %");
  return t;
}

// The step only multiplies, so a level of 0 would stay 0. The auto-clicker's step adds 1 and so
// leaves 0 with the first purchase.
const UpgradeRow kPickaxeLvL = {Priced::PickaxeLvL,
                                {[](GameState& s) -> float& { return s.PickaxeLvL.LvL; },
                                 [](float lvl) { return lvl * 1.25f; }, SuffixStyle::Power, "LvLDisplay", "LvLShow"},
                                {"Pickaxe", "icon_pickaxe", "Pickaxe", "Each level makes every tap 25% stronger."},
                                &Add<PickaxeLvL>};

// The 1.22 of the effect is its own constant, not the price growth.
const UpgradeRow kAutoClicker = {
    Priced::AutoClicker,
    {[](GameState& s) -> float& { return s.AutoClicker.PerS; }, [](float perS) { return 1.0f + perS * 1.22f; },
     SuffixStyle::PerSecond, "PerSDisplay", "PerSShow"},
    {"AutoClicker", "icon_autoclicker", "Auto-clicker", "Deals damage every second without tapping."},
    &Add<AutoClicker>};

const UpgradeRow kMoneyPercent = {
    Priced::MoneyPercent,
    PercentEffect([](GameState& s) -> float& { return s.MoneyPercent.Multiplier; }),
    {"MoneyPercent", "coin", "Sell bonus", "Each level adds 1% to the money from every sale."},
    &Add<MoneyPercent>};

const UpgradeRow kResourcesPercent = {
    Priced::ResourcesPercent,
    PercentEffect([](GameState& s) -> float& { return s.ResourcesPercent.RMultiplier; }),
    {"ResourcesPercent", "wood_icon", "Yield bonus", "Each level adds 1% to what every block yields."},
    &Add<ResourcesPercent>};

const UpgradeRow* const kShop[] = {&kPickaxeLvL, &kAutoClicker, &kMoneyPercent, &kResourcesPercent};

}  // namespace

std::span<const UpgradeRow* const> UpgradeRows() { return kShop; }

PickaxeLvL::PickaxeLvL() : PricedUpgrade(kPickaxeLvL) {}
AutoClicker::AutoClicker() : PricedUpgrade(kAutoClicker) {}
MoneyPercent::MoneyPercent() : PricedUpgrade(kMoneyPercent) {}
ResourcesPercent::ResourcesPercent() : PricedUpgrade(kResourcesPercent) {}

bool PricedUpgrade::CanPay() const {
  GameState& s = S();
  // Money equal to the price does not buy: 100 against a price of 100 is refused. A NaN on either
  // side compares false and is refused too.
  return s.MoneyScript.MoneyCount > PriceRecordOf(row_.price).Of(s).CostReal;
}

void PricedUpgrade::ClickTheButton() {
  GameState& s = S();
  const PriceRecord& record = PriceRecordOf(row_.price);
  PricedUpgradeState& p = record.Of(s);
  if (!CanPay()) return;
  // The payment and the event both take CostReal before the loops below raise it. Moved after
  // them, they would use the next purchase's price.
  s.MoneyScript.MoneyCount = s.MoneyScript.MoneyCount - p.CostReal;
  Tell(s, GameEvent::Purchase, static_cast<int32_t>(row_.price), p.CostReal);
  float& level = row_.effect.Level(s);
  // A quantity of 0 or less still buys one level, as the payment has already been taken.
  const int32_t h = s.BuyMultiplier.HowMuch < 1 ? 1 : s.BuyMultiplier.HowMuch;
  // A step that changes neither value leaves every later step nothing to
  // change, so the loops stop there: a buy quantity set by a script to
  // billions costs no more than the values take to settle.
  for (int32_t i = 0; i < h; ++i) {
    // Bits are compared because a NaN is unequal to itself under ==, so it would never count as
    // settled.
    const uint32_t levelBefore = FloatBits(level), costBefore = FloatBits(p.Cost);
    // A pickaxe level of 1 with a quantity of 3 goes 1.25, 1.5625, 1.953125.
    level = row_.effect.Next(level);
    p.Cost = p.Cost * record.CostScale;
    if (FloatBits(level) == levelBefore && FloatBits(p.Cost) == costBefore) break;
  }
  // CostReal has its own loop because the first one may stop early, once the level and Cost have
  // settled, while CostReal still has steps to take.
  for (int32_t i = 0; i < h; ++i) {
    const uint32_t before = FloatBits(p.CostReal);
    p.CostReal = p.CostReal * record.CostScale;
    if (FloatBits(p.CostReal) == before) break;
  }
}

void PricedUpgrade::Tick() {
  PricedUpgradeState& p = PriceRecordOf(row_.price).Of(S());
  const Notation notation = S().settings.notation;
  FormattedNumber price = FormatLargeNumber(p.CostReal, SuffixStyle::Price, Sep());
  // CostDiv keeps the figure scaled by the game's own form. The notation applied next replaces
  // only the text and suffix.
  p.CostDiv = price.scaled;
  ApplyNotation(price, p.CostReal, SuffixStyle::Price, notation, Sep());
  SetLabel(CostDisplay, price.text);
  const float level = row_.effect.Level(S());
  if (row_.effect.style) {
    FormattedNumber effect = FormatLargeNumber(level, *row_.effect.style, Sep());
    EffectShow = effect.scaled;
    ApplyNotation(effect, level, *row_.effect.style, notation, Sep());
    SetLabel(EffectDisplay, effect.text);
  } else {
    // Percentages bypass the notation setting, and EffectShow is left as it was.
    SetLabel(EffectDisplay, PercentText(level, Sep()));
  }
}

void PricedUpgrade::Reflect(Reflector& r) {
  r.Field("CostDisplay", CostDisplay);
  r.Field(row_.effect.labelField, EffectDisplay);
  if (row_.effect.showField) r.Field(row_.effect.showField, EffectShow);
}

}  // namespace quarry
