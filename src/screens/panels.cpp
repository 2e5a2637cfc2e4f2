// Showing and hiding the shop, rebuild and skins panels, by button and by
// the back key.
#include "screens/panels.h"

namespace quarry {
namespace {

// A panel counts as shown when a lookup by its tag finds an active object.
bool Shown(const World& w, std::string_view tag) { return w.FindWithTag(tag) != nullptr; }

}  // namespace

void Open::Reflect(Reflector& r) {
  r.Field("ShopMenu", ShopMenu);
  r.Field("Rebuild", Rebuild);
  r.Field("Page1", Page1);
}

// The tag decides between showing and hiding, while the reference is what gets switched, so both
// must name the same panel. The state is read before SetActive changes it.
void Open::Toggle(const ObjectRef& panel, std::string_view tag) {
  const bool show = !Shown(W(), tag);
  SetActive(panel, show);
  S().Open.LoadUI = show;
}

void Open::OpenShop() { Toggle(ShopMenu, tags::ShopMenuUI); }
void Open::OpenSkins() { Toggle(Page1, tags::Skins); }
void Open::OpenRebuild() { Toggle(Rebuild, tags::RebuildMenuUI); }

void Open::Tick() {
  if (!W().KeyWentDown(Key::Back)) return;
  // The flag, not a look at the panels, picks the branch: one press closes what is open, and only
  // a further press with the flag clear loads the menu scene.
  if (S().Open.LoadUI) {
    SetActive(ShopMenu, false);
    SetActive(Page1, false);
    SetActive(Rebuild, false);
    S().Open.LoadUI = false;
  } else {
    W().LoadScene(kMenuScene);
  }
}

void PanelTab::Reflect(Reflector& r) {
  r.Field("ShopMenu", ShopMenu);
  r.Field("Rebuild", Rebuild);
}

// The member pointers let one body serve both tabs. With the rebuild panel shown, a click on
// OpenShop hides it and shows the shop; a second click hides the shop.
void PanelTab::ClickTheButton() {
  if (!Shown(W(), own_.tag)) {
    if (Shown(W(), other_.tag)) SetActive(this->*other_.panel, false);
    SetActive(this->*own_.panel, true);
  } else {
    SetActive(this->*own_.panel, false);
  }
}

void PanelTab::Tick() {
  if (W().KeyWentDown(Key::Back)) SetActive(this->*own_.panel, false);
}

void SkinsPages::Reflect(Reflector& r) {
  r.Field("Page1", Page1);
  r.Field("Page2", Page2);
}

void SkinsOpen::ClickTheButton() {
  if (!Shown(W(), tags::Skins)) {
    SetActive(Page1, true);
  } else {
    SetActive(Page2, false);
    SetActive(Page1, false);
  }
}

// Open::Tick hides page 1 on the back key but holds no reference to page 2, so hiding that one
// falls to this component.
void SkinsOpen::Tick() {
  if (!W().KeyWentDown(Key::Back)) return;
  SetActive(Page2, false);
  SetActive(Page1, false);
}

// Turning a page leaves Open.LoadUI as it was, so if the skins were opened with the flag set, the
// next back press still closes them and stays in the scene.
void NextPageS::ClickTheButton() {
  SetActive(Page1, false);
  SetActive(Page2, true);
}

void BackPageS::ClickTheButton() {
  SetActive(Page1, true);
  SetActive(Page2, false);
}

}  // namespace quarry
