// Music and sound: the one music object that plays across scenes, the two
// switches with their buttons, and the start menu's link of the switches to
// the save.
#pragma once

#include <string>

#include "state/game_script.h"

namespace quarry {

// On the music object (tag "music", with an audio source holding the music).
// The first one survives every scene change; one met again when its scene
// loads anew removes itself.
class AudioScript : public GameScript {
  QUARRY_COMPONENT(AudioScript)
 public:
  void OnCreate() override;
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("Status", Status); }

  float Status = 0;  // AudioScriptButton.Music as of this frame

 private:
  Ref<AudioSource> audioData;
};

// The music and sound buttons. The switches are shared fields, so a second
// one of these (the start menu's) flips the same two.
class AudioScriptButton : public GameScript {
  QUARRY_COMPONENT(AudioScriptButton)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override;

  void MusicButtonClick();
  void SoundButtonClick();

  ObjectRef MusicButton;  // the object whose image shows the music switch
  ObjectRef SoundButton;
  std::string on;   // sprite of a switch that is on
  std::string off;  // sprite of any other switch value
};

// The start menu has no save component of its own, and the mining screen's
// loads the switches anew each time it starts. So that a switch flipped in
// the menu is the one loaded there, this reads the two switches from the
// store when the menu begins and writes each back when it changes.
class AudioSwitchStore : public GameScript {
  QUARRY_COMPONENT(AudioSwitchStore)
 public:
  void OnBegin() override;
  void Tick() override;

 private:
  struct Switch {
    float* field = nullptr;
    PrefStore::Slot slot = 0;
    uint32_t bits = 0;  // as last read or written; bits, so that a stored NaN is not written every frame
  };
  Switch music_, sound_;
};

}  // namespace quarry
