// The start menu: the title, Play, the link buttons, the music and sound
// switches and the double-press quit.
#include "extras/addresses.h"
#include "extras/audio_script.h"
#include "extras/cosmetics.h"
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/navigation.h"

namespace quarry {

void BuildMenuScene(World& w) {
  Object* canvas = ui::Node(w, nullptr, "Canvas", {0, 0}, kCanvasSize);
  canvas->AddComponent<Image>().SetSprite("bg_morning");
  // On a taller screen the menu spreads out over the canvas's height, its
  // background reaching every edge of the screen.
  canvas->anchor = Anchor::Stretch;
  canvas->coversScreen = true;
  Object* navigation = ui::Node(w, canvas, "Navigation", {0, 0}, {0, 0});
  auto& quit = navigation->AddComponent<MenuQuit>();
  quit.menu = "Game";
  // The window starts closed: the first back press in the menu only opens it.
  quit.timer = 2.0f;

  // Tapping the title starts the game as well.
  Text& title = ui::Label(w, canvas, "Title", {0, 700}, {1300, 200}, "Quarry", ui::kTitle * 1.6f, ui::kGold);
  title.GetObject().AddComponent<Button>().Bind(quit, QUARRY_HANDLER(MenuQuit, loadlevel));

  Button& play = ui::MakeButton(w, canvas, "PlayButton", {0, 0}, {700, 220}, "Play", "button", ui::kGood, ui::kHeading);
  auto& load = play.GetObject().AddComponent<LoadScene>();
  load.Index = kGameScene;
  play.Bind(load, QUARRY_HANDLER(LoadScene, OnClick));

  // One OpenURL for both links, each button bound with its own address.
  auto& links = ui::Node(w, canvas, "Links", {0, 0}, {0, 0})->AddComponent<OpenURL>();
  const struct {
    const char* name;
    const char* caption;
    float x;
    std::string_view address;
  } buttons[] = {{"WebsiteButton", "Website", -260, WebsiteAddress()},
                 {"PrivacyButton", "Privacy", 260, PrivacyAddress()}};
  for (const auto& b : buttons) {
    Button& button = ui::MakeButton(w, canvas, b.name, {b.x, -500}, {460, 160}, b.caption, "button", ui::kAccent);
    button.Bind(links, "ClickTheButton", [&links, url = b.address] { links.ClickTheButton(url); });
  }

  // The switches are the same two as on the mining screen; the store keeps
  // what is flipped here.
  AudioScriptButton& switches = BuildAudioSwitches(w, canvas, kMenuMusicSwitch, kMenuSoundSwitch);
  for (const ObjectRef* button : {&switches.MusicButton, &switches.SoundButton})
    if (Object* o = button->Get()) o->anchor = Anchor::Top;
  navigation->AddComponent<AudioSwitchStore>();
  BuildSavesPanel(w, canvas);
  BuildNoticeBanner(w, canvas, {0, 1080});
}

}  // namespace quarry
