// Scene buttons and quitting from the start menu.
#include "screens/navigation.h"

namespace quarry {

void LoadScene::Reflect(Reflector& r) { r.Field("Index", Index); }

void LoadScene::OnClick() { Load(W(), Index); }

void LoadScene::Load(World& world, int32_t number) { world.LoadScene(number); }

void MenuQuit::Reflect(Reflector& r) {
  r.Field("menu", menu);
  r.Field("timer", timer);
}

void MenuQuit::loadlevel() { W().LoadScene(menu); }

void MenuQuit::Tick() {
  timer += DeltaTime();
  if (!W().KeyWentDown(Key::Back)) return;
  // A press that closes a panel returns before the timer is touched, so it neither quits nor opens
  // the window.
  if (S().Open.LoadUI) {
    S().Open.LoadUI = false;
    return;
  }
  // The menu starts timer at 2, so a first press only resets it to 0. A second press 1.5 seconds
  // later quits; one after 2.5 seconds starts the window again.
  if (timer < 2.0f) {
    W().Quit();
    W().GetLog().Info("Quit");
  } else {
    timer = 0;
  }
}

}  // namespace quarry
