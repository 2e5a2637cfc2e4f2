// The twenty perk offers: one offer component driven by a row of data per
// perk, and a thin class with the game's name for each perk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screens/dialog_shapes.h"
#include "state/perks.h"

namespace quarry {

// The dialog's heading, one per chain, indexed by PerkChainId.
inline constexpr std::array<std::string_view, kPerkChains.size()> kPerkOfferTitles = {
    " DMG Bonuss ", " Boss HP ", " Min. Monsters ", " Rebuilds Plus ", " Idle DMG Bonuss ",
};

// What an offer adds to its perk's step: the description and the price.
struct PerkOfferRow {
  std::string_view Mid;           // the description, and the only one once bought
  std::string_view MidNotBought;  // the description while not bought, where it differs; else empty
  int32_t Cost;                   // the price in rebuild points
};

// One row per perk, in the order of kPerkSteps: chain by chain, each chain
// in its own order. An offer's next offer is the following step of its chain.
// The prices rise along each chain, about threefold a step. A rebuild at the
// lowest level gives some 3 to 15 points, depending on how the run was
// spent: the first offer of every chain is within reach after one or two
// rebuilds, the last ones take many.
inline constexpr std::array<PerkOfferRow, kPerkSteps.size()> kPerkOfferRows = {{
    {" Increase click dmg by 1.3x ", {}, 3},
    {" Increase click dmg by 1.5x ", {}, 10},
    {" Increase click dmg by 1.7x ", {}, 30},
    {" Increase click dmg by 2x ", {}, 90},
    {" Decrease Boss HP by 4% ", {}, 2},
    {" Decrease Boss HP by 9% ", {}, 8},
    {" Decrease Boss HP by 14% ", {}, 25},
    {" Decrease Boss HP by 25% ", {}, 75},
    {" Min. monsters kill for nex boss 9 ", {}, 3},
    {" Min. monsters kill for nex boss 8 ", {}, 10},
    {" Min. monsters kill for nex boss 7 ", {}, 30},
    {" Min. monsters kill for nex boss 5 ", {}, 90},
    {" Gain more Rebuilds by 5% ", " Gain more Rebuilds by 5%  ", 5},
    {" Gain more Rebuilds by 10% ", " Gain more Rebuilds by 10%  ", 15},
    {" Gain more Rebuilds by 20% ", " Gain more Rebuilds by 20%  ", 45},
    {" Gain more Rebuilds by 30% ", " Gain more Rebuilds by 30%  ", 120},
    {" Increase Idle dmg by 10% ", {}, 2},
    {" Increase Idle dmg by 20% ", {}, 8},
    {" Increase Idle dmg by 30% ", {}, 25},
    {" Increase Idle dmg by 40% ", {}, 75},
}};

namespace perk_offer_detail {
constexpr bool PricesRiseAlongEachChain() {
  for (size_t i = 0; i + 1 < kPerkSteps.size(); ++i)
    if (kPerkSteps[i + 1].chain == kPerkSteps[i].chain && kPerkOfferRows[i + 1].Cost <= kPerkOfferRows[i].Cost)
      return false;
  return true;
}
}  // namespace perk_offer_detail
static_assert(perk_offer_detail::PricesRiseAlongEachChain(), "each offer costs more than the one before it");

// Where a perk's class stands in kPerkSteps; the table's size if nowhere.
constexpr size_t PerkIndex(std::string_view className) {
  size_t i = 0;
  while (i < kPerkSteps.size() && kPerkSteps[i].className != className) ++i;
  return i;
}

// Whether a perk has a next offer: every step but the last of its chain.
constexpr bool PerkHasNext(size_t index) {
  return index + 1 < kPerkSteps.size() && kPerkSteps[index + 1].chain == kPerkSteps[index].chain;
}

// One perk for sale. ButtonOpen shows its dialog with the chain's title, the
// description and the price (or " Already bought "); ButtonAccept pays Cost
// from the rebuild points and sets the perk's flag, and refuses a balance
// below Cost. While the perk is bought, Tick shows Next in every frame.
class PerkOffer : public AskDialog {
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  // Offers on one object that would tick one after another tick as one: the
  // first takes the others' steps in their order, with the game state and
  // the back key read once. The others no longer tick. Call while the scene
  // builds, before the offers begin.
  static void TickTogether(std::span<PerkOffer* const> offers);

  const PerkStep& Step() const { return kPerkSteps[index_]; }
  const PerkOfferRow& Row() const { return kPerkOfferRows[index_]; }
  bool HasNext() const { return PerkHasNext(index_); }
  bool Bought() const { return Step().IsBought(S()) == 1; }
  // Whether the balance pays the price: what ButtonAccept asks of a perk not
  // bought yet.
  bool CanPay() const { return S().RebuildNew.RebuildsTotal >= Cost; }

  int32_t Cost;    // the price in rebuild points
  ObjectRef Next;  // the next offer of the chain; the last of a chain has none

 protected:
  explicit PerkOffer(size_t index) : Cost(kPerkOfferRows[index].Cost), index_(index), hasNext_(PerkHasNext(index)) {}

  void Fill() override;
  bool Accept() override;

 private:
  // The frame's step of one offer: its next one shown once it is bought; its
  // dialog hidden while the back key is held.
  void Follow(GameState& s, bool backHeld);

  size_t index_;
  bool hasNext_;
  const int32_t* bought_ = nullptr;   // the perk's flag in the game state, once looked up
  std::vector<PerkOffer*> together_;  // the offers whose steps this one takes, itself first
};

// The twenty classes by the game's names, PickaxeDMG3 to IdleDMG40.
#define QUARRY_PERK_OFFER(chain, perk, key, value) \
  class perk final : public PerkOffer {            \
    QUARRY_COMPONENT(perk)                         \
   public:                                         \
    perk() : PerkOffer(PerkIndex(kClassName)) {}   \
  };                                               \
  static_assert(PerkIndex(#perk) < kPerkSteps.size(), #perk " is not in the list");
QUARRY_PERKS(QUARRY_PERK_OFFER)
#undef QUARRY_PERK_OFFER

// Adds the offer of the perk at that place in kPerkSteps to an object.
PerkOffer& AddPerkOffer(Object& object, size_t index);

}  // namespace quarry
