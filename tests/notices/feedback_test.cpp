// A press on a price answers: a purchase pulses its row, shows the effect
// before and after and chimes; a press that cannot pay shakes its button and
// says no; reduce motion keeps the sounds and leaves out the motion.
#include "notices/feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "notices_fixture.h"
#include "state/perks.h"

namespace quarry {
namespace {

// Checks the text of a before-and-after figure on its own, then presses buttons in the running
// game and reads the answer from the sounds, the glow, the button's position and the figure. A
// purchase and a refusal leave different traces, so most tests look for the one and for the
// absence of the other. Reading the sounds empties the record, which is why each check lists only
// what was heard since the last. Money, points and settings are put in place before the press they
// decide.
TEST(ChangeText, ShowsEnoughDigitsToSeeTheChange) {
  const struct {
    float before, after;
    std::string_view unit;
    const char* text;
    // The default lets the rows in the game's own notation leave this out.
    Notation notation = Notation::Game;
  } cases[] = {
      {1, 1.25f, "", "1.00 \xE2\x86\x92 1.25"},          // "Power: 1" both times
      {1.25f, 1.5625f, "", "1 \xE2\x86\x92 2"},          // whole numbers tell them apart
      {1, 2.22f, " /s", "1 \xE2\x86\x92 2 /s"},          //
      {12, 13, " %", "12 \xE2\x86\x92 13 %"},            //
      {999, 1238.76f, "", "999 \xE2\x86\x92 1.24K"},     // each in its own unit
      {2.5e9f, 3.1e9f, "", "2.50B \xE2\x86\x92 3.10B"},  //
      // The player's notation, as the labels read.
      {999, 1238.76f, " /s", "999 \xE2\x86\x92 1.24e3 /s", Notation::Scientific},
      {12345, 15432, "", "12.3e3 \xE2\x86\x92 15.4e3", Notation::Engineering},
  };
  // Whole numbers are used when they differ after rounding: 1.25 and 1.5625 become 1 and 2. From 1
  // to 1.25 both would read 1, so two decimals are shown.
  for (const auto& c : cases) EXPECT_EQ(ChangeText(c.before, c.after, c.unit, c.notation, '.').View(), c.text);
}

class FeedbackTest : public testing_support::NoticesFixture {
 protected:
  float GlowAlpha() { return Face("PurchaseGlow").a; }
};

TEST_F(FeedbackTest, APurchasePulsesItsRowShowsTheChangeAndChimes) {
  S().MoneyScript.MoneyCount = 1000;
  Press("Open.OpenShop");
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"purchase"});
  EXPECT_EQ(TextOf("PickaxeFigure"), "1.00 \xE2\x86\x92 1.25");
  EXPECT_EQ(TextOf("PickaxeEffect"), "Power: 1") << "the game's own label keeps its text";
  Object& glow = Named("PurchaseGlow");
  EXPECT_TRUE(glow.ActiveSelf());
  // One glow serves every row by moving under whatever was bought; the next test finds it under a
  // perk's offer.
  EXPECT_EQ(glow.Parent(), &Named("PickaxeRow"));
  const float early = GlowAlpha();
  Frames(10);
  EXPECT_LT(GlowAlpha(), early) << "the pulse fades";
  // The ten frames already run come on top of the pulse's full length, so the glow must be over by
  // now. The figure is given its own full length after that.
  Frames(static_cast<int>(PurchaseFeedback::kPulseSeconds * 60));
  EXPECT_FALSE(glow.ActiveSelf());
  Frames(static_cast<int>(PurchaseFeedback::kFigureSeconds * 60));
  EXPECT_EQ(TextOf("PickaxeFigure"), "");
}

TEST_F(FeedbackTest, APressThatCannotPayShakesItsButtonAndSaysNo) {
  Press("Open.OpenShop");
  Object& button = Named("AutoClickerBuy");
  const float x = button.position.x;
  Press("AutoClicker.ClickTheButton");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"refuse"});
  EXPECT_EQ(TextOf("AutoClickerFigure"), "");
  float furthest = 0;
  for (int i = 0; i < 30; ++i) {
    // Measured before each frame, so the position right after the press counts too. The largest
    // distance is kept because the offset at any one frame may be small or to either side.
    furthest = std::max(furthest, std::fabs(button.position.x - x));
    Frames(1);
  }
  EXPECT_GT(furthest, 4.0f);
  // An exact comparison: a remainder left by each shake would add up over repeated presses.
  EXPECT_EQ(button.position.x, x) << "the button is back where it stood";

  // A perk's and the rebuild's confirm buttons answer alike.
  S().RebuildNew.Ready = 1;
  Press("Open.OpenRebuild");
  Press("PickaxeDMG3.ButtonOpen");
  Press("PickaxeDMG3.ButtonAccept");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"refuse"});
  S().RebuildNew.RebuildsTotal = 3;
  // Pressed without opening the dialog again, since a refusal leaves it open. After the purchase
  // it has to be reopened.
  Press("PickaxeDMG3.ButtonAccept");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"purchase"});
  EXPECT_EQ(Named("PurchaseGlow").Parent(), &Named("PickaxeDMG3Offer"));
  Press("PickaxeDMG3.ButtonOpen");
  Press("PickaxeDMG3.ButtonAccept");
  EXPECT_EQ(Sounds(), std::vector<std::string>{}) << "an offer bought before only closes";
  Press("RebuildNew.ButtonOpen");
  Press("RebuildNew.ButtonAccept");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"refuse"}) << "below the lowest level";
}

TEST_F(FeedbackTest, ReduceMotionKeepsTheSoundsAndLeavesOutThePulseAndTheShake) {
  Run("setting reduce-motion on");
  // Enough for the first pickaxe level but not for the second, so two presses give one purchase
  // and one refusal.
  S().MoneyScript.MoneyCount = 30;
  Press("Open.OpenShop");
  const float x = Named("PickaxeBuy").position.x;
  Press("PickaxeLvL.ClickTheButton");
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"purchase", "refuse"}));
  EXPECT_FALSE(Active("PurchaseGlow"));
  EXPECT_EQ(Named("PickaxeBuy").position.x, x);
  // The refused second press also leaves the first one's figure in place.
  EXPECT_EQ(TextOf("PickaxeFigure"), "1.00 \xE2\x86\x92 1.25") << "the figure is no motion";
}

TEST_F(FeedbackTest, TheSoundSwitchSilencesThem) {
  Press("AudioScriptButton.SoundButtonClick");
  // Drops whatever was recorded up to the switch, so that the empty list below speaks for the shop
  // press alone.
  Sounds();
  Press("Open.OpenShop");
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quarry
