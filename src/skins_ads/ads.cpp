// Initialising the advertising service, the rewarded-video button, the reward
// of a finished video and the ad-points label.
#include "skins_ads/ads.h"

#include <charconv>
#include <cstring>

namespace quarry {

void AD::OnBegin() { W().Ads().Initialize(S().AD.gameId, false); }

void AD::Tick() {
  GameState& s = S();
  timershow = s.AD.timer;
  if (s.AD.timer > kInterstitialAfter && W().Ads().IsReadyDefault()) {
    W().Ads().ShowDefault();
    s.AD.timer = 0.0f;
  }
}

AdRewarded2xDMG::AdRewarded2xDMG() : self_(std::make_shared<AdRewarded2xDMG*>(this)) {}

AdRewarded2xDMG::~AdRewarded2xDMG() { *self_ = nullptr; }

void AdRewarded2xDMG::OnBegin() {
  adButton.Reset(GetObject().GetComponent<Button>());
  if (Button* button = adButton.Get()) button->Bind(*this, QUARRY_HANDLER(AdRewarded2xDMG, ShowAd));
  if (W().Ads().IsSupported()) W().Ads().Initialize(S().AD.gameId, false);
}

void AdRewarded2xDMG::Tick() {
  if (Button* button = adButton.Get()) button->interactable = W().Ads().IsReady(placementId);
}

void AdRewarded2xDMG::ShowAd() {
  W().Ads().Show(placementId, [self = self_](AdResult result) {
    if (AdRewarded2xDMG* component = *self) component->HandleShowResult(result);
  });
}

void AdRewarded2xDMG::HandleShowResult(AdResult result) {
  GameState& s = S();
  switch (result) {
    case AdResult::Failed:
      W().GetLog().Error("Video failed to show");
      break;
    case AdResult::Skipped:
      W().GetLog().Warning("The player skipped the video - DO NOT REWARD!");
      break;
    case AdResult::Finished:
      Tell(s, GameEvent::VideoWatched);
      if (s.SpecialCode.CodeAccepted) {
        s.DMG.timer = 1200.0f;
        s.AD.timer = 0.0f;
        s.PickaxeIMG.AdPoints = WrapAdd(s.PickaxeIMG.AdPoints, 1);
        s.DMG.DMGBonuss = s.DMG.DMGBonuss + 1.0f;
      } else {
        s.DMG.DMGBonuss = s.DMG.DMGBonuss + 0.3f;
        s.DMG.timer = 300.0f;
        s.AD.timer = 0.0f;
        s.PickaxeIMG.AdPoints = WrapAdd(s.PickaxeIMG.AdPoints, 1);
        if (s.PickaxeIMG.AdPoints > 100) s.DMG.timer = 600.0f;
      }
      break;
  }
}

void Adpoints::Tick() {
  static constexpr std::string_view kBefore = "For each ad & Boss +1 Points == ";
  static constexpr std::string_view kAfter = " Points Hold fo more details about pickaxe.";
  // Built in place, so that a frame makes no allocation.
  char text[kBefore.size() + 12 + kAfter.size()];
  std::memcpy(text, kBefore.data(), kBefore.size());
  char* end = std::to_chars(text + kBefore.size(), text + kBefore.size() + 12, S().PickaxeIMG.AdPoints).ptr;
  std::memcpy(end, kAfter.data(), kAfter.size());
  end += kAfter.size();
  SetLabel(poits, std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace quarry
