// The panels of the mining screen and the components that show and hide
// them: the flag-keeping toggles of Open, the tab toggles, the skins pages.
#pragma once

#include "state/game_script.h"

namespace quarry {

// The bottom bar's toggles. They keep Open.LoadUI in step with what is
// shown; the back key closes every panel while the flag is set and leaves
// for the start menu while it is clear.
class Open : public GameScript {
  QUARRY_COMPONENT(Open)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void OpenShop();
  void OpenSkins();
  void OpenRebuild();

  ObjectRef ShopMenu;
  ObjectRef Rebuild;
  ObjectRef Page1;
};

// Shop tab: opens the shop in place of the rebuild panel; the flag stays.
class OpenShop : public GameScript {
  QUARRY_COMPONENT(OpenShop)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef ShopMenu;
  ObjectRef Rebuild;
};

// Rebuild tab: opens the rebuild panel in place of the shop; the flag stays.
class OpenRebuild : public GameScript {
  QUARRY_COMPONENT(OpenRebuild)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef ShopMenu;
  ObjectRef Rebuild;
};

// Opens page 1 of the skins panel or closes both pages; the flag stays.
class SkinsOpen : public GameScript {
  QUARRY_COMPONENT(SkinsOpen)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef Page1;
  ObjectRef Page2;
};

class NextPageS : public GameScript {
  QUARRY_COMPONENT(NextPageS)
 public:
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef Page1;
  ObjectRef Page2;
};

class BackPageS : public GameScript {
  QUARRY_COMPONENT(BackPageS)
 public:
  void Reflect(Reflector& r) override;

  void ClickTheButton();

  ObjectRef Page1;
  ObjectRef Page2;
};

}  // namespace quarry
