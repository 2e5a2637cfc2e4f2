// The twenty perk offers: their dialogs, prices and purchases, the chain each
// one reveals, the chain rule seen in the values they change, and the flags
// across a restart and the two resets.
#include "rebuild/perk_offer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace quarry {
namespace {

using testing_support::GameFixture;

class PerkOfferTest : public GameFixture {
 protected:
  // After a first rebuild, with the rebuild panel open.
  void SetUp() override {
    GameFixture::SetUp();
    S().RebuildNew.Ready = 1;
    Press("Open.OpenRebuild");
  }
  static std::string Name(const PerkStep& step) { return std::string(step.className); }
  int32_t Cost(const PerkStep& step) { return std::stoi(Query("get " + Name(step) + ".Cost")); }
  void Open(const PerkStep& step) { Press(Name(step) + ".ButtonOpen"); }
  void Accept(const PerkStep& step) { Press(Name(step) + ".ButtonAccept"); }
};

// Each chain bought in order: the price shown, a balance one short refused,
// the exact price accepted, the next offer revealed, the bought dialog.
TEST_F(PerkOfferTest, EveryOfferSellsAtItsPriceAndRevealsTheNext) {
  for (const PerkStep& step : kPerkSteps) {
    const std::string name = Name(step);
    SCOPED_TRACE(name);
    const PerkOfferRow& row = kPerkOfferRows[PerkIndex(step.className)];
    const int32_t cost = Cost(step);
    ASSERT_EQ(cost, row.Cost);
    ASSERT_TRUE(Active(name + "Offer"));
    S().RebuildNew.RebuildsTotal = cost - 1;
    Open(step);
    EXPECT_TRUE(S().Open.LoadUI);
    EXPECT_EQ(Query("label " + name + ".Title"), kPerkOfferTitles[static_cast<size_t>(step.chain)]);
    EXPECT_EQ(Query("label " + name + ".Mid"), row.MidNotBought.empty() ? row.Mid : row.MidNotBought);
    EXPECT_EQ(Query("label " + name + ".Ok"), std::to_string(cost) + " Rebuilds ");
    EXPECT_EQ(Query("label " + name + "OfferPrice"), std::to_string(cost) + " pts");

    Accept(step);
    EXPECT_TRUE(Active(name + ".AskButton"));
    EXPECT_EQ(step.IsBought(S()), 0);
    EXPECT_EQ(S().RebuildNew.RebuildsTotal, cost - 1);

    S().RebuildNew.RebuildsTotal = cost;
    Accept(step);
    EXPECT_FALSE(Active(name + ".AskButton"));
    EXPECT_FALSE(S().Open.LoadUI);
    EXPECT_EQ(step.IsBought(S()), 1);
    EXPECT_EQ(S().RebuildNew.RebuildsTotal, 0);
    EXPECT_EQ(Query("label " + name + "OfferPrice"), "Bought");
    if (PerkHasNext(PerkIndex(step.className))) {
      const std::string next = Name(kPerkSteps[PerkIndex(step.className) + 1]) + "Offer";
      EXPECT_EQ(Query("get " + name + ".Next"), next);
      EXPECT_TRUE(Active(next));
    }

    Open(step);
    EXPECT_EQ(Query("label " + name + ".Title"), kPerkOfferTitles[static_cast<size_t>(step.chain)]);
    EXPECT_EQ(Query("label " + name + ".Mid"), row.Mid);
    EXPECT_EQ(Query("label " + name + ".Ok"), " Already bought ");
    Press(name + ".ButtonClose");
    EXPECT_FALSE(Active(name + ".AskButton"));
    EXPECT_FALSE(S().Open.LoadUI);
  }
}

TEST_F(PerkOfferTest, TheRebuildBonusDescriptionsHaveOneTrailingSpaceOnceBought) {
  S().RebuildNew.RebuildsTotal = 1000;
  Open(kPerkSteps[PerkIndex("RebuildPlus5")]);
  EXPECT_EQ(Query("label RebuildPlus5.Mid"), " Gain more Rebuilds by 5%  ");
  Press("RebuildPlus5.ButtonAccept");
  Open(kPerkSteps[PerkIndex("RebuildPlus5")]);
  EXPECT_EQ(Query("label RebuildPlus5.Mid"), " Gain more Rebuilds by 5% ");
  EXPECT_EQ(Query("label RebuildPlus5.Title"), " Rebuilds Plus ");
}

// Accepting an offer already bought closes its dialog and takes nothing.
TEST_F(PerkOfferTest, ABoughtOfferIsNotSoldAgain) {
  S().RebuildNew.RebuildsTotal = 1000;
  Press("BossHP4.ButtonOpen");
  Press("BossHP4.ButtonAccept");
  const int32_t left = S().RebuildNew.RebuildsTotal;
  ASSERT_EQ(left, 1000 - Cost(kPerkSteps[PerkIndex("BossHP4")]));
  Press("BossHP4.ButtonOpen");
  ASSERT_TRUE(S().Open.LoadUI);
  Press("BossHP4.ButtonAccept");
  EXPECT_EQ(S().RebuildNew.RebuildsTotal, left);
  EXPECT_EQ(S().BossHP4.IsBought, 1);
  EXPECT_FALSE(Active("BossHP4.AskButton"));
  EXPECT_FALSE(S().Open.LoadUI);
}

// A price set below zero cannot push the balance past the top of the range.
TEST_F(PerkOfferTest, PaymentSaturates) {
  S().RebuildNew.RebuildsTotal = std::numeric_limits<int32_t>::max();
  Run("set IdleDMG10.Cost -5");
  Press("IdleDMG10.ButtonOpen");
  Press("IdleDMG10.ButtonAccept");
  EXPECT_EQ(S().IdleDMG10.IsBought, 1);
  EXPECT_EQ(S().RebuildNew.RebuildsTotal, std::numeric_limits<int32_t>::max());
}

// A later perk bought first changes nothing until the earlier one is bought.
TEST_F(PerkOfferTest, ALaterPerkCountsOnceTheEarlierOneIsBought) {
  S().PickaxeLvL.LvL = 10.0f;
  S().PickaxeDMG5.IsBought = 1;
  Frames(10);  // a block to tap
  Press("DMG.ClickTheButton");
  EXPECT_EQ(S().DMG.DMGD, 20.0f);
  S().RebuildNew.RebuildsTotal = 1000;
  Press("PickaxeDMG3.ButtonOpen");
  Press("PickaxeDMG3.ButtonAccept");
  Press("DMG.ClickTheButton");
  EXPECT_EQ(S().DMG.DMGD, 30.0f);
}

TEST_F(PerkOfferTest, FlagsSurviveARestartAndARebuildAndGoWithTheFullReset) {
  for (const PerkStep& step : kPerkSteps) step.IsBought(S()) = 1;
  Frames(1);
  Run("restart\nload Game\nframes 1");
  for (const PerkStep& step : kPerkSteps) EXPECT_EQ(step.IsBought(S()), 1) << "restart, " << Name(step);

  S().Spawner.LevelLvL = 30;
  Press("Open.OpenRebuild");
  Press("RebuildNew.ButtonOpen");
  Press("RebuildNew.ButtonAccept");
  ASSERT_EQ(S().Spawner.LevelLvL, 1);
  Frames(1);
  for (const PerkStep& step : kPerkSteps) {
    EXPECT_EQ(step.IsBought(S()), 1) << "rebuild, " << Name(step);
    EXPECT_TRUE(Active(Name(step) + "Offer")) << Name(step);
  }

  Press("Settings.Toggle");
  Press("ResetGame.Button");
  Press("ResetGame.YesButton");
  Frames(1);
  // The offers shown stay shown until the scene loads again.
  for (const PerkStep& step : kPerkSteps) {
    EXPECT_EQ(step.IsBought(S()), 0) << "full reset, " << Name(step);
    EXPECT_TRUE(Active(Name(step) + "Offer")) << Name(step);
  }
}

// Held down, the back key keeps the rebuild dialog and every offer's dialog
// hidden in every frame, and leaves the flag to the navigation: a dialog
// opened again while the key stays down is hidden, with the flag still set.
TEST_F(PerkOfferTest, HeldBackKeyHidesEveryDialogAndLeavesTheFlag) {
  std::vector<AskDialog*> dialogs;
  for (const auto& component : W().FindByName("RebuildController")->Components())
    if (auto* dialog = dynamic_cast<AskDialog*>(component.get())) dialogs.push_back(dialog);
  ASSERT_EQ(dialogs.size(), kPerkSteps.size() + 1);
  W().QueueKey(Key::Back, true);
  for (int frame = 0; frame < 3; ++frame) {
    for (AskDialog* dialog : dialogs) dialog->ButtonOpen();
    Frames(1);
    for (AskDialog* dialog : dialogs) EXPECT_FALSE(dialog->AskButton->ActiveSelf()) << dialog->ClassName();
    if (frame > 0) {
      EXPECT_TRUE(S().Open.LoadUI) << "frame " << frame;
    }
  }
  W().QueueKey(Key::Back, false);
  Frames(1);
  for (AskDialog* dialog : dialogs) dialog->ButtonOpen();
  Frames(1);
  for (AskDialog* dialog : dialogs) EXPECT_TRUE(dialog->AskButton->ActiveSelf()) << dialog->ClassName();
}

}  // namespace
}  // namespace quarry
