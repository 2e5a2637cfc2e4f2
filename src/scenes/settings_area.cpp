// Ours, beside the game's: the gear on the top bar and the settings panel it
// opens, the How to play page (from the panel and from the information
// dialog), and the pulse on a level-up.
#include <algorithm>
#include <cmath>
#include <string>

#include "extras/audio_script.h"
#include "format/notation.h"
#include "scenes/layout.h"
#include "scenes/ui.h"
#include "screens/reset_game.h"
#include "settings/how_to_play.h"
#include "settings/level_pulse.h"
#include "settings/settings_panel.h"

namespace quarry {
namespace {

// Panel coordinates: each row's caption on the left, its buttons in the
// right half, from x 0 to kRight.
constexpr float kRight = 630;
constexpr float kFirstRow = 720, kRowStep = 150;
constexpr float kCaption = 50;
constexpr float kGap = 12;

float RowY(int row) { return kFirstRow - kRowStep * static_cast<float>(row); }

void Caption(World& w, Object* panel, std::string_view name, int row, std::string_view text) {
  ui::Label(w, panel, std::string(name) + "Caption", {-335, RowY(row)}, {590, 110}, text, kCaption, ui::kPaper,
            Align::Left);
}

template <class Handler>
Button& Bound(Button& button, SettingsPanel& panel, std::string_view handler, Handler method) {
  button.Bind(panel, handler, method);
  return button;
}

// `count` buttons side by side across the right half of a row; the i-th.
Button& ChoiceButton(World& w, Object* panel, std::string_view name, int row, int i, int count,
                     std::string_view caption) {
  const float width = (kRight - kGap * static_cast<float>(count - 1)) / static_cast<float>(count);
  const float x = width / 2 + (width + kGap) * static_cast<float>(i);
  return ui::MakeButton(w, panel, name, {x, RowY(row)}, {width, 120}, caption, "button", ui::kButton, ui::kSmall);
}

Button& SwitchButton(World& w, Object* panel, std::string_view name, int row) {
  return ui::MakeButton(w, panel, name, {kRight - 100, RowY(row)}, {200, 120}, "Off", "button", ui::kButton,
                        ui::kSmall);
}

// A row of a volume: the game's switch, then less, the level and more.
struct VolumeRow {
  std::string_view name;
  std::string_view caption;
  std::string_view glyph;
  std::string_view flipName;
  void (AudioScriptButton::*flip)();
  std::string_view downName;
  void (SettingsPanel::*down)();
  std::string_view upName;
  void (SettingsPanel::*up)();
  ObjectRef SettingsPanel::*switchField;
  ObjectRef SettingsPanel::*barField;
  ObjectRef SettingsPanel::*levelField;
};

void BuildVolume(World& w, Object* panel, SettingsPanel& settings, AudioScriptButton* switches, const VolumeRow& v,
                 int row) {
  const std::string name(v.name);
  const float y = RowY(row);
  Caption(w, panel, name, row, v.caption);
  Button& flip = ui::MakeButton(w, panel, name + "Switch", {55, y}, kSwitchSize, "", "switch_on", Color{1, 1, 1, 1});
  flip.caption = std::string(v.caption);
  ui::Picture(w, &flip.GetObject(), name + "SwitchIcon", {0, 0}, {kSwitchSize.x * 0.62f, kSwitchSize.y * 0.62f},
              v.glyph);
  if (switches) flip.Bind(*switches, v.flipName, v.flip);
  (settings.*v.switchField).Reset(&flip.GetObject());
  Bound(ui::MakeButton(w, panel, name + "Down", {175, y}, {100, 110}, "-", "button", ui::kButton, ui::kHeading),
        settings, v.downName, v.down);
  Meter& bar = ui::Node(w, panel, name + "Bar", {375, y - 28}, {250, 30})->AddComponent<Meter>();
  bar.fill = ui::kGold;
  bar.track = Color{0.05f, 0.04f, 0.04f, 0.75f};
  (settings.*v.barField).Reset(&bar.GetObject());
  Text& level = ui::Label(w, panel, name + "Level", {375, y + 22}, {250, 60}, "100 %", ui::kSmall, ui::kPaper);
  (settings.*v.levelField).Reset(&level.GetObject());
  Bound(ui::MakeButton(w, panel, name + "Up", {kRight - 50, y}, {100, 110}, "+", "button", ui::kButton, ui::kHeading),
        settings, v.upName, v.up);
}

Button& CloseButton(World& w, Object* panel) {
  const Vec2 at{panel->size.x / 2 - 100, panel->size.y / 2 - 90};
  return ui::MakeButton(w, panel, panel->Name() + "Close", at, {140, 130}, "X", "button", ui::kDanger, ui::kHeading);
}

// One row a section: its heading on the left, its words beside it, both in
// the middle of the row. A row is as tall as its words need at about 39
// characters a line; what is left of the page is shared out between them.
void BuildHelpPage(World& w, Object* page) {
  constexpr float kLine = 52, kCharsPerLine = 39;
  constexpr float kLeft = -590, kHeadingWidth = 290, kTextLeft = -270, kTextWidth = 860;
  const auto sections = HowToPlaySections();
  auto rowHeight = [&](const HelpSection& s) {
    return kLine * std::max(2.0f, std::ceil(static_cast<float>(s.text.size()) / kCharsPerLine));
  };
  float need = 0;
  for (const HelpSection& s : sections) need += rowHeight(s);
  const float top = page->size.y / 2 - 190, bottom = -page->size.y / 2 + 50;
  const float gap = std::max(0.0f, (top - bottom - need) / static_cast<float>(sections.size()));
  float y = top - gap / 2;
  int i = 0;
  for (const HelpSection& s : sections) {
    const std::string id = "HowToPlay" + std::to_string(i++);
    const float height = rowHeight(s), middle = y - height / 2;
    Text& heading = ui::Label(w, page, id + "Heading", {kLeft + kHeadingWidth / 2, middle}, {kHeadingWidth, height},
                              s.heading, ui::kSmall, ui::kGold, Align::Left);
    heading.bold = true;
    heading.paragraph = true;
    ui::Label(w, page, id + "Text", {kTextLeft + kTextWidth / 2, middle}, {kTextWidth, height}, s.text, 42, ui::kPaper,
              Align::Left)
        .paragraph = true;
    y -= height + gap;
  }
}

}  // namespace

void BuildSettingsArea(GameLayout& layout) {
  World& w = *layout.world;

  // The panel, named so that scripts press Settings.Toggle.
  Object* panel = ui::Panel(w, layout.overlay, "Settings", {0, -40}, {1320, 1960}, "Settings");
  layout.settingsPanel = panel;
  SettingsPanel& settings = panel->AddComponent<SettingsPanel>();
  settings.face = ui::kButton;
  settings.chosenFace = ui::kGold;
  settings.onFace = ui::kGood;
  settings.ink = ui::kInk;
  settings.paper = ui::kPaper;
  settings.switchOn = "switch_on";
  settings.switchOff = "switch_off";

  // The gear takes the top bar's corner, where the reset button was.
  Button& gear =
      ui::MakeButton(w, layout.topBar, "SettingsButton", {650, -60}, {120, 120}, "", "icon_gear", Color{1, 1, 1, 1});
  gear.caption = "Settings";
  Bound(gear, settings, QUARRY_HANDLER(SettingsPanel, Toggle));
  Bound(CloseButton(w, panel), settings, QUARRY_HANDLER(SettingsPanel, Close));

  // How numbers read, each choice showing the same money as it would read.
  Caption(w, panel, "Notation", 0, "Numbers");
  const float sample = 12345678.0f;
  const NumberText samples[] = {FormatLargeNumber(sample, SuffixStyle::Money).text,
                                FormatNotation(sample, Notation::Scientific),
                                FormatNotation(sample, Notation::Engineering)};
  const struct {
    const char* handlerName;
    void (SettingsPanel::*handler)();
  } notations[] = {{QUARRY_HANDLER(SettingsPanel, NotationGame)},
                   {QUARRY_HANDLER(SettingsPanel, NotationScientific)},
                   {QUARRY_HANDLER(SettingsPanel, NotationEngineering)}};
  for (int i = 0; i < 3; ++i) {
    Button& b = Bound(ChoiceButton(w, panel, notations[i].handlerName, 0, i, 3, samples[i].View()), settings,
                      notations[i].handlerName, notations[i].handler);
    settings.notations[static_cast<size_t>(i)].Reset(&b.GetObject());
  }

  Caption(w, panel, "Away", 1, "Progress while away");
  settings.away.Reset(
      &Bound(SwitchButton(w, panel, "AwaySwitch", 1), settings, QUARRY_HANDLER(SettingsPanel, Away)).GetObject());
  Caption(w, panel, "AwayCap", 2, "Away for at most");
  const struct {
    const char* caption;
    const char* handlerName;
    void (SettingsPanel::*handler)();
  } caps[] = {{"1 h", QUARRY_HANDLER(SettingsPanel, AwayCap1h)},
              {"8 h", QUARRY_HANDLER(SettingsPanel, AwayCap8h)},
              {"24 h", QUARRY_HANDLER(SettingsPanel, AwayCap24h)},
              {"3 days", QUARRY_HANDLER(SettingsPanel, AwayCap3d)}};
  for (int i = 0; i < 4; ++i) {
    Button& b = Bound(ChoiceButton(w, panel, caps[i].handlerName, 2, i, 4, caps[i].caption), settings,
                      caps[i].handlerName, caps[i].handler);
    settings.awayCaps[static_cast<size_t>(i)].Reset(&b.GetObject());
  }

  Caption(w, panel, "RatePrompt", 3, "Ask me to rate the game");
  settings.ratePrompt.Reset(
      &Bound(SwitchButton(w, panel, "RatePromptSwitch", 3), settings, QUARRY_HANDLER(SettingsPanel, RatePrompt))
           .GetObject());
  Caption(w, panel, "ReduceMotion", 4, "Reduce motion");
  settings.reduceMotion.Reset(
      &Bound(SwitchButton(w, panel, "ReduceMotionSwitch", 4), settings, QUARRY_HANDLER(SettingsPanel, ReduceMotion))
           .GetObject());
  Caption(w, panel, "Vibration", 5, w.Vibration().Available() ? "Vibration" : "Vibration (on phones)");
  settings.vibration.Reset(
      &Bound(SwitchButton(w, panel, "VibrationSwitch", 5), settings, QUARRY_HANDLER(SettingsPanel, Vibration))
           .GetObject());

  const VolumeRow volumes[] = {
      {"Music", "Music", "glyph_music", QUARRY_HANDLER(AudioScriptButton, MusicButtonClick),
       QUARRY_HANDLER(SettingsPanel, MusicDown), QUARRY_HANDLER(SettingsPanel, MusicUp), &SettingsPanel::musicSwitch,
       &SettingsPanel::musicBar, &SettingsPanel::musicLevel},
      {"Sound", "Sound", "glyph_sound", QUARRY_HANDLER(AudioScriptButton, SoundButtonClick),
       QUARRY_HANDLER(SettingsPanel, SoundDown), QUARRY_HANDLER(SettingsPanel, SoundUp), &SettingsPanel::soundSwitch,
       &SettingsPanel::soundBar, &SettingsPanel::soundLevel},
  };
  BuildVolume(w, panel, settings, layout.audioSwitches, volumes[0], 6);
  BuildVolume(w, panel, settings, layout.audioSwitches, volumes[1], 7);

  // The page of the help, over the panel or the information dialog.
  Object* page = ui::Panel(w, layout.overlay, "HowToPlayPage", {0, -40}, {1320, 1960}, "How to play");
  HowToPlay& help = page->AddComponent<HowToPlay>();
  CloseButton(w, page).Bind(help, QUARRY_HANDLER(HowToPlay, Close));
  BuildHelpPage(w, page);

  const float buttons = RowY(8) - 40;
  ui::MakeButton(w, panel, "SettingsHowToPlay", {-320, buttons}, {580, 150}, "How to play", "button", ui::kAccent)
      .Bind(help, QUARRY_HANDLER(HowToPlay, Open));
  // The full reset, away from the sound switches; the dialog and its rule are the game's.
  if (ResetGame* reset = layout.topBar->GetComponent<ResetGame>())
    ui::MakeButton(w, panel, "ResetButton", {320, buttons}, {580, 150}, "Reset game", "button", ui::kDanger)
        .Bind(*reset, QUARRY_HANDLER(ResetGame, Button));
  // Below: the Saves button (saves_area.cpp, at y -700) and the statistics
  // beside it, in the same row.
  AddStatisticsButton(layout, panel, {320, buttons - 180}, {580, 150}, ui::kBody);

  const Object* info = layout.infoDialog;
  ui::MakeButton(w, layout.infoDialog, "InfoHowToPlay", {250, -info->size.y / 2 + 130}, {440, 150}, "How to play",
                 "button", ui::kAccent)
      .Bind(help, QUARRY_HANDLER(HowToPlay, Open));

  ui::Node(w, layout.canvas, "LevelPulse", {0, 0}, {0, 0})->AddComponent<LevelPulse>();
}

}  // namespace quarry
