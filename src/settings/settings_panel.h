// The settings panel, opened by the gear on the top bar: every setting of the
// device with its own buttons, the game's music and sound switches beside the
// volumes, the way to the help page and the full reset's button. It writes
// the settings and, while it shows, the panel flag; nothing else.
#pragma once

#include <array>
#include <string>

#include "state/game_script.h"

namespace quarry {

// On the panel itself, so that it ticks only while the panel shows.
class SettingsPanel : public GameScript {
  QUARRY_COMPONENT(SettingsPanel)
 public:
  // A volume button's step, in percent.
  static constexpr int32_t kVolumeStep = 10;

  void Tick() override;
  void Reflect(Reflector& r) override;

  // The gear: shows the panel, or hides it.
  void Toggle();
  void Close();

  void NotationGame();
  void NotationScientific();
  void NotationEngineering();
  void Away();
  void AwayCap1h();
  void AwayCap8h();
  void AwayCap24h();
  void AwayCap3d();
  void RatePrompt();
  void ReduceMotion();
  void Vibration();
  // To the next multiple of the step below or above, within 0 to 100.
  void MusicDown();
  void MusicUp();
  void SoundDown();
  void SoundUp();

  // Our switches: the face and caption say "On" or "Off".
  ObjectRef away, ratePrompt, reduceMotion, vibration;
  // Choices, one button each, the chosen one in the chosen look.
  std::array<ObjectRef, 3> notations;  // game, scientific, engineering
  std::array<ObjectRef, 4> awayCaps;   // kAwayCaps, in order
  // The game's two switches, beside the volumes: their faces follow the
  // game's own fields as the top bar's do.
  ObjectRef musicSwitch, soundSwitch;
  ObjectRef musicBar, soundBar;      // the volume's Meter
  ObjectRef musicLevel, soundLevel;  // the volume in words: "80 %", "80 % (off)" while the switch is off

  Color face;                       // a button's face
  Color chosenFace;                 // a chosen choice's
  Color onFace;                     // a switch that is on
  Color ink;                        // a chosen choice's caption
  Color paper;                      // every other caption
  std::string switchOn, switchOff;  // the game's switch sprites

 private:
  // Brings every look in line with the settings and the two switches.
  void Show();
  bool shown_ = false;
  Settings shownSettings_;
  float shownMusic_ = 0, shownSound_ = 0;
};

}  // namespace quarry
