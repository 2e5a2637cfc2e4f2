// Loading, saving and the two resets.
#include "state/save_script.h"

#include "state/prices.h"

namespace quarry {
namespace {

#define QI(key, expr)                                                                             \
  SaveKey {                                                                                       \
    key, SaveKind::Int, 0.0f, [](GameState& s, int32_t&) -> int32_t* { return &s.expr; }, nullptr \
  }
#define QID(key, def, expr)                                                                      \
  SaveKey {                                                                                      \
    key, SaveKind::Int, def, [](GameState& s, int32_t&) -> int32_t* { return &s.expr; }, nullptr \
  }
#define QFL(key, def, expr)                                                            \
  SaveKey {                                                                            \
    key, SaveKind::Float, def, nullptr, [](GameState& s) -> float* { return &s.expr; } \
  }

// In the order in which the store is read; the key texts are the save format.
const std::array<SaveKey, kSaveKeyCount> kKeys = {{
    SaveKey{"Wiped", SaveKind::Int, 0.0f, [](GameState&, int32_t& wiped) -> int32_t* { return &wiped; }, nullptr},
    QI("RebuildsTotal", RebuildNew.RebuildsTotal),
    QI("RebuildReady", RebuildNew.Ready),
    QI("DMG3", PickaxeDMG3.IsBought),
    QI("DMG5", PickaxeDMG5.IsBought),
    QI("DMG7", PickaxeDMG7.IsBought),
    QI("DMG20", PickaxeDMG20.IsBought),
    QI("BossHP4", BossHP4.IsBought),
    QI("BossHP9", BossHP9.IsBought),
    QI("BossHP14", BossHP14.IsBought),
    QI("BossHP25", BossHP25.IsBought),
    QI("MinMonsters9", MinMonsters9.IsBought),
    QI("MinMonsters8", MinMonsters8.IsBought),
    QI("MinMonsters7", MinMonsters7.IsBought),
    QI("MinMonsters5", MinMonsters5.IsBought),
    QI("RebuildPlus5", RebuildPlus5.IsBought),
    QI("RebuildPlus10", RebuildPlus10.IsBought),
    QI("RebuildPlus20", RebuildPlus20.IsBought),
    QI("RebuildPlus30", RebuildPlus30.IsBought),
    QI("IdleDMG10", IdleDMG10.IsBought),
    QI("IdleDMG20", IdleDMG20.IsBought),
    QI("IdleDMG30", IdleDMG30.IsBought),
    QI("IdleDMG40", IdleDMG40.IsBought),
    QI("Trees", AchievementsCounter.TreesCounter),
    QI("Bricks", AchievementsCounter.BricksCounter),
    QI("Steels", AchievementsCounter.SteelCounter),
    QFL("SpendTime", 0.0f, AchievementsCounter.SpendTimeS),
    QFL("CostLvL", 21.0f, PickaxeLvL.Cost),
    QFL("AutoClickerCost", 40.0f, AutoClicker.Cost),
    QFL("MoneyPrec", 29.0f, MoneyPercent.Cost),
    QFL("ResourcePrec", 35.0f, ResourcesPercent.Cost),
    QFL("PickaxeLvL", 1.0f, PickaxeLvL.LvL),
    QFL("MoneyMulti", 0.0f, MoneyPercent.Multiplier),
    QFL("RMulti", 0.0f, ResourcesPercent.RMultiplier),
    QFL("PerS", 1.0f, AutoClicker.PerS),
    QFL("MoneyFile", 0.0f, MoneyScript.MoneyCount),
    QFL("WoodCount", 0.0f, CounterR.WoodCount),
    QFL("BricksCount", 0.0f, CounterR.BricksCount),
    QFL("SteelCount", 0.0f, CounterR.SteelCount),
    QFL("DMGBonuss", 1.0f, DMG.DMGBonuss),
    QFL("DMGtimer", 0.0f, DMG.timer),
    QI("ADPoints", PickaxeIMG.AdPoints),
    QI("Sellected", PickaxeIMG.Sellected),
    QID("LevelLvl", 1.0f, Spawner.LevelLvL),
    QFL("Music", 1.0f, AudioScriptButton.Music),
    QFL("Sound", 1.0f, AudioScriptButton.Sound),
}};

#undef QI
#undef QID
#undef QFL

}  // namespace

const std::array<SaveKey, kSaveKeyCount>& SaveKeys() { return kKeys; }

void SaveScript::OnBegin() {
  PrefStore& store = W().Prefs();
  for (size_t i = 0; i < kKeys.size(); ++i) slots_[i] = store.SlotFor(kKeys[i].key);

  Wiped = store.GetInt(slots_[0], 0);
  // Every later start asks for this scene, which does not exist, so the
  // request changes nothing and the player stays on the mining screen.
  if (Wiped == 1) W().LoadScene(std::string_view("level1"));
  for (size_t i = 1; i < kKeys.size(); ++i) {
    const SaveKey& k = kKeys[i];
    if (k.kind == SaveKind::Int)
      *k.intField(S(), Wiped) = store.GetInt(slots_[i], static_cast<int32_t>(k.defaultValue));
    else
      *k.floatField(S()) = store.GetFloat(slots_[i], k.defaultValue);
  }
  if (Wiped == 0) {
    ResetGame(S(), W());
    Wiped = 1;
  }
}

void SaveScript::Tick() {
  PrefStore& store = W().Prefs();
  GameState& s = S();
  for (size_t i = 0; i < kKeys.size(); ++i) {
    const SaveKey& k = kKeys[i];
    if (k.kind == SaveKind::Int)
      store.SetInt(slots_[i], *k.intField(s, Wiped));
    else
      store.SetFloat(slots_[i], *k.floatField(s));
  }
}

void SaveScript::ResetGame(GameState& s, World& w) {
  s.AchievementsCounter.TreesCounter = 0;
  s.AchievementsCounter.BricksCounter = 0;
  s.AchievementsCounter.SteelCounter = 0;
  s.AchievementsCounter.SpendTimeS = 0.0f;
  s.DMG.DMGBonuss = 1.0f;
  s.DMG.timer = 0.0f;
  s.PickaxeIMG.AdPoints = 0;
  s.PickaxeIMG.Sellected = 0;
  s.AudioScriptButton.Music = 1.0f;
  s.AudioScriptButton.Sound = 1.0f;
  s.RebuildNew.RebuildsTotal = 0;
  s.RebuildNew.Ready = 0;
  for (PerkFlag* perk : {&s.PickaxeDMG3,   &s.PickaxeDMG5,  &s.PickaxeDMG7,  &s.PickaxeDMG20,  &s.BossHP4,
                         &s.BossHP9,       &s.BossHP14,     &s.BossHP25,     &s.MinMonsters5,  &s.MinMonsters7,
                         &s.MinMonsters8,  &s.MinMonsters9, &s.RebuildPlus5, &s.RebuildPlus10, &s.RebuildPlus20,
                         &s.RebuildPlus30, &s.IdleDMG10,    &s.IdleDMG20,    &s.IdleDMG30,     &s.IdleDMG40})
    perk->IsBought = 0;
  Reset(s, w);
}

void SaveScript::Reset(GameState& s, World& w) {
  s.MoneyPercent.Multiplier = 0.0f;
  s.ResourcesPercent.RMultiplier = 0.0f;
  s.AutoClicker.PerS = 1.0f;
  s.PickaxeLvL.LvL = 1.0f;
  s.MoneyScript.MoneyCount = 0.0f;
  s.CounterR.BricksCount = 0.0f;
  s.CounterR.WoodCount = 0.0f;
  s.CounterR.SteelCount = 0.0f;
  s.Spawner.LevelLvL = 1;
  s.PickaxeLvL.Cost = 21.0f;
  s.AutoClicker.Cost = 40.0f;
  s.MoneyPercent.Cost = 29.0f;
  s.ResourcesPercent.Cost = 35.0f;
  w.Destroy(w.FindWithTag(tags::Boss));
  w.Destroy(w.FindWithTag(tags::MiningObject));
  // The prices follow the new bases at once, so the old run's prices are
  // neither shown nor charged after a reset.
  DerivePrices(s, s.BuyMultiplier.HowMuch);
}

}  // namespace quarry
