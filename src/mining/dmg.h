// DMG deals the tap and idle damage, turns the damage perks into factors,
// counts the timed damage bonus down, shakes the target and plays the
// mining sounds.
#pragma once

#include <string>
#include <vector>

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
  void PlayRandomSound();
  void PlayBonusSound();
  void PlayDeathSound();

  ObjectRef timerdmg;
  std::string timerdmgs;
  std::string timerdmgm;
  float a = 0;
  Ref<AudioSource> a_source;
  std::vector<std::string> a_clips;
  std::string bonusHit;
  std::string Death;
  float RebuildDMG = 0;
  float IdleDMG = 0;

 private:
  float timerAutoclicker = 0;
};

}  // namespace quarry
