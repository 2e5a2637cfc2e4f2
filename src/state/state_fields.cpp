// The table of shared fields by name.
#include "state/state_fields.h"

#include <array>
#include <string>
#include <type_traits>

namespace quarry {
namespace {

template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return FieldKind::Text;
  else if constexpr (std::is_same_v<T, ObjectRef>)
    return FieldKind::Object;
  else
    return FieldKind::Template;
}

#define QF(owner, field)                                                                     \
  StateField {                                                                               \
#owner "." #field, KindOf < std::remove_cvref_t < decltype(GameState{}.owner.field)>>(), \
        [](GameState & s) -> void* { return &s.owner.field; }, 0.0f                          \
  }
#define QC(owner) \
  StateField { #owner ".CostScale", FieldKind::ConstFloat, nullptr, decltype(GameState::owner)::CostScale }
#define QP(chain, perk, key, value) QF(perk, IsBought),

const std::array kFields = {
    QF(Spawner, timer),
    QF(Spawner, LevelLvL),
    QF(Spawner, KillCount),
    QF(Spawner, Bosstimer),
    QF(Spawner, BosstimerS),
    QF(Spawner, BossMode),
    QF(Spawner, RandomTimer),
    QF(Spawner, LvlBonus),
    QF(Spawner, NeedKill),
    QF(HPBarShow, HP),
    QF(DMG, DMGD),
    QF(DMG, DMGBShow),
    QF(DMG, DMGBonuss),
    QF(DMG, timer),
    QF(DMG, target),
    QF(BonusDMG, BonussDMG),
    QF(BossScript, BossHPDown),
    QF(FloatingDMG, DMGDeal),
    QF(FloatingDMG, TextColor),
    QF(FloatingDMGSpawner, Prefab),
    QF(FloatingDMGSpawner, canvas),
    QF(CounterR, WoodCount),
    QF(CounterR, SteelCount),
    QF(CounterR, BricksCount),
    QF(CounterR, WoodCountDiv),
    QF(CounterR, BricksCountDiv),
    QF(CounterR, SteelCountDiv),
    QF(MoneyScript, MoneyCount),
    QF(MoneyScript, MoneyDiv),
    QF(PickaxeLvL, LvL),
    QF(PickaxeLvL, Cost),
    QF(PickaxeLvL, CostReal),
    QF(PickaxeLvL, CostDiv),
    QC(PickaxeLvL),
    QF(AutoClicker, PerS),
    QF(AutoClicker, Cost),
    QF(AutoClicker, CostReal),
    QF(AutoClicker, CostDiv),
    QC(AutoClicker),
    QF(MoneyPercent, Multiplier),
    QF(MoneyPercent, Cost),
    QF(MoneyPercent, CostReal),
    QF(MoneyPercent, CostDiv),
    QC(MoneyPercent),
    QF(ResourcesPercent, RMultiplier),
    QF(ResourcesPercent, Cost),
    QF(ResourcesPercent, CostReal),
    QF(ResourcesPercent, CostDiv),
    QC(ResourcesPercent),
    QF(BuyMultiplier, HowMuch),
    QF(RebuildNew, Ready),
    QF(RebuildNew, RebuildsTotal),
    QF(RebuildNew, RebuildPlus),
    QUARRY_PERKS(QP)  // the twenty perk flags
    QF(PickaxeIMG, Sellected),
    QF(PickaxeIMG, AdPoints),
    QF(AD, gameId),
    QF(AD, timer),
    QF(SpecialCode, CodeAccepted),
    QF(Open, LoadUI),
    QF(AchievementsCounter, TreesCounter),
    QF(AchievementsCounter, BricksCounter),
    QF(AchievementsCounter, SteelCounter),
    QF(AchievementsCounter, SpendTimeS),
    QF(AchievementsCounter, SpendTimeH),
    QF(AudioScriptButton, Music),
    QF(AudioScriptButton, Sound),
};

#undef QF
#undef QC
#undef QP

}  // namespace

std::span<const StateField> StateFields() { return kFields; }

const StateField* FindStateField(std::string_view name) {
  for (const StateField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace quarry
