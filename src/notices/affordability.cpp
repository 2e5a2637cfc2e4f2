// Flipping the looks of buttons between "can pay" and "cannot pay".
#include "notices/affordability.h"

namespace quarry {

// The first source that is set decides, in this order; an entry with none set counts as payable
// and keeps its "can" look.
bool AffordLooks::CanPay(const Entry& entry) {
  if (const PricedUpgrade* upgrade = entry.upgrade.Get()) return upgrade->CanPay();
  if (const PerkOffer* perk = entry.perk.Get()) return perk->Bought() || perk->CanPay();
  if (const RebuildNew* rebuild = entry.rebuild.Get()) return rebuild->LevelAllows();
  return true;
}

void AffordLooks::Tick() {
  for (Group& group : groups) {
    if (!IsActive(group.panel)) continue;
    for (Entry& entry : group.entries) Follow(entry);
  }
}

void AffordLooks::Follow(Entry& entry) {
  // While its dialog is hidden the entry returns with shown untouched, so a flip missed meanwhile
  // is caught on the first tick with the dialog open.
  if (entry.with.Get() && !IsActive(entry.with)) return;
  const int8_t now = CanPay(entry) ? 1 : 0;
  // The initial -1 matches neither result, so the first pass writes a look.
  if (now == entry.shown) return;
  entry.shown = now;
  const Look& look = now ? entry.can : entry.cannot;
  if (Object* o = entry.face.Get())
    if (Image* image = o->GetComponent<Image>()) image->color = look.face;
  if (Object* o = entry.ink.Get())
    if (Text* text = o->GetComponent<Text>()) text->SetColor(look.ink);
}

}  // namespace quarry
