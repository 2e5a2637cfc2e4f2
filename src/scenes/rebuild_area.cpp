// The rebuild panel's content: the balance and the rebuild button, the five
// perk chains of four offers each, and the dialogs of the rebuild and the offers.
#include <array>
#include <iterator>
#include <string>

#include "format/number_format.h"
#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"
#include "rebuild/rebuild_panel.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {
namespace {

// How each chain looks in the panel, indexed by PerkChainId.
struct ChainLook {
  const char* name;
  const char* icon;
};
constexpr ChainLook kChainLooks[] = {
    {"Click damage", "icon_pickaxe"},    {"Boss HP", "boss"},
    {"Kills per boss", "block_wood"},    {"Rebuild bonus", "icon_rebuild"},
    {"Idle damage", "icon_autoclicker"},
};
static_assert(std::size(kChainLooks) == kPerkChains.size());

// What one perk gives, in a few characters: "x1.3", "-4%", "9 kills", "+5%".
NumberText Effect(const PerkStep& step) {
  NumberText text;
  switch (step.chain) {
    case PerkChainId::ClickDamage:
      text.Append("x");
      text.Append(FormatNumber(step.value, NumberForm::General));
      break;
    case PerkChainId::BossHitPoints:
      text.Append("-");
      text.Append(FormatInt(RoundHalfEvenToInt(step.value * 100.0f)));
      text.Append("%");
      break;
    case PerkChainId::KillsPerBoss:
      text.Append(FormatInt(RoundHalfEvenToInt(step.value)));
      text.Append(" kills");
      break;
    case PerkChainId::RebuildBonus:
      text.Append("+");
      text.Append(FormatInt(RoundHalfEvenToInt(step.value * 100.0f)));
      text.Append("%");
      break;
    case PerkChainId::IdleDamage:
      text.Append("+");
      text.Append(FormatInt(RoundHalfEvenToInt((step.value - 1.0f) * 100.0f)));
      text.Append("%");
      break;
  }
  return text;
}

// A one-step dialog above the panels: heading, body, a confirm button whose
// caption is the Ok label, and a cancel button. The body wraps at midWidth.
void BuildDialog(World& w, Object* overlay, const std::string& name, AskDialog& owner, float midWidth) {
  const Vec2 size{1160, 860};
  Object* dialog = ui::Panel(w, overlay, name, {0, 100}, size, "");
  Text& title =
      ui::Label(w, dialog, name + "Title", {0, size.y / 2 - 110}, {size.x - 120, 120}, "", ui::kHeading, ui::kGold);
  title.bold = true;
  Text& mid = ui::Label(w, dialog, name + "Mid", {0, 40}, {midWidth, 400}, "", ui::kBody, ui::kPaper);
  mid.paragraph = true;
  // A caption of one space, so that the button gets the label Ok names.
  Button& ok = ui::MakeButton(w, dialog, name + "Ok", {-250, -size.y / 2 + 140}, {500, 160}, " ", "button", ui::kGood);
  Button& cancel =
      ui::MakeButton(w, dialog, name + "Cancel", {290, -size.y / 2 + 140}, {420, 160}, "Cancel", "button", ui::kDanger);
  owner.AskButton = dialog;
  owner.Title = &title.GetObject();
  owner.Mid = &mid.GetObject();
  owner.Ok = ui::CaptionOf(ok);
  ok.Bind(owner, QUARRY_HANDLER(AskDialog, ButtonAccept));
  cancel.Bind(owner, QUARRY_HANDLER(AskDialog, ButtonClose));
}

// The top of the panel: the figures and the button that opens the rebuild dialog.
void BuildRebuildPart(World& w, Object* panel, RebuildNew& rebuild, RebuildPanel& view) {
  const float top = panel->size.y / 2;
  view.balance =
      &ui::Label(w, panel, "RebuildBalance", {-240, top - 250}, {760, 90}, "", ui::kHeading, ui::kGold, Align::Left)
           .GetObject();
  view.nextGain =
      &ui::Label(w, panel, "RebuildNextGain", {-240, top - 345}, {760, 80}, "", ui::kBody, ui::kPaper, Align::Left)
           .GetObject();
  Button& open = ui::MakeButton(w, panel, "RebuildOpen", {410, top - 275}, {400, 170}, "Rebuild", "button", ui::kAccent,
                                ui::kHeading);
  open.Bind(rebuild, QUARRY_HANDLER(RebuildNew, ButtonOpen));
  NumberText needs;
  needs.Append("From level ");
  needs.Append(FormatInt(rebuild.MinLvl));
  ui::Label(w, panel, "RebuildNeeds", {410, top - 400}, {400, 70}, needs, ui::kSmall, ui::kPaper);

  Text& hint = ui::Label(w, panel, "RebuildHint", {0, -80}, {panel->size.x - 200, 600},
                         "Rebuild to start the run again for rebuild points. They buy perks in five chains, "
                         "and the perks stay through every rebuild.",
                         ui::kBody, ui::kPaper);
  hint.paragraph = true;
  view.hint = &hint.GetObject();
}

// One offer button: the chain's picture, what the perk gives, and its price
// or a bought mark.
Object* BuildOfferButton(World& w, Object* row, const PerkStep& step, PerkOffer& offer, Vec2 at,
                         RebuildPanel::OfferView& view) {
  const ChainLook& look = kChainLooks[static_cast<size_t>(step.chain)];
  const std::string name = std::string(step.className) + "Offer";
  Button& button = ui::MakeButton(w, row, name, at, {230, 230}, "", "button", ui::kButton);
  button.caption = Effect(step).Str();
  button.Bind(offer, QUARRY_HANDLER(AskDialog, ButtonOpen));
  Object* o = &button.GetObject();
  ui::Picture(w, o, name + "Icon", {0, 55}, {90, 90}, look.icon);
  ui::Label(w, o, name + "Effect", {0, -20}, {210, 60}, button.caption, ui::kSmall, ui::kPaper).bold = true;
  view.price = &ui::Label(w, o, name + "Price", {0, -75}, {210, 56}, "", ui::kSmall, ui::kGold).GetObject();
  Image& mark = ui::Picture(w, o, name + "Bought", {80, 80}, {70, 70}, "check_mark");
  view.mark = &mark.GetObject();
  view.offer = &offer;
  view.button = o;
  o->SetActive(false);
  return o;
}

}  // namespace

void BuildRebuildArea(GameLayout& layout) {
  World& w = *layout.world;
  Object* panel = layout.rebuildPanel;

  // The components that must run in every frame, whatever shows: the points,
  // the unlock of the chains, the offers revealing their next one, and the
  // back key on every dialog.
  Object* controller = ui::Node(w, layout.canvas, "RebuildController", {0, 0}, {0, 0});
  RebuildNew& rebuild = controller->AddComponent<RebuildNew>();
  RebuildPanel& view = panel->AddComponent<RebuildPanel>();
  view.rebuild = &rebuild;
  view.face = ui::kButton;
  view.boughtFace = Color{0.24f, 0.42f, 0.26f, 1};
  view.cannotFace = ui::kCannotButton;
  view.priceInk = ui::kGold;
  view.cannotInk = ui::kCannotInk;
  BuildRebuildPart(w, panel, rebuild, view);

  // Five rows, one per chain, under the rebuild part. The first offer of a
  // chain is one of the rebuild's five objects; each later one is the Next
  // of the offer before it.
  ObjectRef* firstOffers[] = {&rebuild.DMG, &rebuild.BossHP, &rebuild.NextBoss, &rebuild.Upgrades, &rebuild.IdleDMG};
  static_assert(std::size(firstOffers) == kPerkChains.size());
  std::array<PerkOffer*, kPerkSteps.size()> offers{};
  const float rowHeight = 285;
  float y = panel->size.y / 2 - 600;
  for (size_t c = 0; c < kPerkChains.size(); ++c) {
    const PerkChain& chain = kPerkChains[c];
    const ChainLook& look = kChainLooks[c];
    const std::string first(chain.steps[0].className);
    RebuildPanel::ChainView& chainView = view.chains[c];
    Object* row = ui::Node(w, panel, first + "Row", {0, y}, {panel->size.x - 80, rowHeight - 30});
    Object* header = ui::Node(w, row, first + "Chain", {-480, 0}, {270, 230});
    ui::Picture(w, header, first + "ChainIcon", {0, 45}, {110, 110}, look.icon);
    ui::Label(w, header, first + "ChainName", {0, -70}, {270, 90}, look.name, ui::kSmall, ui::kGold);
    chainView.header = header;
    for (size_t i = 0; i < chain.steps.size(); ++i) {
      const PerkStep& step = chain.steps[i];
      const size_t index = static_cast<size_t>(&step - kPerkSteps.data());
      PerkOffer& offer = AddPerkOffer(*controller, index);
      offers[index] = &offer;
      const Vec2 at{-205 + 245 * static_cast<float>(i), 0};
      Object* button = BuildOfferButton(w, row, step, offer, at, chainView.offers[i]);
      if (i == 0)
        *firstOffers[c] = button;
      else
        offers[index - 1]->Next = button;
    }
    y -= rowHeight;
  }
  // They all sit on the controller and would tick one after another.
  PerkOffer::TickTogether(offers);

  // The dialogs lie above every panel. The rebuild's body wraps at its nine
  // spaces: the balance on the first line, the next gain on the second.
  BuildDialog(w, layout.overlay, "RebuildDialog", rebuild, 780);
  for (size_t i = 0; i < offers.size(); ++i)
    BuildDialog(w, layout.overlay, std::string(kPerkSteps[i].className) + "Dialog", *offers[i], 1000);
}

}  // namespace quarry
