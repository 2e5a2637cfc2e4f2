// The four upgrades, the buy quantity, selling, the counters, the money
// label and the developer keys, from a new game.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "state/save_script.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

// Plays the shop from a new game: tests write state through S(), press handlers by class and
// method name, and read the labels back through Query. Each test starts with the shop panel shown
// and one frame run. After writing state directly, a test runs a frame or a press before it reads
// labels, since these are drawn from the state. Floats are compared exactly, so the order and
// precision of each multiplication is part of what is checked.
class EconomyTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Show("ShopPanel");
    Frames(1);
  }
  std::string Prices() {
    return Query("label PickaxeLvL.CostDisplay") + " " + Query("label AutoClicker.CostDisplay") + " " +
           Query("label MoneyPercent.CostDisplay") + " " + Query("label ResourcesPercent.CostDisplay");
  }
};

TEST_F(EconomyTest, BuyQuantityCyclesAndThePricesFollow) {
  EXPECT_EQ(Query("label BuyMultiplier.HowMuchDisplay"), "Buy: 1X");
  // The price shown is the base cost times the growth once per level bought: for the pickaxe 21 x
  // 1.24 = 26.04, and for ten levels 21 x 1.24^10 = 180.48.
  EXPECT_EQ(Prices(), "26.04 48.80 35.38 42.35");
  const struct {
    const char* quantity;
    const char* prices;
  } cycle[] = {{"Buy: 10X", "180.48 292.19 211.83 235.46"},
               {"Buy: 100X", "46.17B 17.30B 12.54B 6.65B"},
               {"Buy: 1X", "26.04 48.80 35.38 42.35"}};
  for (const auto& step : cycle) {
    Press("BuyMultiplier.OnClickButtton");
    EXPECT_EQ(Query("label BuyMultiplier.HowMuchDisplay"), step.quantity);
    EXPECT_EQ(Prices(), step.prices) << step.quantity;
  }
  // Cost is the base that the next cycle multiplies from. If cycling wrote to it, coming back to
  // 1X would not give the first prices again.
  EXPECT_EQ(S().PickaxeLvL.Cost, 21.0f) << "cycling never changes the bases";
  EXPECT_EQ(S().MoneyScript.MoneyCount, 0.0f);
}

// quantityPresses counts presses of the quantity button, not levels; two presses would select
// 100X. The labels and price are those expected after all purchases, so a row with no purchases
// checks the new game.
struct PurchaseCase {
  const char* upgrade;
  int quantityPresses;  // 0: buy 1, 1: buy 10
  int purchases;
  const char* effectLabel;  // field of the effect label
  const char* effect;
  const char* price;
};
// A case reads as its name in test listings.
void PrintTo(const PurchaseCase& c, std::ostream* out) {
  *out << c.upgrade << " x" << c.quantityPresses << "/" << c.purchases;
}

class PurchaseTest : public EconomyTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ChargesOnceAndMovesEffectAndPrice) {
  const PurchaseCase& c = GetParam();
  S().MoneyScript.MoneyCount = 1e6f;
  for (int i = 0; i < c.quantityPresses; ++i) Press("BuyMultiplier.OnClickButtton");
  for (int i = 0; i < c.purchases; ++i) {
    // Money and price are read before the press because buying raises CostReal. Near a million a
    // float moves in steps of 0.0625, so paying in several parts could round to another sum than
    // this single subtraction.
    const float money = S().MoneyScript.MoneyCount;
    // The std::string makes this compare text; two char pointers would compare addresses. Any name
    // not listed falls through to ResourcesPercent.
    const float price = c.upgrade == std::string("PickaxeLvL")     ? S().PickaxeLvL.CostReal
                        : c.upgrade == std::string("AutoClicker")  ? S().AutoClicker.CostReal
                        : c.upgrade == std::string("MoneyPercent") ? S().MoneyPercent.CostReal
                                                                   : S().ResourcesPercent.CostReal;
    Press(std::string(c.upgrade) + ".ClickTheButton");
    EXPECT_EQ(S().MoneyScript.MoneyCount, money - price) << "one payment of the price read before buying";
  }
  EXPECT_EQ(Query(std::string("label ") + c.upgrade + "." + c.effectLabel), c.effect);
  EXPECT_EQ(Query(std::string("label ") + c.upgrade + ".CostDisplay"), c.price);
}

// Three pickaxe levels take the power from 1 to 1.25, 1.5625 and 1.953125, shown as 2, and the
// price to 21 x 1.24^4 = 49.65. Buying ten at once gives 1.25^10 = 9.31, shown as 9, and the price
// shown next is again for ten levels: 1.55K.
INSTANTIATE_TEST_SUITE_P(NewGame, PurchaseTest,
                         testing::Values(PurchaseCase{"PickaxeLvL", 0, 0, "LvLDisplay", "Power: 1", "26.04"},
                                         PurchaseCase{"PickaxeLvL", 0, 1, "LvLDisplay", "Power: 1", "32.29"},
                                         PurchaseCase{"PickaxeLvL", 0, 3, "LvLDisplay", "Power: 2", "49.65"},
                                         PurchaseCase{"PickaxeLvL", 1, 1, "LvLDisplay", "Power: 9", "1.55K"},
                                         PurchaseCase{"AutoClicker", 0, 0, "PerSDisplay", "1 /s", "48.80"},
                                         PurchaseCase{"AutoClicker", 0, 1, "PerSDisplay", "2 /s", "59.54"},
                                         PurchaseCase{"AutoClicker", 0, 3, "PerSDisplay", "6 /s", "88.61"},
                                         PurchaseCase{"AutoClicker", 1, 1, "PerSDisplay", "36 /s", "2.13K"},
                                         PurchaseCase{"MoneyPercent", 0, 0, "MultiDisplay", "+ 0 %", "35.38"},
                                         PurchaseCase{"MoneyPercent", 0, 1, "MultiDisplay", "+ 1 %", "43.16"},
                                         PurchaseCase{"MoneyPercent", 1, 1, "MultiDisplay", "+ 10 %", "1.55K"},
                                         PurchaseCase{"ResourcesPercent", 0, 1, "MultiDisplay", "+ 1 %", "51.24"},
                                         PurchaseCase{"ResourcesPercent", 1, 1, "MultiDisplay", "+ 10 %", "1.58K"}),
                         [](const testing::TestParamInfo<PurchaseCase>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, such as PickaxeLvL_q10_x1. Any nonzero press count reads
                           // as q10 here.
                           return std::string(info.param.upgrade) + "_q" + (info.param.quantityPresses ? "10" : "1") +
                                  "_x" + std::to_string(info.param.purchases);
                         });

// Each upgrade's price grows by its own factor with every level bought, in
// single precision: the next price is the last one times the growth.
TEST_F(EconomyTest, EachLevelBoughtRaisesThePriceByItsUpgradesGrowth) {
  const struct {
    const char* upgrade;
    // Returns a reference into the live state, so the same row reads the price before and after
    // the press.
    PricedUpgradeState& (*prices)(GameState&);
    float growth;
  } rows[] = {
      {"PickaxeLvL", [](GameState& s) -> PricedUpgradeState& { return s.PickaxeLvL; }, 1.24f},
      {"AutoClicker", [](GameState& s) -> PricedUpgradeState& { return s.AutoClicker; }, 1.22f},
      {"MoneyPercent", [](GameState& s) -> PricedUpgradeState& { return s.MoneyPercent; }, 1.22f},
      {"ResourcesPercent", [](GameState& s) -> PricedUpgradeState& { return s.ResourcesPercent; }, 1.21f},
  };
  S().MoneyScript.MoneyCount = 1e6f;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.upgrade);
    for (int level = 0; level < 4; ++level) {
      const float price = row.prices(S()).CostReal;
      Press(std::string(row.upgrade) + ".ClickTheButton");
      EXPECT_EQ(row.prices(S()).CostReal, price * row.growth) << "after level " << level + 1;
    }
  }
}

TEST_F(EconomyTest, EffectsRunInSinglePrecision) {
  S().MoneyScript.MoneyCount = 1e6f;
  for (int i = 0; i < 3; ++i) Press("AutoClicker.ClickTheButton");
  // Each level gives 1 + 1.22 x the old rate: 1, 2.22, 3.7084, 5.524248.
  EXPECT_EQ(S().AutoClicker.PerS, 5.524248f);
  for (int i = 0; i < 3; ++i) Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(S().PickaxeLvL.LvL, 1.953125f);
  Press("BuyMultiplier.OnClickButtton");
  Press("PickaxeLvL.ClickTheButton");
  float expected = 1.953125f;
  // Ten separate multiplications, each rounded to a float; a single power would round differently
  // and could miss the exact match.
  for (int i = 0; i < 10; ++i) expected = expected * 1.25f;
  EXPECT_EQ(S().PickaxeLvL.LvL, expected);
  // The bases moved stepwise, so CostReal stays Cost x CostScale^h bit for bit.
  float real = S().PickaxeLvL.Cost;
  for (int i = 0; i < 10; ++i) real = real * 1.24f;
  EXPECT_EQ(S().PickaxeLvL.CostReal, real);
}

// A buy quantity only a script can set: the loops stop once a step changes
// nothing, which gives what every step would have given, in a bounded time.
TEST_F(EconomyTest, AHugeBuyQuantityGivesTheStepwiseResultAndEnds) {
  const struct {
    const char* upgrade;
    float& (*level)(GameState&);
    float& (*cost)(GameState&);
    float scale;
    float (*next)(float);
  } rows[] = {
      {"PickaxeLvL", [](GameState& s) -> float& { return s.PickaxeLvL.LvL; },
       [](GameState& s) -> float& { return s.PickaxeLvL.Cost; }, 1.24f, [](float v) { return v * 1.25f; }},
      {"AutoClicker", [](GameState& s) -> float& { return s.AutoClicker.PerS; },
       [](GameState& s) -> float& { return s.AutoClicker.Cost; }, 1.22f, [](float v) { return 1.0f + v * 1.22f; }},
      {"MoneyPercent", [](GameState& s) -> float& { return s.MoneyPercent.Multiplier; },
       [](GameState& s) -> float& { return s.MoneyPercent.Cost; }, 1.22f, [](float v) { return v + 1.0f; }},
  };
  for (const int32_t h : {1000, 300000, 2147483647}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.upgrade) + " x" + std::to_string(h));
      S().MoneyScript.MoneyCount = 1e38f;
      row.level(S()) = 3.5f;
      row.cost(S()) = 2.0f;
      float level = 3.5f, cost = 2.0f, real = 2.0f;
      // The rule as written, step by step, where that takes no time.
      const int32_t steps = h < 1000000 ? h : 20000000;
      for (int32_t i = 0; i < steps; ++i) {
        level = row.next(level);
        cost = cost * row.scale;
      }
      for (int32_t i = 0; i < steps; ++i) real = real * row.scale;
      S().BuyMultiplier.HowMuch = h;
      SaveScript::Reset(S(), W());  // derives the prices for this quantity
      // Written again after Reset, so that the purchase starts from the same values as the loops
      // above.
      row.level(S()) = 3.5f;
      row.cost(S()) = 2.0f;
      // The casts give the branches one common type; the upgrades' own state types are different.
      auto& prices = row.upgrade == std::string("PickaxeLvL")    ? static_cast<PricedUpgradeState&>(S().PickaxeLvL)
                     : row.upgrade == std::string("AutoClicker") ? static_cast<PricedUpgradeState&>(S().AutoClicker)
                                                                 : static_cast<PricedUpgradeState&>(S().MoneyPercent);
      // The real price for a thousand levels or more is infinite in a float, and money must exceed
      // the price to buy. A price of 2 lets the purchase through, which then derives the new
      // price.
      prices.CostReal = 2.0f;
      S().MoneyScript.MoneyCount = 1e38f;
      Press(std::string(row.upgrade) + ".ClickTheButton");
      // Overflowed values still compare equal, since infinity equals infinity.
      EXPECT_EQ(row.level(S()), level);
      EXPECT_EQ(row.cost(S()), cost);
      EXPECT_EQ(prices.CostReal, real);
    }
  }
}

// The power and the damage per second keep their value in its unit under
// their own names.
TEST_F(EconomyTest, DisplayCopiesHoldTheEffectInItsUnit) {
  // The label rounds halves to the even number, so both 1.5 K and 2.5 M show a 2, while the Show
  // fields keep the fraction.
  S().PickaxeLvL.LvL = 1500;
  S().AutoClicker.PerS = 2.5e6f;
  Frames(1);
  EXPECT_EQ(Query("label PickaxeLvL.LvLDisplay"), "Power: 2 K");
  EXPECT_EQ(Query("get PickaxeLvL.LvLShow"), "1.5");
  EXPECT_EQ(Query("label AutoClicker.PerSDisplay"), "2 M/s");
  EXPECT_EQ(Query("get AutoClicker.PerSShow"), "2.5");
}

TEST_F(EconomyTest, MoneyEqualToThePriceBuysNothing) {
  S().MoneyScript.MoneyCount = S().PickaxeLvL.CostReal;
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(S().PickaxeLvL.LvL, 1.0f);
  EXPECT_EQ(S().MoneyScript.MoneyCount, S().PickaxeLvL.CostReal);
  // The next float above the price is the smallest sum that buys, as equal money does not.
  S().MoneyScript.MoneyCount = std::nextafter(S().PickaxeLvL.CostReal, 1e9f);
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(S().PickaxeLvL.LvL, 1.25f);
}

TEST_F(EconomyTest, SellingTurnsEveryResourceIntoMoneyWithThePercentage) {
  S().CounterR.WoodCount = 100;
  S().CounterR.BricksCount = 50;
  S().CounterR.SteelCount = 25;
  S().MoneyPercent.Multiplier = 10;
  Frames(1);
  EXPECT_EQ(Query("interactable MoneyScript.SellButton"), "true");
  Press("MoneyScript.ClickTheButton");
  // 100 + 50 + 25 = 175, plus 10 percent, is 192.5.
  EXPECT_EQ(S().MoneyScript.MoneyCount, 192.5f);
  EXPECT_EQ(S().CounterR.WoodCount + S().CounterR.BricksCount + S().CounterR.SteelCount, 0.0f);
  EXPECT_EQ(Query("interactable MoneyScript.SellButton"), "false");
  EXPECT_EQ(Query("pressable MoneyScript.ClickTheButton"), "false");

  S().MoneyPercent.Multiplier = 0;
  // Less than one whole unit can still be sold, though the counter's whole-number label would
  // round it to 0.
  S().CounterR.WoodCount = 0.4f;
  Frames(1);
  EXPECT_EQ(Query("interactable MoneyScript.SellButton"), "true");
  Press("MoneyScript.ClickTheButton");
  EXPECT_EQ(S().MoneyScript.MoneyCount, 192.5f + 0.4f);
}

TEST_F(EconomyTest, CountersShowNumberAndUnitSeparately) {
  // The unit is chosen before rounding: 999.5 shows as 1000 without a unit, while 1000 becomes
  // 1.00 K. Qa is the last unit reached here, so 3e18 stays 3000.00 Qa instead of moving on.
  const struct {
    float amount;
    const char* number;
    const char* unit;
  } cases[] = {{0, "0", ""},           {999.4f, "999", ""}, {999.5f, "1000", ""},  {1000, "1.00", "K"},
               {1234567, "1.23", "M"}, {1e6f, "1.00", "M"}, {1e15f, "1.00", "Qa"}, {3e18f, "3000.00", "Qa"}};
  for (const auto& c : cases) {
    S().CounterR.WoodCount = c.amount;
    S().CounterR.BricksCount = c.amount;
    S().CounterR.SteelCount = c.amount;
    Frames(1);
    for (const char* kind : {"Wood", "Bricks", "Steel"}) {
      EXPECT_EQ(Query(std::string("label ") + kind + "Count"), c.number) << kind << " " << c.amount;
      EXPECT_EQ(Query(std::string("label ") + kind + "Unit"), c.unit) << kind << " " << c.amount;
    }
  }
}

TEST_F(EconomyTest, MoneyLabelUsesTheMoneyStyle) {
  // Unlike the resource counters, money keeps two decimals below 1000, so 999.99 is not rounded
  // up.
  const struct {
    float money;
    const char* label;
  } cases[] = {{999.99f, "999.99"}, {1000, "1.00K"}, {1e6f, "1.00M"}, {2.5e15f, "2.50Qa"}};
  for (const auto& c : cases) {
    S().MoneyScript.MoneyCount = c.money;
    Frames(1);
    EXPECT_EQ(Query("label MoneyScript.MoneyDisplay"), c.label);
  }
}

TEST_F(EconomyTest, DeveloperKeysActOnceAPress) {
  Run("key down K\nkey down M\nkey down L\nkey down A");
  Frames(1);
  EXPECT_EQ(S().PickaxeLvL.LvL, 1001.0f);
  EXPECT_EQ(S().MoneyScript.MoneyCount, 1e9f);
  EXPECT_EQ(S().Spawner.LevelLvL, 11);
  EXPECT_EQ(S().PickaxeIMG.AdPoints, 100);
  EXPECT_EQ(Query("label MoneyScript.MoneyDisplay"), "0.00") << "the label is drawn before the keys act";
  Frames(3);
  EXPECT_EQ(S().MoneyScript.MoneyCount, 1e9f) << "held keys do not repeat";
  EXPECT_EQ(Query("label MoneyScript.MoneyDisplay"), "1.00B");
}

TEST_F(EconomyTest, LevelKeyWrapsInsteadOfOverflowing) {
  S().Spawner.LevelLvL = 2147483647;
  Run("key down L");
  Frames(1);
  // The key adds 10, and the result wraps round by 2^32: 2147483657 - 4294967296 = -2147483639.
  // Signed overflow is undefined in C++, so a plain int addition could not be relied on for this
  // value.
  EXPECT_EQ(S().Spawner.LevelLvL, -2147483639);
}

}  // namespace
}  // namespace quarry
