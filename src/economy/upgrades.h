// The four priced upgrades: pickaxe level, auto-clicker, money percentage and
// resource percentage. They share one purchase rule and differ in their
// constants, their effect and how the effect is shown.
#pragma once

#include "state/game_script.h"

namespace quarry {

class PricedUpgrade : public GameScript {
 public:
  // Money strictly above the price buys h = buy quantity levels for one
  // payment: h times the effect, each followed by Cost x CostScale, then h
  // times CostReal x CostScale.
  void ClickTheButton();
  void Tick() override;

  ObjectRef CostDisplay;

 protected:
  struct Prices {
    float& Cost;
    float& CostReal;
    float& CostDiv;
    float CostScale;
  };
  virtual Prices Own() = 0;
  virtual void ApplyLevel() = 0;
  virtual void DrawEffect() = 0;
};

class PickaxeLvL : public PricedUpgrade {
  QUARRY_COMPONENT(PickaxeLvL)
 public:
  void Reflect(Reflector& r) override;
  ObjectRef LvLDisplay;
  float LvLShow = 0;

 protected:
  Prices Own() override;
  void ApplyLevel() override;
  void DrawEffect() override;
};

class AutoClicker : public PricedUpgrade {
  QUARRY_COMPONENT(AutoClicker)
 public:
  void Reflect(Reflector& r) override;
  ObjectRef PerSDisplay;
  float PerSShow = 0;

 protected:
  Prices Own() override;
  void ApplyLevel() override;
  void DrawEffect() override;
};

// The money and resource percentages: one percentage point a level, shown
// as "+ N %".
class PercentUpgrade : public PricedUpgrade {
 public:
  void Reflect(Reflector& r) override;
  ObjectRef MultiDisplay;

 protected:
  virtual float& Percent() = 0;
  void ApplyLevel() override;
  void DrawEffect() override;
};

class MoneyPercent : public PercentUpgrade {
  QUARRY_COMPONENT(MoneyPercent)
 protected:
  Prices Own() override;
  float& Percent() override { return S().MoneyPercent.Multiplier; }
};

class ResourcesPercent : public PercentUpgrade {
  QUARRY_COMPONENT(ResourcesPercent)
 protected:
  Prices Own() override;
  float& Percent() override { return S().ResourcesPercent.RMultiplier; }
};

}  // namespace quarry
