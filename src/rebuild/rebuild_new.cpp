// The rebuild: its points, its dialog and the reset it runs.
#include "rebuild/rebuild_new.h"

#include "format/number_format.h"
#include "state/perks.h"
#include "state/save_script.h"

namespace quarry {

int32_t NextRebuildPoints(float pickaxeLvL, float rebuildPlus, int32_t previous) {
  const int32_t base = RoundHalfEvenToInt(pickaxeLvL / 500.0f);
  const int32_t bonus = RoundHalfEvenToInt(rebuildPlus * static_cast<float>(previous));
  return SaturatingAdd(base, bonus);
}

void RebuildNew::Reflect(Reflector& r) {
  AskDialog::Reflect(r);
  r.Field("DMG", DMG);
  r.Field("BossHP", BossHP);
  r.Field("NextBoss", NextBoss);
  r.Field("Upgrades", Upgrades);
  r.Field("IdleDMG", IdleDMG);
  r.Field("MinLvl", MinLvl);
  r.Field("RebuildPoints", RebuildPoints);
}

void RebuildNew::Tick() {
  GameState& s = S();
  s.RebuildNew.RebuildPlus = PerkValue(s, PerkChainId::RebuildBonus);

  // The points shown are still last frame's; the new ones come below.
  const Object* label = Mid.Get();
  // The label's handle is part of the comparison, so a label replaced by another object is written
  // even when both figures are unchanged.
  const Body now{label ? label->GetHandle() : Handle{}, s.RebuildNew.RebuildsTotal, RebuildPoints};
  if (!(now == body_)) {
    NumberText body;
    body.Append("Rebuilds points: ");
    body.Append(FormatInt(now.total));
    body.Append("         Next Rebuild + ");
    body.Append(FormatInt(now.points));
    SetLabel(Mid, body);
    body_ = now;
  }

  AskDialog::Tick();

  RebuildPoints = NextRebuildPoints(s.PickaxeLvL.LvL, s.RebuildNew.RebuildPlus, RebuildPoints);

  if (s.RebuildNew.Ready == 1)
    for (const ObjectRef* first : {&DMG, &BossHP, &NextBoss, &Upgrades, &IdleDMG}) SetActive(*first, true);
}

void RebuildNew::Fill() {
  SetLabel(Title, " Rebuild! ");
  if (LevelAllows()) {
    SetLabel(Ok, " Ok, lets go! ");
  } else {
    NumberText ok;
    ok.Append(" Min. level ");
    ok.Append(FormatInt(MinLvl));
    SetLabel(Ok, ok);
  }
}

bool RebuildNew::Accept() {
  GameState& s = S();
  if (!LevelAllows()) return false;
  // Paid before the reset, from the field Tick last computed; a balance near the int32 maximum
  // stops there.
  s.RebuildNew.RebuildsTotal = SaturatingAdd(s.RebuildNew.RebuildsTotal, RebuildPoints);
  s.RebuildNew.Ready = 1;
  Tell(s, GameEvent::Rebuild, RebuildPoints);
  SaveScript::Reset(s, W());
  return true;
}

}  // namespace quarry
