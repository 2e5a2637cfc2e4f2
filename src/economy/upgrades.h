// The four priced upgrades: pickaxe level, auto-clicker, money percentage and
// resource percentage. They share one purchase rule and one drawing step and
// differ only in the data of their rows.
#pragma once

#include <optional>
#include <span>

#include "format/number_format.h"
#include "state/game_script.h"
#include "state/prices.h"

namespace quarry {

class PricedUpgrade;

// Everything in which the four upgrades differ.
struct UpgradeRow {
  Priced price;  // its price record and CostScale
  struct Effect {
    float& (*Level)(GameState&);       // the effect field: LvL, PerS, Multiplier, RMultiplier
    float (*Next)(float);              // one level of the effect, in single precision
    std::optional<SuffixStyle> style;  // how it reads; none: "+ N %" with N in the general form
    const char* labelField;            // the script's names of the effect label
    const char* showField;             // and of its display copy; none for the percentages
  } effect;
  // Shop content: the prefix of the row's object names, its picture, its
  // title and the explanation that pressing and holding its button shows.
  struct Shop {
    const char* id;
    const char* icon;
    const char* caption;
    const char* details;
  } shop;
  PricedUpgrade& (*AddTo)(Object&);  // adds the upgrade's own component
};

// The four rows in the shop's order, top to bottom.
std::span<const UpgradeRow* const> UpgradeRows();

class PricedUpgrade : public GameScript {
 public:
  // Money strictly above the price buys h = buy quantity levels for one
  // payment: h times the effect, each followed by Cost x CostScale, then h
  // times CostReal x CostScale.
  void ClickTheButton();
  // Whether a press now would buy: money strictly above the price.
  bool CanPay() const;
  const UpgradeRow& Row() const { return row_; }
  // Draws the price and the effect.
  void Tick() override;
  void Reflect(Reflector& r) override;

  ObjectRef CostDisplay;    // the price label
  ObjectRef EffectDisplay;  // the effect label, under the row's labelField
  float EffectShow = 0;     // the effect scaled to its unit while drawn, under the row's showField

 protected:
  explicit PricedUpgrade(const UpgradeRow& row) : row_(row) {}

 private:
  const UpgradeRow& row_;
};

// Pickaxe power, the base of every tap: LvL x 1.25 a level, shown as "Power: N".
class PickaxeLvL : public PricedUpgrade {
  QUARRY_COMPONENT(PickaxeLvL)
 public:
  PickaxeLvL();
};

// Idle damage a second: 1 + PerS x 1.22 a level, shown as "N /s".
class AutoClicker : public PricedUpgrade {
  QUARRY_COMPONENT(AutoClicker)
 public:
  AutoClicker();
};

// Percentage on the proceeds of every sale: one point a level.
class MoneyPercent : public PricedUpgrade {
  QUARRY_COMPONENT(MoneyPercent)
 public:
  MoneyPercent();
};

// Percentage on every block yield: one point a level.
class ResourcesPercent : public PricedUpgrade {
  QUARRY_COMPONENT(ResourcesPercent)
 public:
  ResourcesPercent();
};

}  // namespace quarry
