// The rebuild panel's plain figures: the balance and the next gain, and on
// each perk offer its price or a bought mark, dimmed while it cannot be paid.
#pragma once

#include <array>

#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"

namespace quarry {

// Scene content only: it reads the points, the prices and the flags and
// writes labels; the dialogs keep the game's own texts. It sits on the panel,
// so it works while the panel shows.
class RebuildPanel : public GameScript {
  QUARRY_COMPONENT(RebuildPanel)
 public:
  void Tick() override;

  // What a player sees of one offer.
  struct OfferView {
    Ref<PerkOffer> offer;
    ObjectRef button;  // the offer's button in the panel; its face shows whether it is bought or paid
    ObjectRef price;   // label: the price while not bought, "Bought" once bought
    ObjectRef mark;    // the bought mark, shown once bought
    // What the price label was last given, so that a frame formats it only
    // when the price or the bought state changes.
    bool priceWritten = false;
    bool shownBought = false;
    int32_t shownCost = 0;
  };
  // What a player sees of one chain.
  struct ChainView {
    ObjectRef header;  // the chain's name, shown while its first offer is
    std::array<OfferView, 4> offers;
  };

  Ref<RebuildNew> rebuild;
  ObjectRef balance;   // label: the rebuild points
  ObjectRef nextGain;  // label: what a rebuild now would add
  ObjectRef hint;      // shown while no chain is
  Color face;          // an offer button's face while not bought
  Color boughtFace;    // and once bought
  Color cannotFace;    // and while the balance does not pay its price
  Color priceInk;      // the price label's colour
  Color cannotInk;     // and while the balance does not pay it
  std::array<ChainView, kPerkChains.size()> chains;

 private:
  // The figures the two labels were last given; nothing is written before
  // the first frame, so that frame always writes both.
  bool balanceWritten_ = false;
  bool gainWritten_ = false;
  int32_t shownBalance_ = 0;
  int32_t shownGain_ = 0;
  Notation shownNotation_ = Notation::Game;
};

}  // namespace quarry
