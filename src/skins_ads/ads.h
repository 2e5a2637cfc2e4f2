// The advertising service's side of the game: AD (initialisation and the
// interstitial pacing), AdRewarded2xDMG (the rewarded-video button and its
// reward) and Adpoints (the ad-points label).
#pragma once

#include <memory>
#include <string>

#include "state/game_script.h"

namespace quarry {

class AD : public GameScript {
  QUARRY_COMPONENT(AD)
 public:
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("timershow", timershow); }

  // Above this many seconds on AD.timer an interstitial would be shown.
  // Nothing advances AD.timer, so none ever is.
  static constexpr float kInterstitialAfter = 120.0f;

  float timershow = 0;  // AD.timer as of this frame
};

class AdRewarded2xDMG : public GameScript {
  QUARRY_COMPONENT(AdRewarded2xDMG)
 public:
  AdRewarded2xDMG();
  ~AdRewarded2xDMG() override;
  void OnBegin() override;
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("placementId", placementId); }

  void ShowAd();
  void HandleShowResult(AdResult result);

  std::string placementId = "rewardedVideo";

 private:
  Ref<Button> adButton;  // the button on this object, if any
  // Points at this component until it is destroyed: a result that arrives
  // after that (the scene or the game has gone) reaches nothing.
  std::shared_ptr<AdRewarded2xDMG*> self_;
};

class Adpoints : public GameScript {
  QUARRY_COMPONENT(Adpoints)
 public:
  void Tick() override;
  void Reflect(Reflector& r) override { r.Field("poits", poits); }

  ObjectRef poits;  // its label shows the ad points and the hint
};

// Adpoints' line once more, on the second page of the skins panel.
class AdpointsPage2 : public Adpoints {
  QUARRY_COMPONENT(AdpointsPage2)
};

}  // namespace quarry
