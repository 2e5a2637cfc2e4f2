// The start menu: the title, Play, the link buttons and the double-press quit.
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/navigation.h"

namespace quarry {

void BuildMenuScene(World& w) {
  Object* canvas = ui::Node(w, nullptr, "Canvas", {0, 0}, kCanvasSize);
  canvas->AddComponent<Image>().SetSprite("bg_morning");
  Object* navigation = ui::Node(w, canvas, "Navigation", {0, 0}, {0, 0});
  auto& quit = navigation->AddComponent<MenuQuit>();
  quit.menu = "Game";
  // The window starts closed: the first back press in the menu only opens it.
  quit.timer = 2.0f;

  // Tapping the title starts the game as well.
  Text& title = ui::Label(w, canvas, "Title", {0, 700}, {1300, 200}, "Quarry", ui::kTitle * 1.6f, ui::kGold);
  title.GetObject().AddComponent<Button>().Bind(quit, "loadlevel", &MenuQuit::loadlevel);

  Button& play = ui::MakeButton(w, canvas, "PlayButton", {0, 0}, {700, 220}, "Play", "button", ui::kGood, ui::kHeading);
  auto& load = play.GetObject().AddComponent<LoadScene>();
  load.Index = kGameScene;
  play.Bind(load, "OnClick", &LoadScene::OnClick);

  ui::MakeButton(w, canvas, "WebsiteButton", {-260, -500}, {460, 160}, "Website", "button", ui::kAccent);
  ui::MakeButton(w, canvas, "PrivacyButton", {260, -500}, {460, 160}, "Privacy", "button", ui::kAccent);

  ui::Node(w, canvas, "MusicSlot", {0, 0}, {0, 0});
}

}  // namespace quarry
