// Tap and idle damage, the bonus countdown, the shake and the sounds.
#include "mining/dmg.h"

#include <cmath>

#include "format/number_format.h"
#include "mining/floating_dmg.h"
#include "state/perks.h"

namespace quarry {

void DMG::Reflect(Reflector& r) {
  r.Field("timerdmg", timerdmg);
  r.Field("timerdmgs", timerdmgs);
  r.Field("timerdmgm", timerdmgm);
  r.Field("a", a);
  r.Field("bonusHit", bonusHit);
  r.Field("Death", Death);
  r.Field("RebuildDMG", RebuildDMG);
  r.Field("IdleDMG", IdleDMG);
  r.Field("timerAutoclicker", timerAutoclicker);
}

void DMG::OnBegin() {
  a_source.Reset(GetObject().GetComponent<AudioSource>());
  FloatingDMGSpawner::Initialize(S(), W());
}

void DMG::Tick() {
  GameState& s = S();
  const float dt = DeltaTime();
  RebuildDMG = PerkValue(s, PerkChainId::ClickDamage);
  IdleDMG = PerkValue(s, PerkChainId::IdleDamage);
  if (AudioSource* source = a_source.Get()) source->enabled = s.AudioScriptButton.Sound != 0.0f;

  // Idle damage ignores the hit points: the hit-point label puts a negative
  // result back to 0.
  timerAutoclicker += dt;
  if (timerAutoclicker > 1.0f) {
    timerAutoclicker = 0.0f;
    const float v = IdleDamage(s.AutoClicker.PerS, s.DMG.DMGBonuss, IdleDMG);
    if (v > 1.0f) {
      FloatingDMGSpawner::CreateFloatingText(s, W(), v, &GetObject(), 1.0f);
      s.HPBarShow.HP -= v;
      Tell(s, GameEvent::IdleHit, 0, v);
    }
  }

  // The seconds are rounded down; taking the whole seconds first keeps the
  // seconds part between 0 and 59 whatever the division rounds to.
  float& timer = s.DMG.timer;
  timer -= dt;
  const float whole = std::floor(timer);
  const float minutes = std::floor(whole / 60.0f);
  const float seconds = whole - 60.0f * minutes;
  timerdmgm.assign(minutes_(minutes, NumberForm::TwoDigit, Sep()).View());
  timerdmgs.assign(seconds_(seconds, NumberForm::TwoDigit, Sep()).View());
  // Below 0 every stacked bonus ends at once.
  if (timer < 0.0f) {
    s.DMG.DMGBonuss = 1.0f;
    SetLabel(timerdmg, "");
  } else {
    NumberText label;
    label.Append(timerdmgm);
    label.Append(" : ");
    label.Append(timerdmgs);
    SetLabel(timerdmg, label);
  }
}

void DMG::ClickTheButton() {
  GameState& s = S();
  const bool hits = s.HPBarShow.HP > 0.0f;
  if (hits) {
    s.DMG.DMGD = RebuildDMG * ((s.PickaxeLvL.LvL * s.DMG.DMGBonuss) * 2.0f);
    const float r = W().Rand().Range(1.0f, 3.0f);
    s.DMG.DMGBShow = s.DMG.DMGD * r;
    // In the last part of each idle-damage second a tap shows no number.
    if (timerAutoclicker < 0.8f) FloatingDMGSpawner::CreateFloatingText(s, W(), s.DMG.DMGBShow, &GetObject(), 0.0f);
    s.HPBarShow.HP -= s.DMG.DMGBShow;
    PlayRandomSound();
  }
  Tell(s, GameEvent::Tap, 0, hits ? s.DMG.DMGBShow : 0.0f);
  // Each tap adds one more call; they all advance the same progress.
  W().InvokeRepeating<&DMG::Repeated>(this, 0.0f, 0.01f);
}

void DMG::Repeated() {
  const float before = a;
  a = a + 0.01f;
  // With reduce motion on the angles are still drawn, so that every later
  // draw (and so the game) stays the same, but the target does not turn.
  const bool still = S().settings.reduceMotion;
  if (W().FindWithTag(tags::MiningObject)) {
    const float angle = W().Rand().Range(-0.5f, 0.5f);
    if (Object* target = S().DMG.target.Get(); target && !still) target->Rotate(angle);
  }
  if (W().FindWithTag(tags::Boss)) {
    const float angle = W().Rand().Range(-0.5f, 0.5f);
    if (Object* target = S().DMG.target.Get(); target && !still) target->Rotate(angle);
  }
  // Sixty additions of 0.01 stay just below 0.6, so one tap makes 61 calls.
  // A progress that can never get there (NaN, or so far below that adding
  // 0.01 leaves it as it was, values only a script can set) ends the shake
  // too: its calls would pile up with every tap and never end.
  if (!(a < 0.6f) || a == before) {
    W().CancelInvoke(this);
    a = 0.0f;
  }
}

void DMG::PlayRandomSound() {
  const int32_t index = W().Rand().Range(0, static_cast<int32_t>(a_clips.size()));
  if (index < 0 || static_cast<size_t>(index) >= a_clips.size()) return;
  if (AudioSource* source = a_source.Get()) source->PlayOneShot(a_clips[static_cast<size_t>(index)]);
}

void DMG::PlayBonusSound() {
  if (AudioSource* source = a_source.Get()) source->PlayOneShot(bonusHit);
}

void DMG::PlayDeathSound() {
  if (AudioSource* source = a_source.Get()) source->PlayOneShot(Death);
}

}  // namespace quarry
