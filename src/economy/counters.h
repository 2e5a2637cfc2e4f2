// CounterR shows the three resources; MoneyScript owns the money, the sell
// button and the developer keys.
#pragma once

#include <string>

#include "format/number_format.h"
#include "state/game_script.h"

namespace quarry {

class CounterR : public GameScript {
  QUARRY_COMPONENT(CounterR)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  ObjectRef WoodDisplay, BricksDisplay, SteelDisplay;          // number labels
  ObjectRef WoodNumDisplay, BrickNumDisplay, SteelNumDisplay;  // unit labels ("K", "M", ...) beside them
  std::string WoodCountS, BrickCountS, SteelCountS;            // each full amount in F0, read by nothing else

 private:
  // What one counter was last formatted into.
  struct Shown {
    LargeNumberMemo label;
    NumberMemo full;
    FormattedNumber noted{};  // the label in another notation than the game's
  };
  // One counter: the number label, the unit label beside it, the display
  // copy and the full amount's text.
  void DrawCounter(float amount, float& div, std::string& full, const ObjectRef& number, const ObjectRef& unit,
                   Shown& shown) const;
  Shown wood_, bricks_, steel_;
};

class MoneyScript : public GameScript {
  QUARRY_COMPONENT(MoneyScript)
 public:
  void Tick() override;
  // Sells all wood, bricks and steel, raised by the money percentage.
  void ClickTheButton();
  void Reflect(Reflector& r) override;

  ObjectRef MoneyDisplay;  // the money label
  ObjectRef SellButton;    // interactable only while there is something to sell
  std::string MoneyS;      // the full money in F2, read by nothing else

 private:
  float MoneySell = 0;  // the proceeds of the sale being counted
  LargeNumberMemo label_;
  NumberMemo full_;
  FormattedNumber noted_{};  // the label in another notation than the game's
};

}  // namespace quarry
