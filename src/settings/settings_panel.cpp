// The settings panel's buttons and looks.
#include "settings/settings_panel.h"

#include <cstring>

namespace quarry {
namespace {

Text* CaptionOf(const ObjectRef& button) {
  if (Object* o = button.Get())
    for (Object* child : o->Children())
      if (Text* t = child->GetComponent<Text>()) return t;
  return nullptr;
}

void Face(const ObjectRef& button, Color face, Color caption) {
  if (Object* o = button.Get())
    if (Image* image = o->GetComponent<Image>()) image->color = face;
  if (Text* t = CaptionOf(button)) t->SetColor(caption);
}

int32_t StepDown(int32_t v) { return v <= 0 ? 0 : (v - 1) / SettingsPanel::kVolumeStep * SettingsPanel::kVolumeStep; }
int32_t StepUp(int32_t v) {
  const int32_t up =
      (v < 0 ? 0 : v) / SettingsPanel::kVolumeStep * SettingsPanel::kVolumeStep + SettingsPanel::kVolumeStep;
  return up > 100 ? 100 : up;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void SettingsPanel::Reflect(Reflector& r) {
  r.Field("away", away);
  r.Field("ratePrompt", ratePrompt);
  r.Field("reduceMotion", reduceMotion);
  r.Field("vibration", vibration);
  r.Field("notationGame", notations[0]);
  r.Field("notationScientific", notations[1]);
  r.Field("notationEngineering", notations[2]);
  r.Field("awayCap1h", awayCaps[0]);
  r.Field("awayCap8h", awayCaps[1]);
  r.Field("awayCap24h", awayCaps[2]);
  r.Field("awayCap3d", awayCaps[3]);
  r.Field("musicSwitch", musicSwitch);
  r.Field("soundSwitch", soundSwitch);
  r.Field("musicBar", musicBar);
  r.Field("soundBar", soundBar);
  r.Field("musicLevel", musicLevel);
  r.Field("soundLevel", soundLevel);
}

void SettingsPanel::Toggle() {
  Object& panel = GetObject();
  if (panel.ActiveSelf()) {
    Close();
    return;
  }
  panel.SetActive(true);
  S().Open.LoadUI = true;
  shown_ = false;
  Show();
}

void SettingsPanel::Close() {
  GetObject().SetActive(false);
  S().Open.LoadUI = false;
}

void SettingsPanel::Tick() {
  // The back key closes every panel; the navigation's own step clears the
  // flag in the same press.
  if (W().KeyWentDown(Key::Back)) {
    GetObject().SetActive(false);
    return;
  }
  // A dialog opened over the panel (the reset's) clears the flag as it
  // closes; the panel still shows.
  S().Open.LoadUI = true;
  Show();
}

void SettingsPanel::Show() {
  const GameState& s = S();
  const Settings& now = s.settings;
  const float music = s.AudioScriptButton.Music, sound = s.AudioScriptButton.Sound;
  if (shown_ && now == shownSettings_ && SameBits(music, shownMusic_) && SameBits(sound, shownSound_)) return;
  shown_ = true;
  shownSettings_ = now;
  shownMusic_ = music;
  shownSound_ = sound;

  const struct {
    const ObjectRef& button;
    bool on;
  } switches[] = {
      {away, now.away}, {ratePrompt, now.ratePrompt}, {reduceMotion, now.reduceMotion}, {vibration, now.vibration}};
  for (const auto& sw : switches) {
    Face(sw.button, sw.on ? onFace : face, paper);
    if (Text* t = CaptionOf(sw.button)) t->SetText(sw.on ? "On" : "Off");
  }
  if (Object* o = vibration.Get())
    if (Button* b = o->GetComponent<Button>()) b->interactable = W().Vibration().Available();

  for (size_t i = 0; i < notations.size(); ++i) {
    const bool chosen = static_cast<size_t>(now.notation) == i;
    Face(notations[i], chosen ? chosenFace : face, chosen ? ink : paper);
  }
  for (size_t i = 0; i < awayCaps.size(); ++i) {
    const bool chosen = now.awayCap == kAwayCaps[i];
    Face(awayCaps[i], chosen ? chosenFace : face, chosen ? ink : paper);
  }

  const struct {
    const ObjectRef& sw;
    const ObjectRef& bar;
    const ObjectRef& level;
    int32_t volume;
    float value;
  } volumes[] = {{musicSwitch, musicBar, musicLevel, now.musicVolume, music},
                 {soundSwitch, soundBar, soundLevel, now.soundVolume, sound}};
  for (const auto& v : volumes) {
    // The switch's face as the top bar shows it (only 1 is on); silent only at 0, as the game plays it.
    if (Object* o = v.sw.Get())
      if (Image* image = o->GetComponent<Image>()) image->SetSprite(v.value == 1.0f ? switchOn : switchOff);
    if (Object* o = v.bar.Get())
      if (Meter* meter = o->GetComponent<Meter>()) meter->fraction = static_cast<float>(v.volume) / 100.0f;
    std::string text = std::to_string(v.volume) + " %";
    if (v.value == 0.0f) text += " (off)";
    SetLabel(v.level, text);
  }
}

void SettingsPanel::NotationGame() { S().settings.notation = Notation::Game; }
void SettingsPanel::NotationScientific() { S().settings.notation = Notation::Scientific; }
void SettingsPanel::NotationEngineering() { S().settings.notation = Notation::Engineering; }
void SettingsPanel::Away() { S().settings.away = !S().settings.away; }
void SettingsPanel::AwayCap1h() { S().settings.awayCap = kAwayCaps[0]; }
void SettingsPanel::AwayCap8h() { S().settings.awayCap = kAwayCaps[1]; }
void SettingsPanel::AwayCap24h() { S().settings.awayCap = kAwayCaps[2]; }
void SettingsPanel::AwayCap3d() { S().settings.awayCap = kAwayCaps[3]; }
void SettingsPanel::RatePrompt() { S().settings.ratePrompt = !S().settings.ratePrompt; }
void SettingsPanel::ReduceMotion() { S().settings.reduceMotion = !S().settings.reduceMotion; }
void SettingsPanel::Vibration() {
  if (W().Vibration().Available()) S().settings.vibration = !S().settings.vibration;
}
void SettingsPanel::MusicDown() { S().settings.musicVolume = StepDown(S().settings.musicVolume); }
void SettingsPanel::MusicUp() { S().settings.musicVolume = StepUp(S().settings.musicVolume); }
void SettingsPanel::SoundDown() { S().settings.soundVolume = StepDown(S().settings.soundVolume); }
void SettingsPanel::SoundUp() { S().settings.soundVolume = StepUp(S().settings.soundVolume); }

}  // namespace quarry
