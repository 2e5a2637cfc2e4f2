// Opening, buying and revealing a perk offer.
#include "rebuild/perk_offer.h"

#include "format/number_format.h"
#include "rebuild/rebuild_new.h"

namespace quarry {

void PerkOffer::Reflect(Reflector& r) {
  AskDialog::Reflect(r);
  r.Field("Cost", Cost);
  if (HasNext()) r.Field("Next", Next);
}

void PerkOffer::TickTogether(std::span<PerkOffer* const> offers) {
  if (offers.empty()) return;
  // On one object, so they are switched on and off together.
  for (PerkOffer* offer : offers)
    if (&offer->GetObject() != &offers[0]->GetObject()) return;
  offers[0]->together_.assign(offers.begin(), offers.end());
  for (PerkOffer* offer : offers.subspan(1)) offer->ticks_ = false;
}

void PerkOffer::Follow(GameState& s, bool backHeld) {
  // The state lives as long as the world, and with it its flags.
  if (!bought_) bought_ = &Step().IsBought(s);
  if (hasNext_ && *bought_ == 1) SetActive(Next, true);
  if (backHeld) SetActive(AskButton, false);
}

void PerkOffer::Tick() {
  GameState& s = S();
  const bool backHeld = W().KeyHeld(Key::Back);
  if (together_.empty()) return Follow(s, backHeld);
  for (PerkOffer* offer : together_) offer->Follow(s, backHeld);
}

void PerkOffer::Fill() {
  const bool bought = Bought();
  SetLabel(Title, kPerkOfferTitles[static_cast<size_t>(Step().chain)]);
  SetLabel(Mid, !bought && !Row().MidNotBought.empty() ? Row().MidNotBought : Row().Mid);
  if (bought) {
    SetLabel(Ok, " Already bought ");
  } else {
    NumberText price = FormatInt(Cost);
    price.Append(" Rebuilds ");
    SetLabel(Ok, price);
  }
}

bool PerkOffer::Accept() {
  // A perk already bought is not sold again: its dialog only closes.
  if (Bought()) return true;
  if (!CanPay()) return false;
  int32_t& total = S().RebuildNew.RebuildsTotal;
  total = SaturatingSub(total, Cost);
  Step().IsBought(S()) = 1;
  return true;
}

namespace {

using AddOffer = PerkOffer& (*)(Object&);

#define QUARRY_ADD_OFFER(chain, perk, key, value) [](Object& o) -> PerkOffer& { return o.AddComponent<perk>(); },
constexpr std::array<AddOffer, kPerkSteps.size()> kAddOffer = {QUARRY_PERKS(QUARRY_ADD_OFFER)};
#undef QUARRY_ADD_OFFER

}  // namespace

PerkOffer& AddPerkOffer(Object& object, size_t index) { return kAddOffer[index](object); }

}  // namespace quarry
