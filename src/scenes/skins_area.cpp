// The skins and the bonus video in the game scene: the 36 entries over the
// two skins pages with their details, the ad-points line, the skin on the
// pickaxe, and the rewarded-video button with AD on the game controller.
#include <algorithm>
#include <string>

#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/long_click_button.h"
#include "skins_ads/ads.h"
#include "skins_ads/pickaxe_skins.h"

namespace quarry {
namespace {

// Each page holds a grid of three columns and six rows, page 1 the first 18
// entries in skin-number order and page 2 the rest.
constexpr int kColumns = 3;
constexpr int kPerPage = 18;
constexpr Vec2 kEntrySize{400, 230};
constexpr float kColumnStep = 420;
constexpr float kRowStep = 245;
constexpr float kFirstRowY = 560;
constexpr Vec2 kDetailsSize{660, 250};
// Seconds of holding an entry before its details show, as in the shop.
constexpr float kDetailsAfter = 0.5f;

constexpr Color kCostInk{0.95f, 0.80f, 0.62f, 1};
constexpr Color kSelectedFace{1.0f, 0.80f, 0.28f, 1};
constexpr Color kLockedFace{0.26f, 0.21f, 0.18f, 1};

struct Slot {
  Vec2 at;
  int row;
};

Slot SlotOf(int indexOnPage) {
  const int row = indexOnPage / kColumns, column = indexOnPage % kColumns;
  return {{(static_cast<float>(column) - 1) * kColumnStep, kFirstRowY - static_cast<float>(row) * kRowStep}, row};
}

// One entry: a button showing the skin's picture, its price hint and its
// selected marker, carrying the skin's own entry class.
PickEntry& BuildEntry(World& w, Object* page, const SkinRow& row, Vec2 at) {
  const std::string n = std::to_string(row.number);
  Button& button = ui::MakeButton(w, page, "SkinEntry" + n, at, kEntrySize, "", "button", ui::kButton);
  button.caption = "Pickaxe " + n;
  Object* o = &button.GetObject();
  PickEntry& entry = o->AddComponent<PickEntry>(row);
  entry.faceColor = ui::kButton;
  entry.lockedFaceColor = kLockedFace;
  entry.selectedFaceColor = kSelectedFace;
  entry.picture = &ui::Picture(w, o, "SkinPicture" + n, {0, 18}, {140, 140}, row.sprite).GetObject();
  Text& selected = ui::Label(w, o, "SkinSelected" + n, {0, 90}, {380, 44}, "", 34, ui::kInk);
  selected.bold = true;
  entry.selected = &selected.GetObject();
  entry.cost = &ui::Label(w, o, "SkinCost" + n, {0, -58}, {380, 56}, "", 38, kCostInk).GetObject();
  button.Bind(entry, QUARRY_HANDLER(PickEntry, ClickTheButton));
  return entry;
}

// The details box of an entry: made after every entry of its page so that it
// is drawn over its neighbours; above the entry, or below it on the top row.
void AddDetails(World& w, Object* page, PickEntry& entry, const Slot& slot) {
  const std::string n = std::to_string(entry.Row().number);
  const float x =
      std::clamp(slot.at.x, -(page->size.x - kDetailsSize.x) / 2 + 20, (page->size.x - kDetailsSize.x) / 2 - 20);
  const float y = slot.row == 0 ? slot.at.y - 240 : slot.at.y + 240;
  Object* box = ui::Node(w, page, "SkinDetails" + n, {x, y}, kDetailsSize);
  Image& face = box->AddComponent<Image>();
  face.SetSprite("panel");
  face.color = ui::kInk;
  Text& details =
      ui::Label(w, box, "SkinDetailsText" + n, {0, 0}, {kDetailsSize.x - 50, kDetailsSize.y - 30}, "", ui::kSmall);
  details.paragraph = true;
  entry.details = &details.GetObject();
  box->SetActive(false);
  auto& hold = entry.GetObject().AddComponent<LongClickButton>();
  hold.HowLongPress = kDetailsAfter;
  hold.Details = box;
}

void BuildPage(World& w, Object* page, std::span<const SkinRow> rows, int pageNumber, Adpoints& points) {
  Text& line = ui::Label(w, page, page->Name() + "Points", {0, 770}, {1220, 120}, "", ui::kSmall, ui::kGold);
  line.paragraph = true;
  points.poits = &line.GetObject();
  ui::Label(w, page, page->Name() + "Number", {0, -870}, {360, 100}, "Page " + std::to_string(pageNumber) + " of 2",
            ui::kSmall, ui::kPaper);
  PickEntry* entries[kPerPage] = {};
  for (size_t i = 0; i < rows.size() && i < kPerPage; ++i)
    entries[i] = &BuildEntry(w, page, rows[i], SlotOf(static_cast<int>(i)).at);
  for (size_t i = 0; i < rows.size() && i < kPerPage; ++i)
    AddDetails(w, page, *entries[i], SlotOf(static_cast<int>(i)));
}

// The rewarded-video button on the mining screen, over the ground at the
// left; AdRewarded2xDMG binds its own handler when it begins.
void BuildVideoButton(GameLayout& layout) {
  World& w = *layout.world;
  Button& button = ui::MakeButton(w, layout.mining, "VideoButton", {-450, -600}, {500, 150}, "", "button", ui::kAccent);
  button.caption = "Bonus video";
  Object* o = &button.GetObject();
  ui::Picture(w, o, "VideoButtonIcon", {-180, 0}, {110, 110}, "icon_ad");
  ui::Label(w, o, "VideoButtonText", {60, 0}, {370, 130}, "Watch a video\n+0.3x damage", 42);
  o->AddComponent<AdRewarded2xDMG>();
}

}  // namespace

void BuildSkinsArea(GameLayout& layout) {
  World& w = *layout.world;
  const std::span<const SkinRow> rows = SkinRows();
  const size_t split = std::min(rows.size(), static_cast<size_t>(kPerPage));
  BuildPage(w, layout.skinsPage1, rows.first(split), 1, layout.skinsPage1->AddComponent<Adpoints>());
  BuildPage(w, layout.skinsPage2, rows.subspan(split), 2, layout.skinsPage2->AddComponent<AdpointsPage2>());

  if (Object* pickaxe = layout.pickaxe) {
    PickaxeIMG& image = pickaxe->AddComponent<PickaxeIMG>();
    for (const SkinRow& row : rows) image.pic[row.number] = row.sprite;
  }

  BuildVideoButton(layout);
  if (Object* controller = w.FindWithTag(tags::GameController)) controller->AddComponent<AD>();
}

}  // namespace quarry
