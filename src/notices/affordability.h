// The "cannot" look: what a press cannot pay now shows a dimmed face and its
// price in red. It follows money, rebuild points and the level in every frame
// while the buttons show (a hidden panel costs one test) and writes a look
// only when it flips; it writes nothing the game reads.
#pragma once

#include <cstdint>
#include <vector>

#include "economy/upgrades.h"
#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"

namespace quarry {

class AffordLooks : public GameScript {
  QUARRY_COMPONENT(AffordLooks)
 public:
  struct Look {
    Color face;  // the button's tint
    Color ink;   // its price's colour
  };
  // One button that a press may find unpaid: an upgrade's buy button, the
  // rebuild button or a dialog's confirm button. One of the three sources is
  // set; its own rule says whether a press would pay.
  struct Entry {
    Ref<PricedUpgrade> upgrade;  // money strictly above its price
    Ref<PerkOffer> perk;         // the balance pays its price, or it is bought already
    Ref<RebuildNew> rebuild;     // the level allows a rebuild
    ObjectRef face;              // the button whose face dims
    ObjectRef ink;               // the label that turns red
    ObjectRef with;              // shown only with this (a dialog), if set
    Look can, cannot;
    int8_t shown = -1;  // the look last written: -1 none yet, 0 cannot, 1 can
  };
  // Buttons that show only while their panel does. Nothing else writes
  // their looks, so a look kept while hidden is still right once shown
  // unless its flip comes in that first frame.
  struct Group {
    ObjectRef panel;
    std::vector<Entry> entries;
  };

  void Tick() override;
  // Whether a press on the entry's button now would pay.
  static bool CanPay(const Entry& entry);

  std::vector<Group> groups;

 private:
  void Follow(Entry& entry);
};

}  // namespace quarry
