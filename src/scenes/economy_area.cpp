// The economy's content of the game scene: the money label, the resource
// counters with the Sell button, the shop rows, and the reset dialog.
#include <string>

#include "economy/buy_multiplier.h"
#include "economy/counters.h"
#include "economy/upgrades.h"
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/reset_game.h"

namespace quarry {
namespace {

// One shop row: a picture, the upgrade's name, its effect label, and the buy
// button whose caption is the price label. The button carries the upgrade's
// component and is returned for its press-and-hold details.
Button& ShopRow(World& w, Object* panel, const UpgradeRow& upgrade, float y) {
  const std::string id = upgrade.shop.id;
  Object* row = ui::Node(w, panel, id + "Row", {0, y}, {1200, 260});
  ui::Picture(w, row, id + "Icon", {-500, 0}, {180, 180}, upgrade.shop.icon);
  ui::Label(w, row, id + "Name", {-120, 55}, {560, 90}, upgrade.shop.caption, ui::kBody, ui::kGold, Align::Left);
  Text& effect = ui::Label(w, row, id + "Effect", {-120, -45}, {560, 90}, "", ui::kBody, ui::kPaper, Align::Left);
  Button& buy = ui::MakeButton(w, row, id + "Buy", {400, 0}, {380, 170}, "0.00", "button", ui::kGood);
  PricedUpgrade& component = upgrade.AddTo(buy.GetObject());
  component.EffectDisplay.Reset(&effect.GetObject());
  component.CostDisplay.Reset(ui::CaptionOf(buy));
  buy.Bind(component, QUARRY_HANDLER(PricedUpgrade, ClickTheButton));
  return buy;
}

}  // namespace

void BuildEconomyArea(GameLayout& layout) {
  World& w = *layout.world;

  // Money on the top bar's upper row, from the coin to the level.
  ui::Picture(w, layout.topBar, "CoinIcon", {-655, 55}, {90, 90}, "coin");
  Text& money =
      ui::Label(w, layout.topBar, "MoneyLabel", {-180, 55}, {840, 110}, "0.00", ui::kHeading, ui::kGold, Align::Left);

  // Wood, bricks and steel with their unit labels, and the Sell button. The
  // three counters share the row left of the button evenly, each on a dark
  // pill that holds it together: icon, number (right-aligned, as wide as the
  // row allows), unit.
  Object* counters = ui::Node(w, layout.strip, "Counters", {0, 0}, {1440, 180});
  CounterR& counter = counters->AddComponent<CounterR>();
  const struct {
    const char* id;
    const char* icon;
  } kinds[] = {{"Wood", "wood_icon"}, {"Bricks", "brick_icon"}, {"Steel", "steel_icon"}};
  constexpr float kFirst = -712, kStep = 394;
  ObjectRef* numbers[] = {&counter.WoodDisplay, &counter.BricksDisplay, &counter.SteelDisplay};
  ObjectRef* units[] = {&counter.WoodNumDisplay, &counter.BrickNumDisplay, &counter.SteelNumDisplay};
  for (int i = 0; i < 3; ++i) {
    const std::string id = kinds[i].id;
    const float x = kFirst + kStep * static_cast<float>(i);
    ui::Picture(w, counters, id + "Back", {x + 196, 0}, {388, 124}, "button", Color{0.10f, 0.09f, 0.08f, 0.5f});
    ui::Picture(w, counters, id + "Icon", {x + 46, 0}, {80, 80}, kinds[i].icon);
    Text& number =
        ui::Label(w, counters, id + "Count", {x + 199, 0}, {218, 100}, "0", ui::kBody, ui::kPaper, Align::Right);
    Text& unit = ui::Label(w, counters, id + "Unit", {x + 349, 0}, {82, 100}, "", ui::kBody, ui::kGold, Align::Left);
    numbers[i]->Reset(&number.GetObject());
    units[i]->Reset(&unit.GetObject());
  }
  MoneyScript& moneyScript = counters->AddComponent<MoneyScript>();
  moneyScript.MoneyDisplay.Reset(&money.GetObject());
  Button& sell =
      ui::MakeButton(w, counters, "SellButton", {592, 0}, {236, 130}, "Sell", "sell_button", ui::kGood, ui::kHeading);
  sell.shortcut = 's';
  sell.Bind(moneyScript, QUARRY_HANDLER(MoneyScript, ClickTheButton));
  moneyScript.SellButton.Reset(&sell.GetObject());

  // The shop's four upgrade rows and the buy-quantity button.
  Object* shop = layout.shopPanel;
  float y = 620;
  for (const UpgradeRow* upgrade : UpgradeRows()) {
    Button& buy = ShopRow(w, shop, *upgrade, y);
    layout.upgrades.push_back({&buy, upgrade->shop.details});
    y -= 280;
  }

  Button& quantity = ui::MakeButton(w, shop, "BuyQuantity", {0, -500}, {520, 160}, "Buy: 1X", "button", ui::kAccent);
  BuyMultiplier& buyMultiplier = quantity.GetObject().AddComponent<BuyMultiplier>();
  buyMultiplier.HowMuchDisplay.Reset(ui::CaptionOf(quantity));
  quantity.Bind(buyMultiplier, QUARRY_HANDLER(BuyMultiplier, OnClickButtton));

  // The reset's confirmation dialog; its button is in the settings panel. The
  // dialog's component sits on the always-active top bar so that the back key
  // reaches it.
  ResetGame& reset = layout.topBar->AddComponent<ResetGame>();
  reset.This.Reset(layout.resetDialog);
  ui::Label(w, layout.resetDialog, "ResetText", {0, 90}, {960, 300},
            "Start a new game? Money, levels, perks, skins and achievements all go back to the start.", ui::kBody,
            ui::kPaper)
      .paragraph = true;
  Button& yes =
      ui::MakeButton(w, layout.resetDialog, "ResetYes", {-250, -280}, {400, 160}, "Reset", "button", ui::kDanger);
  yes.Bind(reset, QUARRY_HANDLER(ResetGame, YesButton));
  Button& no =
      ui::MakeButton(w, layout.resetDialog, "ResetNo", {250, -280}, {400, 160}, "Keep playing", "button", ui::kGood);
  no.Bind(reset, QUARRY_HANDLER(ResetGame, NoButton));
}

}  // namespace quarry
