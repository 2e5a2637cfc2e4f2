// Keeping the rebuild panel's figures and marks in step with the game.
#include "rebuild/rebuild_panel.h"

#include "format/number_format.h"

namespace quarry {

namespace {

// Exact below a thousand, where every price lies; shortened with a unit above,
// so that the largest balance still fits its line.
NumberText Points(std::string_view before, int32_t points, char sep) {
  NumberText text;
  text.Append(before);
  text.Append(FormatLargeNumber(static_cast<float>(points), SuffixStyle::HitPoints, sep).text);
  return text;
}

}  // namespace

void RebuildPanel::Tick() {
  SetLabel(balance, Points("Points: ", S().RebuildNew.RebuildsTotal, Sep()));
  if (const RebuildNew* r = rebuild.Get()) SetLabel(nextGain, Points("Next rebuild: + ", r->RebuildPoints, Sep()));

  NumberText text;

  bool anyChain = false;
  for (const ChainView& chain : chains) {
    const bool shown = IsActive(chain.offers[0].button);
    SetActive(chain.header, shown);
    anyChain = anyChain || shown;
    for (const OfferView& view : chain.offers) {
      const PerkOffer* offer = view.offer.Get();
      if (!offer) continue;
      const bool bought = offer->Bought();
      SetActive(view.mark, bought);
      if (Object* button = view.button.Get())
        if (Image* image = button->GetComponent<Image>()) image->color = bought ? boughtFace : face;
      if (bought) {
        SetLabel(view.price, "Bought");
      } else {
        text = FormatInt(offer->Cost);
        text.Append(" pts");
        SetLabel(view.price, text);
      }
    }
  }
  SetActive(hint, !anyChain);
}

}  // namespace quarry
