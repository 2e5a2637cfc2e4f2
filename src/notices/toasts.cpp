// Noticing marks, skins and perks, and the badges that wait for a look.
#include "notices/toasts.h"

#include <algorithm>
#include <limits>
#include <string>

#include "skins_ads/pickaxe_skins.h"

namespace quarry {

// Turns changes in the game state into notices by comparing each tick with what the last one
// remembered. The starting values are taken here, before the first Tick, so that progress already
// made posts nothing. Achievements, Skins and Perks then each post on a change and store the new
// value for the next comparison. The last two also raise a waiting flag, which Tick clears once
// the matching panel is active and Badge turns into a dot.
void Toasts::OnBegin() {
  const GameState& s = S();
  for (size_t i = 0; i < kAchievementCount; ++i) reached_[i] = AchievementReached(s, i);
  Remember();
  adPoints_ = s.PickaxeIMG.AdPoints;
  perkPaid_ = AnyPerkPaid();
  SetActive(RebuildBadge, false);
  SetActive(SkinsBadge, false);
}

void Toasts::Tick() {
  Achievements();
  Skins();
  Perks();
  // Cleared after the checks above, so something that arrives while its panel is already open
  // leaves no dot.
  if (rebuildWaiting_ && IsActive(RebuildPanel)) rebuildWaiting_ = false;
  if (skinsWaiting_ && (IsActive(SkinsPage1) || IsActive(SkinsPage2))) skinsWaiting_ = false;
  Badge(RebuildBadge, rebuildWaiting_, rebuildShown_);
  Badge(SkinsBadge, skinsWaiting_, skinsShown_);
}

void Toasts::Badge(const ObjectRef& badge, bool waiting, bool& shown) {
  if (shown == waiting) return;
  shown = waiting;
  SetActive(badge, waiting);
}

void Toasts::Remember() {
  const auto& c = S().AchievementsCounter;
  counts_ = {c.TreesCounter, c.BricksCounter, c.SteelCounter};
  hours_ = c.SpendTimeH;
  nextHours_ = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < kAchievementCount; ++i)
    if (AchievementRows()[i].count == AchievementCount::Time && !reached_[i])
      nextHours_ = std::min(nextHours_, static_cast<float>(AchievementRows()[i].threshold));
}

void Toasts::Achievements() {
  const GameState& s = S();
  const auto& c = s.AchievementsCounter;
  const float hours = c.SpendTimeH;
  if (Counts{c.TreesCounter, c.BricksCounter, c.SteelCounter} == counts_ && !(hours > nextHours_) &&
      !(hours < hours_)) {
    // Kept current on quiet frames too, so that a step back in play time is measured from the
    // previous frame.
    hours_ = hours;
    return;
  }
  // Marks that light in the same frame share one notice.
  std::string text;
  size_t count = 0;
  for (size_t i = 0; i < kAchievementCount; ++i) {
    const bool now = AchievementReached(s, i);
    if (now && !reached_[i]) {
      text += count++ ? ", " : "";
      text += AchievementRows()[i].caption;
    }
    reached_[i] = now;
  }
  // Has to follow the loop: the next hour mark is sought among those still unreached in reached_.
  Remember();
  if (count)
    W().Notices().Post(NoticeKind::Info, (count > 1 ? "Achievements: " : "Achievement: ") + text, "icon_achievements");
}

// Announces prices above the old total and up to the new one: going from 3 to 5 reports prices 4
// and 5 but not 3. A falling total matches no row, yet lowers the baseline, so climbing again
// repeats the notice.
void Toasts::Skins() {
  const int32_t now = S().PickaxeIMG.AdPoints;
  if (now == adPoints_) return;
  const int32_t before = adPoints_;
  adPoints_ = now;
  // A skin unlocks once the running total reaches its price.
  std::string numbers;
  const SkinRow* first = nullptr;
  size_t count = 0;
  for (const SkinRow& row : SkinRows())
    if (row.price <= now && row.price > before) {
      if (!first) first = &row;
      numbers += count++ ? ", " : "";
      numbers += std::to_string(row.number);
    }
  if (!count) return;
  const std::string text = count == 1   ? "New skin unlocked: Pickaxe " + numbers
                           : count <= 4 ? "New skins unlocked: Pickaxes " + numbers
                                        : "New skins unlocked: " + std::to_string(count) + " pickaxes";
  W().Notices().Post(NoticeKind::Info, text, first->sprite);
  skinsWaiting_ = true;
}

bool Toasts::AnyPerkPaid() const {
  const GameState& s = S();
  if (s.RebuildNew.Ready != 1) return false;
  // An offer shows once the one before it in its chain is bought; the first
  // of each chain once a rebuild has been made.
  for (size_t i = 0; i < kPerkSteps.size(); ++i) {
    const PerkOffer* offer = offers[i].Get();
    if (!offer || offer->Bought()) continue;
    // With i at 0 the test stops before reading the step at i - 1.
    const bool first = i == 0 || kPerkSteps[i - 1].chain != kPerkSteps[i].chain;
    if ((first || kPerkSteps[i - 1].IsBought(s) == 1) && offer->CanPay()) return true;
  }
  return false;
}

// Posts only when the answer turns from no to yes; a second perk that becomes affordable while
// another still is adds no notice.
void Toasts::Perks() {
  const bool now = AnyPerkPaid();
  if (now && !perkPaid_) {
    W().Notices().Post(NoticeKind::Info, kPerkReady, "icon_rebuild");
    rebuildWaiting_ = true;
  }
  perkPaid_ = now;
}

}  // namespace quarry
