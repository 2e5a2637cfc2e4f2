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

void Open::OpenShop() {
  const bool show = !Shown(W(), tags::ShopMenuUI);
  SetActive(ShopMenu, show);
  S().Open.LoadUI = show;
}

void Open::OpenSkins() {
  const bool show = !Shown(W(), tags::Skins);
  SetActive(Page1, show);
  S().Open.LoadUI = show;
}

void Open::OpenRebuild() {
  const bool show = !Shown(W(), tags::RebuildMenuUI);
  SetActive(Rebuild, show);
  S().Open.LoadUI = show;
}

void Open::Tick() {
  if (!W().KeyWentDown(Key::Back)) return;
  if (S().Open.LoadUI) {
    SetActive(ShopMenu, false);
    SetActive(Page1, false);
    SetActive(Rebuild, false);
    S().Open.LoadUI = false;
  } else {
    W().LoadScene(kMenuScene);
  }
}

void OpenShop::Reflect(Reflector& r) {
  r.Field("ShopMenu", ShopMenu);
  r.Field("Rebuild", Rebuild);
}

void OpenShop::ClickTheButton() {
  if (!Shown(W(), tags::ShopMenuUI)) {
    if (Shown(W(), tags::RebuildMenuUI)) SetActive(Rebuild, false);
    SetActive(ShopMenu, true);
  } else {
    SetActive(ShopMenu, false);
  }
}

void OpenShop::Tick() {
  if (W().KeyWentDown(Key::Back)) SetActive(ShopMenu, false);
}

void OpenRebuild::Reflect(Reflector& r) {
  r.Field("ShopMenu", ShopMenu);
  r.Field("Rebuild", Rebuild);
}

void OpenRebuild::ClickTheButton() {
  if (!Shown(W(), tags::RebuildMenuUI)) {
    if (Shown(W(), tags::ShopMenuUI)) SetActive(ShopMenu, false);
    SetActive(Rebuild, true);
  } else {
    SetActive(Rebuild, false);
  }
}

void OpenRebuild::Tick() {
  if (W().KeyWentDown(Key::Back)) SetActive(Rebuild, false);
}

void SkinsOpen::Reflect(Reflector& r) {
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

void SkinsOpen::Tick() {
  if (!W().KeyWentDown(Key::Back)) return;
  SetActive(Page2, false);
  SetActive(Page1, false);
}

void NextPageS::Reflect(Reflector& r) {
  r.Field("Page1", Page1);
  r.Field("Page2", Page2);
}

void NextPageS::ClickTheButton() {
  SetActive(Page1, false);
  SetActive(Page2, true);
}

void BackPageS::Reflect(Reflector& r) {
  r.Field("Page1", Page1);
  r.Field("Page2", Page2);
}

void BackPageS::ClickTheButton() {
  SetActive(Page1, true);
  SetActive(Page2, false);
}

}  // namespace quarry
