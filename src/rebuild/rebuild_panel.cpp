// Keeping the rebuild panel's figures and marks in step with the game.
#include "rebuild/rebuild_panel.h"

#include "format/notation.h"

namespace quarry {

namespace {

// Exact below a thousand, where every price lies; shortened with a unit above,
// so that the largest balance still fits its line.
NumberText Points(std::string_view before, int32_t points, Notation notation, char sep) {
  const float value = static_cast<float>(points);
  FormattedNumber shown = FormatLargeNumber(value, SuffixStyle::HitPoints, sep);
  ApplyNotation(shown, value, SuffixStyle::HitPoints, notation, sep);
  NumberText text;
  text.Append(before);
  text.Append(shown.text);
  return text;
}

}  // namespace

void RebuildPanel::Tick() {
  // The labels change only with their figures (and the notation), so a
  // steady frame formats none.
  const int32_t points = S().RebuildNew.RebuildsTotal;
  const Notation notation = S().settings.notation;
  if (notation != shownNotation_) {
    balanceWritten_ = gainWritten_ = false;
    shownNotation_ = notation;
  }
  if (!balanceWritten_ || points != shownBalance_) {
    SetLabel(balance, Points("Points: ", points, notation, Sep()));
    balanceWritten_ = true;
    shownBalance_ = points;
  }
  if (const RebuildNew* r = rebuild.Get())
    if (!gainWritten_ || r->RebuildPoints != shownGain_) {
      SetLabel(nextGain, Points("Next rebuild: + ", r->RebuildPoints, notation, Sep()));
      gainWritten_ = true;
      shownGain_ = r->RebuildPoints;
    }

  NumberText text;

  bool anyChain = false;
  for (ChainView& chain : chains) {
    const bool shown = IsActive(chain.offers[0].button);
    SetActive(chain.header, shown);
    anyChain = anyChain || shown;
    for (OfferView& view : chain.offers) {
      const PerkOffer* offer = view.offer.Get();
      if (!offer) continue;
      const bool bought = offer->Bought();
      const bool cannot = !bought && !offer->CanPay();
      SetActive(view.mark, bought);
      if (Object* button = view.button.Get())
        if (Image* image = button->GetComponent<Image>())
          image->color = bought ? boughtFace : cannot ? cannotFace : face;
      if (Object* price = view.price.Get())
        if (Text* t = price->GetComponent<Text>()) t->SetColor(cannot ? cannotInk : priceInk);
      if (view.priceWritten && bought == view.shownBought && (bought || offer->Cost == view.shownCost)) continue;
      if (bought) {
        SetLabel(view.price, "Bought");
      } else {
        text = FormatInt(offer->Cost);
        text.Append(" pts");
        SetLabel(view.price, text);
      }
      view.priceWritten = true;
      view.shownBought = bought;
      view.shownCost = offer->Cost;
    }
  }
  SetActive(hint, !anyChain);
}

}  // namespace quarry
