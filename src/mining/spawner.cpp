// The spawner's step and the boss call.
#include "mining/spawner.h"

#include "format/number_format.h"
#include "state/perks.h"

namespace quarry {

void Spawner::Reflect(Reflector& r) {
  r.Field("BossButton", BossButton);
  r.Field("BosstimerDisplay", BosstimerDisplay);
  r.Field("LvlDisplay", LvlDisplay);
}

void Spawner::Tick() {
  GameState& s = S();
  auto& sp = s.Spawner;
  const float dt = DeltaTime();

  sp.NeedKill = static_cast<int32_t>(PerkValue(s, PerkChainId::KillsPerBoss));
  sp.LvlBonus = sp.LevelLvL / 5;

  sp.RandomTimer += dt;
  TargetPlace place;
  if (!W().FindWithTag(tags::BonusPref) && DrawBonusTarget(W().Rand(), sp.RandomTimer, place))
    W().Instantiate(Hit, Vec3{place.x, place.y, 0}, place.angle, W().FindWithTag(tags::BonusDMG));

  NumberText level;
  level.Append("LvL : ");
  level.Append(FormatInt(sp.LevelLvL));
  SetLabel(LvlDisplay, level);

  if (sp.KillCount == sp.NeedKill && !sp.BossMode) {
    W().Instantiate(BossPrefab, Vec3{}, 0.0f, W().FindWithTag(tags::Respawn));
    sp.BossMode = true;
    sp.Bosstimer = kBossSeconds;
    s.DMG.target.Reset(W().FindWithTag(tags::Boss));
  }

  if (sp.KillCount >= sp.NeedKill && !W().FindWithTag(tags::Boss) && sp.BossMode) SetActive(BossButton, true);

  // A removed boss still stands until the end of the frame, so the countdown
  // below runs once more in this frame.
  if (sp.Bosstimer < 0.0f)
    if (Object* boss = W().FindWithTag(tags::Boss)) {
      W().Destroy(boss);
      Tell(s, GameEvent::BossLost);
    }

  if (W().FindWithTag(tags::Boss)) {
    sp.Bosstimer -= dt;
    const NumberText shown = FormatNumber(sp.Bosstimer, NumberForm::F1, Sep());
    sp.BosstimerS.assign(shown.View());
    SetLabel(BosstimerDisplay, sp.BosstimerS);
  } else {
    SetLabel(BosstimerDisplay, "");
  }

  // The timer is reset by the kill, so the pause runs from the kill.
  sp.timer += dt;
  if (!W().FindWithTag(tags::MiningObject) && !W().FindWithTag(tags::Boss) && PauseOver(sp.timer)) {
    const Template* const prefabs[] = {WoodPrefab, BrickPrefab, SteelPrefab, nullptr};
    if (const Template* chosen = prefabs[static_cast<size_t>(ChooseBlock(W().Rand()))]) {
      W().Instantiate(chosen, Vec3{}, 0.0f, W().FindWithTag(tags::Respawn));
      s.DMG.target.Reset(W().FindWithTag(tags::MiningObject));
    }
  }
}

// The draw is made afresh each frame, so the chance grows with the time
// since the last bonus hit.
bool Spawner::DrawBonusTarget(Random& random, float randomTimer, TargetPlace& place) {
  const float limit = random.Range(0.0f, 20.0f);
  if (!(randomTimer > limit)) return false;
  place.x = random.Range(-600.0f, 600.0f);
  place.y = random.Range(-600.0f, 600.0f);
  place.angle = random.Range(-5.0f, 5.0f);
  return true;
}

// The comparison is made in double precision on purpose.
bool Spawner::PauseOver(float timer) { return static_cast<double>(timer) > 0.1; }

// The first two comparisons are made in double precision on purpose: a draw
// of exactly 0.2f or 0.3f lies above the double constant.
Spawner::Choice Spawner::ChooseBlock(Random& random) {
  if (static_cast<double>(random.Value()) > 0.2) return Choice::Wood;
  if (static_cast<double>(random.Value()) > 0.3) return Choice::Brick;
  if (random.Value() > 0.5f) return Choice::Steel;
  return Choice::None;
}

void Spawner::BossSpawnt() {
  GameState& s = S();
  s.Spawner.Bosstimer = kBossSeconds;
  SetActive(BossButton, false);
  W().Destroy(W().FindWithTag(tags::MiningObject));
  W().Instantiate(BossPrefab, Vec3{}, 0.0f, W().FindWithTag(tags::Respawn));
  s.DMG.target.Reset(W().FindWithTag(tags::Boss));
}

void BossButton::OnClickButton() {
  if (Object* controller = W().FindWithTag(tags::GameController))
    if (Spawner* spawner = controller->GetComponent<Spawner>()) spawner->BossSpawnt();
}

}  // namespace quarry
