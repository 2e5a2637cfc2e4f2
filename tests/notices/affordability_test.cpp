// The "cannot" look flips exactly where a press starts to pay: for each
// upgrade at its price (money must be above it), for each perk at its price
// and one point below, and for the rebuild at its lowest level and one
// below. The look and the game's own answer to a press agree at every edge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/upgrades.h"
#include "notices_fixture.h"
#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"
#include "scenes/ui.h"
#include "state/prices.h"

namespace quarry {
namespace {

class AffordabilityTest : public testing_support::NoticesFixture {
 protected:
  // The face and the ink say "cannot" or "can", in the colours given.
  void ExpectLook(const std::string& face, const std::string& ink, bool can, Color canFace, Color canInk,
                  Color cannotFace, Color cannotInk = ui::kCannotInk) {
    EXPECT_EQ(Face(face), can ? canFace : cannotFace) << face;
    EXPECT_EQ(Ink(ink), can ? canInk : cannotInk) << ink;
  }
};

TEST_F(AffordabilityTest, EachUpgradeLooksPaidOnlyAboveItsPrice) {
  Press("Open.OpenShop");
  for (const UpgradeRow* row : UpgradeRows()) {
    const std::string id = row->shop.id;
    SCOPED_TRACE(id);
    PricedUpgradeState& p = PriceRecordOf(row->price).Of(S());
    const float price = p.CostReal;
    const struct {
      float money;
      bool can;
    } edges[] = {{price - 1, false}, {price, false}, {std::nextafter(price, std::numeric_limits<float>::max()), true}};
    for (const auto& edge : edges) {
      SCOPED_TRACE(edge.money);
      S().MoneyScript.MoneyCount = edge.money;
      Frames(1);
      ExpectLook(id + "Buy", id + "BuyText", edge.can, ui::kGood, ui::kPaper, ui::kCannotGood);
      const float level = row->effect.Level(S());
      const float cost = p.Cost, costReal = p.CostReal;
      Run("press " + id + "Buy.ClickTheButton");
      Frames(1);
      EXPECT_EQ(row->effect.Level(S()) != level, edge.can) << "the look and the purchase disagree";
      row->effect.Level(S()) = level;
      p.Cost = cost;
      p.CostReal = costReal;
    }
  }
}

TEST_F(AffordabilityTest, EachPerkLooksPaidFromItsPriceOn) {
  GameState& s = S();
  s.RebuildNew.Ready = 1;
  Press("Open.OpenRebuild");
  for (size_t i = 0; i < kPerkSteps.size(); ++i) {
    const PerkStep& step = kPerkSteps[i];
    const std::string name(step.className);
    SCOPED_TRACE(name);
    // Its chain bought up to it, so that it is offered.
    for (const PerkStep& other : kPerkSteps) other.IsBought(s) = other.chain == step.chain && &other < &step;
    const int32_t cost = kPerkOfferRows[i].Cost;
    for (const int32_t balance : {cost - 1, cost}) {
      SCOPED_TRACE(balance);
      const bool can = balance >= cost;
      s.RebuildNew.RebuildsTotal = balance;
      Frames(1);
      ASSERT_TRUE(Active(name + "Offer"));
      ExpectLook(name + "Offer", name + "OfferPrice", can, ui::kButton, ui::kGold, ui::kCannotButton);
      Press(name + ".ButtonOpen");
      ExpectLook(name + "DialogOk", name + "DialogOkText", can, ui::kGood, ui::kPaper, ui::kCannotGood);
      Press(name + ".ButtonAccept");
      EXPECT_EQ(step.IsBought(s) == 1, can) << "the look and the purchase disagree";
      Run("press " + name + ".ButtonClose");
      step.IsBought(s) = 0;
    }
  }
  // Bought, an offer is no longer unpaid, whatever the balance.
  kPerkSteps[0].IsBought(s) = 1;
  s.RebuildNew.RebuildsTotal = 0;
  Press("PickaxeDMG3.ButtonOpen");
  EXPECT_EQ(Ink("PickaxeDMG3OfferPrice"), ui::kGold);
  EXPECT_EQ(Face("PickaxeDMG3DialogOk"), ui::kGood);

  // The points change while a dialog is open: its look follows at once.
  Press("PickaxeDMG3.ButtonClose");
  Press("BossHP4.ButtonOpen");
  EXPECT_EQ(Face("BossHP4DialogOk"), ui::kCannotGood);
  s.RebuildNew.RebuildsTotal = 2;
  Frames(1);
  EXPECT_EQ(Face("BossHP4DialogOk"), ui::kGood);
}

TEST_F(AffordabilityTest, TheRebuildLooksPaidFromItsLowestLevelOn) {
  Press("Open.OpenRebuild");
  for (const int32_t level : {kRebuildMinLvl - 1, kRebuildMinLvl}) {
    SCOPED_TRACE(level);
    const bool can = level >= kRebuildMinLvl;
    S().Spawner.LevelLvL = level;
    S().PickaxeLvL.LvL = 1000;
    Frames(1);
    ExpectLook("RebuildOpen", "RebuildNeeds", can, ui::kAccent, ui::kPaper, ui::kCannotAccent);
    Press("RebuildNew.ButtonOpen");
    ExpectLook("RebuildDialogOk", "RebuildDialogOkText", can, ui::kGood, ui::kPaper, ui::kCannotGood);
    Press("RebuildNew.ButtonAccept");
    EXPECT_EQ(S().RebuildNew.Ready == 1, can) << "the look and the rebuild disagree";
    EXPECT_EQ(Active("RebuildDialog"), !can);
    Run("press RebuildNew.ButtonClose");
    Frames(1);
  }
}

}  // namespace
}  // namespace quarry
