// The boss's hit points and its defeat.
#include "mining/boss_script.h"

#include "mining/dmg.h"
#include "state/perks.h"

namespace quarry {

float BossScript::BaseHitPoints(int32_t level, int32_t levelBonus) {
  // The product leaves 32 bits from level 4080 and 64 bits near level 267
  // million; 128 bits hold it exactly for every level, so bosses keep growing.
  __extension__ typedef __int128 Wide;
  const Wide product = static_cast<Wide>(level) * (static_cast<Wide>(levelBonus) + 1) * 645;
  return static_cast<float>(product);
}

float BossScript::StartHitPoints(int32_t level, int32_t levelBonus, float down) {
  const float hp = BaseHitPoints(level, levelBonus);
  return hp - hp * down;
}

void BossScript::OnBegin() {
  GameState& s = S();
  s.BossScript.BossHPDown = PerkValue(s, PerkChainId::BossHitPoints);
  s.HPBarShow.HP = StartHitPoints(s.Spawner.LevelLvL, s.Spawner.LvlBonus, s.BossScript.BossHPDown);
}

void BossScript::Tick() {
  GameState& s = S();
  if (s.HPBarShow.HP > 0.0f) return;
  W().Destroy(W().FindWithTag(tags::Boss));
  s.Spawner.KillCount = 0;
  s.Spawner.LevelLvL = WrapAdd(s.Spawner.LevelLvL, 1);
  s.Spawner.timer = 0.0f;
  s.Spawner.BossMode = false;
  s.PickaxeIMG.AdPoints = WrapAdd(s.PickaxeIMG.AdPoints, 1);
  Tell(s, GameEvent::BossBeaten);
  Death.Reset(W().FindWithTag(tags::Finish));
  if (Object* finish = Death.Get())
    if (DMG* dmg = finish->GetComponent<DMG>()) dmg->PlayDeathSound();
}

}  // namespace quarry
