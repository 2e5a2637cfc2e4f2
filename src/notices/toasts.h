// Toasts and badges: a notice at the top when an achievement mark lights, when
// a skin becomes unlocked and when a perk becomes affordable, and a dot on the
// bottom bar's Rebuild and Skins buttons while something new waits there,
// until the panel is opened. What was there when the mining screen opened is
// nothing new. It reads the state and posts to the notice board.
#pragma once

#include <array>
#include <cstdint>

#include "extras/achievements.h"
#include "rebuild/perk_offer.h"

namespace quarry {

class Toasts : public GameScript {
  QUARRY_COMPONENT(Toasts)
 public:
  static constexpr std::string_view kPerkReady = "A perk is ready to buy in Rebuild";

  void OnBegin() override;
  void Tick() override;

  // Every perk's offer, in the order of kPerkSteps.
  std::array<Ref<PerkOffer>, kPerkSteps.size()> offers;
  ObjectRef RebuildPanel;  // opening it clears the Rebuild badge
  ObjectRef SkinsPage1;    // opening either page clears the Skins badge
  ObjectRef SkinsPage2;
  ObjectRef RebuildBadge;  // the dots on the bottom bar
  ObjectRef SkinsBadge;

 private:
  // Whether some perk offered now (its chain open up to it, not bought) is paid
  // by the balance.
  bool AnyPerkPaid() const;
  void Achievements();
  void Remember();
  void Skins();
  void Perks();
  void Badge(const ObjectRef& badge, bool waiting, bool& shown);

  std::array<bool, kAchievementCount> reached_{};
  // What the marks were last tested with: they are tested again only when a
  // block count moves, or play time passes the next mark's hours or goes
  // back.
  struct Counts {
    int32_t trees = 0, bricks = 0, steel = 0;
    bool operator==(const Counts&) const = default;
  } counts_;
  float hours_ = 0;
  float nextHours_ = 0;
  int32_t adPoints_ = 0;
  bool perkPaid_ = false;
  // Something new waits behind the button, and whether its dot shows.
  bool rebuildWaiting_ = false, rebuildShown_ = false;
  bool skinsWaiting_ = false, skinsShown_ = false;
};

}  // namespace quarry
