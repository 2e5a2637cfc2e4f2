// The extras of the game scene: the music object and its switches, the
// achievements panel, the background by the hour, the special code, the
// line from the pickaxe to the block's place and the rating window.
#include <string>

#include "extras/achievements.h"
#include "extras/audio_script.h"
#include "extras/cosmetics.h"
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {
namespace {

std::string_view IconFor(AchievementCount count) {
  switch (count) {
    case AchievementCount::Trees:
      return "wood_icon";
    case AchievementCount::Bricks:
      return "brick_icon";
    case AchievementCount::Steel:
      return "steel_icon";
    case AchievementCount::Time:
      break;
  }
  return "icon_clock";
}

// A root object, so that it can be kept when the scene goes.
void BuildMusic(World& w) {
  Object* music = w.CreateObject("Music", nullptr, tags::Music);
  AudioSource& source = music->AddComponent<AudioSource>();
  source.clip = "music";
  source.loop = true;
  music->AddComponent<AudioScript>();
}

// Twelve rows, three to a kind: each row is the achievement's button, with
// its caption, picture, progress and check mark.
void BuildAchievementsPanel(GameLayout& layout, Object* extras) {
  World& w = *layout.world;
  Object* panel = layout.achievementsPanel;
  auto& achievements = extras->AddComponent<Achievements>();
  auto& progress = extras->AddComponent<AchievementProgress>();
  constexpr float kTop = 740, kRowStep = 136, kKindGap = 24;
  const Vec2 rowSize{1200, 124};
  const auto& rows = AchievementRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const AchievementRow& row = rows[i];
    const std::string name(row.button);
    const float y = kTop - kRowStep * static_cast<float>(i) - kKindGap * static_cast<float>(i / 3);
    Button& button = ui::MakeButton(w, panel, name, {0, y}, rowSize, "", "button", ui::kButton);
    button.interactable = false;
    button.caption = std::string(row.caption);
    Object* o = &button.GetObject();
    ui::Label(w, o, name + "Text", {-110, 0}, {700, 100}, row.caption, 50, ui::kPaper, Align::Left);
    ui::Picture(w, o, name + "Icon", {-530, 0}, {96, 96}, IconFor(row.count));
    Text& count = ui::Label(w, o, name + "Progress", {335, 0}, {290, 100}, "", 46, ui::kGold, Align::Right);
    Image& mark = ui::Picture(w, o, row.mark, {545, 0}, {96, 96}, "check_mark");
    mark.GetObject().SetActive(false);
    achievements.buttons[i] = o;
    achievements.marks[i] = &mark.GetObject();
    progress.labels[i] = &count.GetObject();
  }
}

// The code's answer shows in the field; a locked chest above it opens to
// the hidden picture once the code is accepted.
void BuildCodeExtras(GameLayout& layout) {
  World& w = *layout.world;
  Object* panel = layout.codePanel;
  SpecialCode& code = panel->AddComponent<SpecialCode>();
  if (InputField* field = layout.codeInput) {
    code.mainInputField = &field->GetObject();
    // Bound to the end of editing (Enter, or leaving the field for the OK
    // button), so OnChanged runs once per code and its answer stays in the
    // field rather than being tested again as a change.
    field->OnEndEdit(
        [code = Ref<SpecialCode>(&code)](const std::string&) {
          if (SpecialCode* c = code.Get()) c->OnChanged();
        },
        "SpecialCode.OnChanged");
  }
  Image& chest = ui::Picture(w, panel, "CodeSkin", {0, 250}, {320, 320}, "chest_locked");
  chest.GetObject().AddComponent<CodeSkin>().CodeSkinIMG = "code_skin";
  ui::Label(w, panel, "CodeHint", {0, 20}, {1040, 110}, "Know the secret code? Type it and press OK.", ui::kSmall,
            ui::kPaper)
      .paragraph = true;
}

void BuildRateWindow(GameLayout& layout, Object* extras) {
  World& w = *layout.world;
  Object* window = layout.rateWindow;
  RateApp& rate = extras->AddComponent<RateApp>();
  rate.window = window;
  ui::Label(w, window, "RateText", {0, 90}, {940, 340},
            "Enjoying Quarry? A rating in the store helps other players find the game.", ui::kBody, ui::kPaper)
      .paragraph = true;
  const float row = -window->size.y / 2 + 130;
  ui::MakeButton(w, window, "RateLater", {-250, row}, {420, 160}, "Not now", "button", ui::kButton)
      .Bind(rate, QUARRY_HANDLER(RateApp, Exit));
  ui::MakeButton(w, window, "RateNow", {250, row}, {420, 160}, "Rate", "button", ui::kGood)
      .Bind(rate, QUARRY_HANDLER(RateApp, Sure));
}

// A rope from the pickaxe to the place where blocks stand, under both.
void BuildLine(GameLayout& layout) {
  World& w = *layout.world;
  Lines& lines = ui::Node(w, layout.mining, "PickaxeLine", {0, 0}, {0, 0})->AddComponent<Lines>();
  lines.gameObject1 = layout.pickaxe;
  lines.gameObject2 = layout.respawn;
  lines.Default = "rope";
}

}  // namespace

AudioScriptButton& BuildAudioSwitches(World& w, Object* parent, Vec2 musicAt, Vec2 soundAt) {
  AudioScriptButton& switches = ui::Node(w, parent, "AudioSwitches", {0, 0}, {0, 0})->AddComponent<AudioScriptButton>();
  switches.on = "switch_on";
  switches.off = "switch_off";
  const struct {
    const char* name;
    const char* glyph;
    const char* caption;
    Vec2 at;
    ObjectRef* field;
    const char* handlerName;
    void (AudioScriptButton::*handler)();
  } buttons[] = {
      {"MusicButton", "glyph_music", "Music", musicAt, &switches.MusicButton,
       QUARRY_HANDLER(AudioScriptButton, MusicButtonClick)},
      {"SoundButton", "glyph_sound", "Sound", soundAt, &switches.SoundButton,
       QUARRY_HANDLER(AudioScriptButton, SoundButtonClick)},
  };
  for (const auto& b : buttons) {
    Button& button = ui::MakeButton(w, parent, b.name, b.at, kSwitchSize, "", switches.on, Color{1, 1, 1, 1});
    button.caption = b.caption;
    ui::Picture(w, &button.GetObject(), std::string(b.name) + "Icon", {0, 0},
                {kSwitchSize.x * 0.62f, kSwitchSize.y * 0.62f}, b.glyph);
    button.Bind(switches, b.handlerName, b.handler);
    b.field->Reset(&button.GetObject());
  }
  return switches;
}

void BuildExtrasArea(GameLayout& layout) {
  World& w = *layout.world;
  BuildMusic(w);

  // Always active while the mining screen shows, so that play time, the
  // marks and the rating window's clock run with every panel closed.
  Object* extras = ui::Node(w, layout.canvas, "Extras", {0, 0}, {0, 0});
  extras->AddComponent<AchievementsCounter>();

  auto& background = layout.background->AddComponent<BackgroundTime>();
  background.DayBackground = "bg_day";
  background.NightBackground = "bg_night";
  background.MorningBackground = "bg_morning";

  layout.audioSwitches = &BuildAudioSwitches(w, layout.topBar, kTopBarMusicSwitch, kTopBarSoundSwitch);
  BuildAchievementsPanel(layout, extras);
  BuildCodeExtras(layout);
  BuildLine(layout);
  BuildRateWindow(layout, extras);
}

}  // namespace quarry
