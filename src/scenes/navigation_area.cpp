// The navigation of the game scene: the bottom bar, the panels' own buttons,
// the dialogs and the press-and-hold details.
#include <string>

#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/dialogs.h"
#include "screens/long_click_button.h"
#include "screens/navigation.h"
#include "screens/panels.h"

namespace quarry {
namespace {

// Seconds of holding an upgrade button before its explanation shows.
constexpr float kDetailsAfter = 0.5f;

using ui::CloseButton;

// An icon over a short caption, one sixth of the bar wide; the keys 1 to 6
// press them in order.
Button& BarButton(World& w, Object* bar, int slot, std::string_view name, std::string_view icon,
                  std::string_view caption) {
  const float width = bar->size.x / 6;
  const Vec2 at{-bar->size.x / 2 + width * (static_cast<float>(slot) + 0.5f), 0};
  Button& b = ui::MakeButton(w, bar, name, at, {width - 20, bar->size.y - 40}, "");
  b.caption = std::string(caption);
  b.shortcut = static_cast<char>('1' + slot);
  Object* o = &b.GetObject();
  ui::Picture(w, o, std::string(name) + "Icon", {0, 35}, {150, 150}, icon);
  ui::Label(w, o, std::string(name) + "Text", {0, -100}, {width - 30, 70}, caption, ui::kSmall);
  return b;
}

void BuildBottomBar(GameLayout& layout, Open& open, OpenAchievements& achievements, OpenCode& code, OpenInfo& info) {
  World& w = *layout.world;
  Object* bar = layout.bottomBar;
  BarButton(w, bar, 0, "ShopButton", "icon_shop", "Shop").Bind(open, QUARRY_HANDLER(Open, OpenShop));
  BarButton(w, bar, 1, "RebuildButton", "icon_rebuild", "Rebuild").Bind(open, QUARRY_HANDLER(Open, OpenRebuild));
  BarButton(w, bar, 2, "SkinsButton", "icon_skins", "Skins").Bind(open, QUARRY_HANDLER(Open, OpenSkins));
  BarButton(w, bar, 3, "AchievementsButton", "icon_achievements", "Trophies")
      .Bind(achievements, QUARRY_HANDLER(OpenAchievements, Button));
  BarButton(w, bar, 4, "CodeButton", "icon_code", "Code").Bind(code, QUARRY_HANDLER(OpenCode, Button));
  BarButton(w, bar, 5, "InfoButton", "icon_info", "Info").Bind(info, QUARRY_HANDLER(OpenInfo, ButtonOpen));
}

// Shop and rebuild panels: a tab to the other one and a close button that
// goes through Open so that the flag follows.
void BuildShopAndRebuild(GameLayout& layout, Open& open, OpenShop& toShop, OpenRebuild& toRebuild) {
  World& w = *layout.world;
  Object* shop = layout.shopPanel;
  Object* rebuild = layout.rebuildPanel;
  const Vec2 tabSize{380, 130};
  ui::MakeButton(w, shop, "ShopToRebuild", {-shop->size.x / 2 + 230, shop->size.y / 2 - 90}, tabSize, "Rebuild",
                 "button", ui::kAccent, ui::kSmall)
      .Bind(toRebuild, QUARRY_HANDLER(OpenRebuild, ClickTheButton));
  ui::MakeButton(w, rebuild, "RebuildToShop", {-rebuild->size.x / 2 + 230, rebuild->size.y / 2 - 90}, tabSize, "Shop",
                 "button", ui::kAccent, ui::kSmall)
      .Bind(toShop, QUARRY_HANDLER(OpenShop, ClickTheButton));
  CloseButton(w, shop).Bind(open, QUARRY_HANDLER(Open, OpenShop));
  CloseButton(w, rebuild).Bind(open, QUARRY_HANDLER(Open, OpenRebuild));
}

void BuildSkinsPages(GameLayout& layout, Open& open) {
  World& w = *layout.world;
  Object* page1 = layout.skinsPage1;
  Object* page2 = layout.skinsPage2;
  const Vec2 pageButton{360, 140};
  const float bottom = -page1->size.y / 2 + 110;
  Button& next = ui::MakeButton(w, page1, "SkinsNext", {page1->size.x / 2 - 230, bottom}, pageButton, "Next >");
  auto& nextPage = next.GetObject().AddComponent<NextPageS>();
  nextPage.Page1 = page1;
  nextPage.Page2 = page2;
  next.Bind(nextPage, QUARRY_HANDLER(NextPageS, ClickTheButton));

  Button& back = ui::MakeButton(w, page2, "SkinsBack", {-page2->size.x / 2 + 230, bottom}, pageButton, "< Back");
  auto& backPage = back.GetObject().AddComponent<BackPageS>();
  backPage.Page1 = page1;
  backPage.Page2 = page2;
  back.Bind(backPage, QUARRY_HANDLER(BackPageS, ClickTheButton));

  // Closing goes through Open, as the bar's Skins button does, so that the
  // panel flag clears. Open closes page 1 only, so page 2's close button
  // turns back to page 1 first.
  CloseButton(w, page1).Bind(open, QUARRY_HANDLER(Open, OpenSkins));
  Button& close2 = CloseButton(w, page2);
  close2.Bind(backPage, QUARRY_HANDLER(BackPageS, ClickTheButton));
  close2.Bind(open, QUARRY_HANDLER(Open, OpenSkins));
}

void BuildCodePanel(GameLayout& layout, OpenCode& code) {
  World& w = *layout.world;
  Object* panel = layout.codePanel;
  Object* input = ui::Node(w, panel, "CodeInput", {0, -140}, {900, 150});
  Image& face = input->AddComponent<Image>();
  face.SetSprite("field");
  face.color = ui::kPaper;
  face.blocksPointer = true;
  InputField& field = input->AddComponent<InputField>();
  field.placeholder = "Enter a code";
  field.label = &ui::Label(w, input, "CodeInputText", {0, 0}, {860, 130}, "", ui::kBody, ui::kInk);
  layout.codeInput = &field;

  const float row = -panel->size.y / 2 + 130;
  ui::MakeButton(w, panel, "CodeYes", {-230, row}, {400, 150}, "OK", "button", ui::kGood)
      .Bind(code, QUARRY_HANDLER(OpenCode, YesButton));
  ui::MakeButton(w, panel, "CodeNo", {230, row}, {400, 150}, "Close", "button", ui::kDanger)
      .Bind(code, QUARRY_HANDLER(OpenCode, NoButton));
}

void BuildInfoDialog(GameLayout& layout, OpenInfo& info) {
  World& w = *layout.world;
  Object* dialog = layout.infoDialog;
  const Vec2 size = dialog->size;
  info.Title =
      &ui::Label(w, dialog, "InfoTitle", {0, size.y / 2 - 120}, {size.x - 300, 120}, "", ui::kHeading, ui::kGold)
           .GetObject();
  Text& mid = ui::Label(w, dialog, "InfoMid", {0, 80}, {size.x - 120, 300}, "");
  mid.paragraph = true;
  info.Mid = &mid.GetObject();
  ui::Label(w, dialog, "InfoKeys", {0, -165}, {size.x - 140, 130},
            "Keys: Space or Enter taps the block, S sells, 1 to 6 press the buttons below, Escape goes back.",
            ui::kSmall, ui::kGold)
      .paragraph = true;
  // The row's right half holds the How to play button (settings_area.cpp).
  Button& ok = ui::MakeButton(w, dialog, "InfoOk", {-250, -size.y / 2 + 130}, {440, 150}, "OK", "button", ui::kGood);
  ok.Bind(info, QUARRY_HANDLER(OpenInfo, ButtonAccept));
  info.Ok = w.FindByName("InfoOkText");
  CloseButton(w, dialog).Bind(info, QUARRY_HANDLER(OpenInfo, ButtonClose));
}

// Each upgrade button gets its explanation as a child. The buy buttons end
// their rows on the right, so the explanation covers the row to their left.
void AddUpgradeDetails(GameLayout& layout) {
  World& w = *layout.world;
  const Vec2 size{760, 200};
  for (const GameLayout::Upgrade& upgrade : layout.upgrades) {
    if (!upgrade.button) continue;
    Object* button = &upgrade.button->GetObject();
    const Vec2 at{-(button->size.x / 2 + 20 + size.x / 2), 0};
    Object* details = ui::Node(w, button, button->Name() + "Details", at, size);
    Image& face = details->AddComponent<Image>();
    face.SetSprite("panel");
    face.color = ui::kInk;
    ui::Label(w, details, button->Name() + "DetailsText", {0, 0}, {size.x - 40, size.y - 20}, upgrade.details,
              ui::kSmall)
        .paragraph = true;
    details->SetActive(false);
    auto& hold = button->AddComponent<LongClickButton>();
    hold.HowLongPress = kDetailsAfter;
    hold.Details = details;
  }
}

}  // namespace

void BuildScreensArea(GameLayout& layout) {
  World& w = *layout.world;
  // Always active while the mining screen shows, so that every back-key
  // step runs whichever panel is open.
  Object* navigation = ui::Node(w, layout.canvas, "Navigation", {0, 0}, {0, 0});

  auto& open = navigation->AddComponent<Open>();
  open.ShopMenu = layout.shopPanel;
  open.Rebuild = layout.rebuildPanel;
  open.Page1 = layout.skinsPage1;

  auto& toShop = navigation->AddComponent<OpenShop>();
  auto& toRebuild = navigation->AddComponent<OpenRebuild>();
  for (PanelTab* tab : {static_cast<PanelTab*>(&toShop), static_cast<PanelTab*>(&toRebuild)}) {
    tab->ShopMenu = layout.shopPanel;
    tab->Rebuild = layout.rebuildPanel;
  }

  auto& skins = navigation->AddComponent<SkinsOpen>();
  skins.Page1 = layout.skinsPage1;
  skins.Page2 = layout.skinsPage2;

  auto& achievements = navigation->AddComponent<OpenAchievements>();
  achievements.This = layout.achievementsPanel;
  auto& code = navigation->AddComponent<OpenCode>();
  code.This = layout.codePanel;
  auto& info = navigation->AddComponent<OpenInfo>();
  info.AskButton = layout.infoDialog;

  BuildBottomBar(layout, open, achievements, code, info);
  BuildShopAndRebuild(layout, open, toShop, toRebuild);
  BuildSkinsPages(layout, open);
  CloseButton(w, layout.achievementsPanel).Bind(achievements, QUARRY_HANDLER(OpenAchievements, NoButton));
  BuildCodePanel(layout, code);
  BuildInfoDialog(layout, info);
  AddUpgradeDetails(layout);
}

}  // namespace quarry
