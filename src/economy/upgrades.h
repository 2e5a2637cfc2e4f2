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

class MoneyPercent : public PricedUpgrade {
  QUARRY_COMPONENT(MoneyPercent)
 public:
  void Reflect(Reflector& r) override;
  ObjectRef MultiDisplay;

 protected:
  Prices Own() override;
  void ApplyLevel() override;
  void DrawEffect() override;
};

class ResourcesPercent : public PricedUpgrade {
  QUARRY_COMPONENT(ResourcesPercent)
 public:
  void Reflect(Reflector& r) override;
  ObjectRef MultiDisplay;

 protected:
  Prices Own() override;
  void ApplyLevel() override;
  void DrawEffect() override;
};

}  // namespace quarry
