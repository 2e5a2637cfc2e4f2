// The panels of the mining screen and the components that show and hide
// them: the flag-keeping toggles of Open, the tab toggles, the skins pages.
#pragma once

#include <string_view>

#include "state/game_script.h"

namespace quarry {

// The bottom bar's toggles. They keep Open.LoadUI (a panel is open) in step
// with what is shown; the back key closes every panel while the flag is set
// and leaves for the start menu while it is clear.
class Open : public GameScript {
  QUARRY_COMPONENT(Open)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  // The game's names: the handlers share theirs with the tab classes OpenShop and OpenRebuild below.
  void OpenShop();
  void OpenSkins();
  void OpenRebuild();

  ObjectRef ShopMenu;  // the shop panel, tagged "ShopMenuUI"
  ObjectRef Rebuild;   // the rebuild panel, tagged "RebuildMenuUI"
  ObjectRef Page1;     // page 1 of the skins panel, tagged "Skins"

 private:
  // Shows the panel when no active object carries its tag, else hides it;
  // the flag follows.
  void Toggle(const ObjectRef& panel, std::string_view tag);
};

// A tab between the shop and the rebuild panel: opens its own panel in place
// of the other one, or closes its own; the flag stays. The back key closes
// its own panel once a press.
class PanelTab : public GameScript {
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef ShopMenu;  // the shop panel, tagged "ShopMenuUI"
  ObjectRef Rebuild;   // the rebuild panel, tagged "RebuildMenuUI"

 protected:
  // One of the two panels: its field and its tag.
  struct Side {
    ObjectRef PanelTab::*panel;
    std::string_view tag;
  };
  PanelTab(Side own, Side other) : own_(own), other_(other) {}

 private:
  Side own_;
  Side other_;
};

// Shop tab: opens the shop in place of the rebuild panel.
class OpenShop : public PanelTab {
  QUARRY_COMPONENT(OpenShop)
 public:
  OpenShop() : PanelTab({&PanelTab::ShopMenu, tags::ShopMenuUI}, {&PanelTab::Rebuild, tags::RebuildMenuUI}) {}
};

// Rebuild tab: opens the rebuild panel in place of the shop.
class OpenRebuild : public PanelTab {
  QUARRY_COMPONENT(OpenRebuild)
 public:
  OpenRebuild() : PanelTab({&PanelTab::Rebuild, tags::RebuildMenuUI}, {&PanelTab::ShopMenu, tags::ShopMenuUI}) {}
};

// The two pages of the skins panel, for the components that turn them.
class SkinsPages : public GameScript {
 public:
  void Reflect(Reflector& r) override;

  ObjectRef Page1;  // page 1 of the skins panel, tagged "Skins"
  ObjectRef Page2;  // page 2 of the skins panel
};

// Opens page 1 of the skins panel or closes both pages; the flag stays.
class SkinsOpen : public SkinsPages {
  QUARRY_COMPONENT(SkinsOpen)
 public:
  void Tick() override;
  void ClickTheButton();
};

// Turns from page 1 to page 2.
class NextPageS : public SkinsPages {
  QUARRY_COMPONENT(NextPageS)
 public:
  void ClickTheButton();
};

// Turns from page 2 back to page 1.
class BackPageS : public SkinsPages {
  QUARRY_COMPONENT(BackPageS)
 public:
  void ClickTheButton();
};

}  // namespace quarry
