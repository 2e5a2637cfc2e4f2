// The music object, the switch buttons and the menu's switch store.
#include "extras/audio_script.h"

#include "platform/bits.h"
#include "state/save_script.h"

namespace quarry {

void AudioScript::OnCreate() {
  if (W().CountWithTag(tags::Music) >= 2) W().Destroy(&GetObject());
  W().DontDestroyOnLoad(&GetObject());
}

void AudioScript::OnBegin() {
  // A copy that is on its way out stays silent: started now, it would sound
  // over the music that plays on for the rest of its frame.
  if (GetObject().DestroyPending()) return;
  audioData.Reset(GetObject().GetComponent<AudioSource>());
  if (AudioSource* source = audioData.Get()) source->Play();
  W().GetLog().Info("started");
}

void AudioScript::Tick() {
  const float music = S().AudioScriptButton.Music;
  if (AudioSource* source = audioData.Get()) {
    // Pausing and resuming keep the music's place.
    if (music != 0.0f)
      source->UnPause();
    else
      source->Pause();
  }
  Status = music;
}

void AudioScriptButton::Reflect(Reflector& r) {
  r.Field("MusicButton", MusicButton);
  r.Field("SoundButton", SoundButton);
  r.Sprite("on", on);
  r.Sprite("off", off);
}

void AudioScriptButton::MusicButtonClick() {
  float& music = S().AudioScriptButton.Music;
  music = music == 0.0f ? 1.0f : 0.0f;
}

void AudioScriptButton::SoundButtonClick() {
  float& sound = S().AudioScriptButton.Sound;
  sound = sound == 0.0f ? 1.0f : 0.0f;
}

void AudioScriptButton::Tick() {
  // Only 1 shows as on, where the player and the effects take any value but 0.
  auto show = [this](const ObjectRef& button, float value) {
    if (Object* o = button.Get())
      if (Image* image = o->GetComponent<Image>()) image->SetSprite(value == 1.0f ? on : off);
  };
  show(MusicButton, S().AudioScriptButton.Music);
  show(SoundButton, S().AudioScriptButton.Sound);
}

void AudioSwitchStore::OnBegin() {
  PrefStore& store = W().Prefs();
  GameState& s = S();
  // The save's own rows give the keys and defaults.
  for (const SaveKey& key : SaveKeys()) {
    if (key.kind != SaveKind::Float) continue;
    float* field = key.floatField(s);
    Switch* which = field == &s.AudioScriptButton.Music   ? &music_
                    : field == &s.AudioScriptButton.Sound ? &sound_
                                                          : nullptr;
    if (!which) continue;
    which->field = field;
    which->slot = store.SlotFor(key.key);
    *field = store.GetFloat(which->slot, key.defaultValue);
    which->bits = FloatBits(*field);
  }
}

void AudioSwitchStore::Tick() {
  for (Switch* which : {&music_, &sound_}) {
    if (!which->field || FloatBits(*which->field) == which->bits) continue;
    which->bits = FloatBits(*which->field);
    W().Prefs().SetFloat(which->slot, *which->field);
  }
}

}  // namespace quarry
