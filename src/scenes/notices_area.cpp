// Our notices in the scenes: the notice banner of both scenes, and on the
// mining screen the "cannot" looks, the answers to purchases, the counter
// toward the boss, the toasts and badges, the bonus countdown's label, the
// rebuild dialog's list and the rebuild panel's dialogs closing with it.
// They are laid over the game's own content, which they find by name.
#include <string>

#include "economy/upgrades.h"
#include "notices/affordability.h"
#include "notices/bonus_label.h"
#include "notices/boss_counter.h"
#include "notices/feedback.h"
#include "notices/notice_banner.h"
#include "notices/panel_dialogs.h"
#include "notices/toasts.h"
#include "rebuild/perk_offer.h"
#include "rebuild/rebuild_new.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void BuildNoticeBanner(World& w, Object* canvas, Vec2 pos) {
  // The component sits on an object that stays active, so that it sees a
  // notice while the banner is hidden.
  auto& banner = ui::Node(w, canvas, "Notices", {0, 0}, {0, 0})->AddComponent<NoticeBanner>();
  Button& face =
      ui::MakeButton(w, canvas, "NoticeBanner", pos, {1340, 170}, "", "button", Color{0.10f, 0.09f, 0.08f, 0.92f});
  face.Bind(banner, QUARRY_HANDLER(NoticeBanner, Dismiss));
  Object* o = &face.GetObject();
  // Near the top of either scene, it keeps there on a taller screen.
  o->anchor = Anchor::Top;
  Text& text = ui::Label(w, o, "NoticeText", {50, 0}, {1160, 150}, "", ui::kSmall, ui::kPaper);
  text.paragraph = true;
  Text& mark = ui::Label(w, o, "NoticeMark", {-600, 0}, {90, 150}, "!", ui::kHeading, ui::kDanger);
  mark.bold = true;
  Image& icon = ui::Picture(w, o, "NoticeIcon", {-600, 0}, {110, 110}, "");
  icon.GetObject().SetActive(false);
  banner.Banner.Reset(o);
  banner.Label.Reset(&text.GetObject());
  banner.Mark.Reset(&mark.GetObject());
  banner.Icon.Reset(&icon.GetObject());
  o->SetActive(false);
}

namespace {

Object* Named(World& w, const std::string& name) { return w.FindByName(name); }

void Place(Object* o, Vec2 pos, Vec2 size) {
  if (!o) return;
  o->position = {pos.x, pos.y, 0};
  o->size = size;
}

// The unit each effect's figure ends in, as the game's own label ends.
std::string_view EffectUnit(const UpgradeRow& row) {
  if (!row.effect.style) return " %";
  return *row.effect.style == SuffixStyle::PerSecond ? " /s" : "";
}

// Each shop row: the buy button's looks, its answers, and a figure of the
// effect before and after beside the game's effect label (which gives it
// room).
void BuildShopNotices(GameLayout& layout, AffordLooks& looks, PurchaseFeedback& feedback) {
  World& w = *layout.world;
  AffordLooks::Group& group = looks.groups.emplace_back();
  group.panel.Reset(layout.shopPanel);
  for (const UpgradeRow* upgrade : UpgradeRows()) {
    const std::string id = upgrade->shop.id;
    Object* row = Named(w, id + "Row");
    Object* buy = Named(w, id + "Buy");
    PricedUpgrade* component = buy ? buy->GetComponent<PricedUpgrade>() : nullptr;
    if (!row || !component) continue;
    Place(Named(w, id + "Effect"), {-240, -45}, {320, 90});
    Text& figure = ui::Label(w, row, id + "Figure", {75, -45}, {270, 90}, "", 40, ui::kGold, Align::Left);
    figure.bold = true;

    AffordLooks::Entry entry;
    entry.upgrade.Reset(component);
    entry.face.Reset(buy);
    entry.ink.Reset(component->CostDisplay.Get());
    entry.can = {ui::kGood, ui::kPaper};
    entry.cannot = {ui::kCannotGood, ui::kCannotInk};
    group.entries.push_back(entry);

    PurchaseFeedback::ShopRow answers;
    answers.upgrade.Reset(component);
    answers.row.Reset(row);
    answers.button.Reset(buy);
    answers.figure.Reset(&figure.GetObject());
    answers.unit = EffectUnit(*upgrade);
    feedback.shop.push_back(answers);
  }
}

// The rebuild button and the confirm buttons of the rebuild's and the perks'
// dialogs: their looks and answers; the dialogs close with the panel; the
// rebuild dialog lists what a rebuild resets and keeps.
void BuildRebuildNotices(GameLayout& layout, AffordLooks& looks, PurchaseFeedback& feedback, PanelDialogs& dialogs,
                         Toasts& toasts) {
  World& w = *layout.world;
  Object* controller = Named(w, "RebuildController");
  RebuildNew* rebuild = controller ? controller->GetComponent<RebuildNew>() : nullptr;
  if (!rebuild) return;
  dialogs.Panel.Reset(layout.rebuildPanel);
  // The dialogs show only with the panel.
  AffordLooks::Group& group = looks.groups.emplace_back();
  group.panel.Reset(layout.rebuildPanel);

  const auto dialog = [&](const std::string& name, AffordLooks::Entry entry, PurchaseFeedback::DialogRow answers) {
    entry.face.Reset(Named(w, name + "Ok"));
    entry.ink.Reset(Named(w, name + "OkText"));
    entry.with.Reset(Named(w, name));
    entry.can = {ui::kGood, ui::kPaper};
    entry.cannot = {ui::kCannotGood, ui::kCannotInk};
    group.entries.push_back(entry);
    answers.dialog.Reset(Named(w, name));
    answers.ok.Reset(Named(w, name + "Ok"));
    feedback.dialogs.push_back(answers);
    dialogs.Dialogs.emplace_back(Named(w, name));
  };

  AffordLooks::Entry open;
  open.rebuild.Reset(rebuild);
  open.face.Reset(Named(w, "RebuildOpen"));
  open.ink.Reset(Named(w, "RebuildNeeds"));
  open.can = {ui::kAccent, ui::kPaper};
  open.cannot = {ui::kCannotAccent, ui::kCannotInk};
  group.entries.push_back(open);
  AffordLooks::Entry rebuildEntry;
  rebuildEntry.rebuild.Reset(rebuild);
  PurchaseFeedback::DialogRow rebuildAnswers;
  rebuildAnswers.rebuild.Reset(rebuild);
  dialog("RebuildDialog", rebuildEntry, rebuildAnswers);

  for (const auto& c : controller->Components()) {
    auto* offer = dynamic_cast<PerkOffer*>(c.get());
    if (!offer) continue;
    const std::string name(offer->Step().className);
    AffordLooks::Entry entry;
    entry.perk.Reset(offer);
    PurchaseFeedback::DialogRow answers;
    answers.offer.Reset(offer);
    answers.pulse.Reset(Named(w, name + "Offer"));
    dialog(name + "Dialog", entry, answers);
    toasts.offers[static_cast<size_t>(&offer->Step() - kPerkSteps.data())].Reset(offer);
  }

  // Beneath the game's own texts: the body moves up to make room.
  if (Object* box = Named(w, "RebuildDialog")) {
    if (Object* mid = Named(w, "RebuildDialogMid")) Place(mid, {0, 150}, {mid->size.x, 200});
    ui::Label(w, box, "RebuildDialogList", {0, -75}, {1040, 190},
              "Resets: money, resources, upgrades, level\nKeeps: points, perks, skins, ad points, achievements",
              ui::kSmall, ui::kGold);
  }
}

// The counter toward the boss on a pill of its own right of the hit points,
// and "Time's up" over the block.
void BuildBossCounter(GameLayout& layout, BossCounter& counter) {
  World& w = *layout.world;
  Object* area = layout.mining;
  Object* back =
      &ui::Picture(w, area, kBossCounterBack, {530, 620}, {260, 130}, "button", Color{0.10f, 0.09f, 0.08f, 0.6f})
           .GetObject();
  ui::Picture(w, back, "BossCounterIcon", {-88, 0}, {66, 66}, "boss");
  Text& count = ui::Label(w, back, "BossCounter", {32, 0}, {180, 100}, "", ui::kSmall, ui::kPaper);
  count.bold = true;
  counter.Counter.Reset(&count.GetObject());
  Text& timesUp =
      ui::Label(w, area, "TimesUp", {0, 60}, {1000, 200}, BossCounter::kTimesUpText, ui::kTitle, ui::kDanger);
  timesUp.bold = true;
  timesUp.outline = true;
  timesUp.GetObject().SetActive(false);
  counter.TimesUp.Reset(&timesUp.GetObject());
}

// The multiplier left of the bonus countdown, which moves right to make room.
void BuildBonusLabel(GameLayout& layout, BonusLabel& bonus) {
  World& w = *layout.world;
  Place(Named(w, "BonusTimeLabel"), {15, -60}, {490, 110});
  Text& label =
      ui::Label(w, layout.topBar, "BonusMultiplier", {-475, -60}, {450, 110}, "", ui::kBody, ui::kGold, Align::Left);
  label.bold = true;
  label.outline = true;
  bonus.Label.Reset(&label.GetObject());
}

// A dot in the top right corner of a bottom-bar button.
Object* BuildBadge(World& w, const std::string& button) {
  Object* b = Named(w, button);
  if (!b) return nullptr;
  Object* dot =
      &ui::Picture(w, b, button + "Badge", {b->size.x / 2 - 38, b->size.y / 2 - 38}, {60, 60}, "badge_dot").GetObject();
  dot->SetActive(false);
  return dot;
}

}  // namespace

void BuildNoticesArea(GameLayout& layout) {
  World& w = *layout.world;
  // Always active while the mining screen shows: the looks follow the state
  // with every panel closed, and answers play while a panel closes.
  Object* controller = ui::Node(w, layout.canvas, "NoticesController", {0, 0}, {0, 0});
  AudioSource& source = controller->AddComponent<AudioSource>();
  auto& looks = controller->AddComponent<AffordLooks>();
  auto& feedback = controller->AddComponent<PurchaseFeedback>();
  auto& counter = controller->AddComponent<BossCounter>();
  auto& toasts = controller->AddComponent<Toasts>();
  auto& bonus = controller->AddComponent<BonusLabel>();
  auto& dialogs = controller->AddComponent<PanelDialogs>();
  feedback.source.Reset(&source);
  Image& glow = ui::Picture(w, controller, "PurchaseGlow", {0, 0}, {0, 0}, "button", Color{1.0f, 0.86f, 0.40f, 0.5f});
  feedback.glow.Reset(&glow.GetObject());

  BuildShopNotices(layout, looks, feedback);
  BuildRebuildNotices(layout, looks, feedback, dialogs, toasts);
  BuildBossCounter(layout, counter);
  BuildBonusLabel(layout, bonus);

  toasts.RebuildPanel.Reset(layout.rebuildPanel);
  toasts.SkinsPage1.Reset(layout.skinsPage1);
  toasts.SkinsPage2.Reset(layout.skinsPage2);
  toasts.RebuildBadge.Reset(BuildBadge(w, "RebuildButton"));
  toasts.SkinsBadge.Reset(BuildBadge(w, "SkinsButton"));
}

}  // namespace quarry
