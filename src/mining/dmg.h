// DMG deals the tap and idle damage, turns the damage perks into factors,
// counts the timed damage bonus down, shakes the target and plays the
// mining sounds.
#pragma once

#include <string>
#include <vector>

#include "format/number_format.h"
#include "state/game_script.h"

namespace quarry {

class DMG : public GameScript {
  QUARRY_COMPONENT(DMG)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override;

  void ClickTheButton();
  void Repeated();
  // The auto-clicker's damage of one idle second; dealt only above 1.
  static float IdleDamage(float perS, float bonus, float idleFactor) { return (perS * bonus) * idleFactor; }
  // Seconds since the last idle-damage tick, for code that carries the
  // frames on without this component (the away credit).
  float IdleTimer() const { return timerAutoclicker; }
  void SetIdleTimer(float seconds) { timerAutoclicker = seconds; }
  void PlayRandomSound();
  void PlayBonusSound();
  void PlayDeathSound();

  ObjectRef timerdmg;                // the label that shows the remaining bonus time
  std::string timerdmgs;             // seconds part of the remaining bonus time, as last shown
  std::string timerdmgm;             // minutes part of the remaining bonus time, as last shown
  float a = 0;                       // progress of the tap shake, in steps of 0.01 up to 0.6
  Ref<AudioSource> a_source;         // the sound source on this object, which every sound plays through
  std::vector<std::string> a_clips;  // the tap sounds, one drawn per tap
  std::string bonusHit;              // the bonus-hit sound
  std::string Death;                 // the boss-death sound
  float RebuildDMG = 0;              // tap damage factor from the click-damage perks
  float IdleDMG = 0;                 // idle damage factor from the idle-damage perks

 private:
  float timerAutoclicker = 0;  // seconds since the last idle-damage tick
  NumberMemo minutes_, seconds_;
};

}  // namespace quarry
