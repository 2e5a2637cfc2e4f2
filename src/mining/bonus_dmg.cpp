// The bonus hit.
#include "mining/bonus_dmg.h"

#include "mining/dmg.h"
#include "mining/floating_dmg.h"

namespace quarry {

void BonusDMG::OnClick() {
  GameState& s = S();
  if (s.HPBarShow.HP > 0.0f) {
    // Repeats the last tap, with the bonus, level and perks that held then.
    s.BonusDMG.BonussDMG = s.DMG.DMGBShow * 20.0f;
    FloatingDMGSpawner::CreateFloatingText(s, W(), s.BonusDMG.BonussDMG, Hit.Get(), 2.0f);
    s.HPBarShow.HP -= s.BonusDMG.BonussDMG;
    Tell(s, GameEvent::BonusHit, 0, s.BonusDMG.BonussDMG);
    s.Spawner.RandomTimer = 0.0f;
    HitZone.Reset(W().FindWithTag(tags::Finish));
    if (Object* finish = HitZone.Get())
      if (DMG* dmg = finish->GetComponent<DMG>()) dmg->PlayBonusSound();
  }
  W().Destroy(Hit.Get());
}

}  // namespace quarry
