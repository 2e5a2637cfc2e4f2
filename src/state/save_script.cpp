// Loading, saving and the two resets, all walks over one table of keys.
#include "state/save_script.h"

#include <cstring>
#include <limits>
#include <string>

#include "platform/float_text.h"
#include "state/perks.h"
#include "state/prices.h"

namespace quarry {
namespace {

// The full reset's own writes before the perk flags: the achievement
// counters, the damage bonus, the skin and ad points, the audio switches and
// the rebuild points.
constexpr uint8_t kFullResetStepsBeforePerks = 12;

// A perk flag's place, from 0, among the twenty that the full reset clears:
// chain by chain, the kills chain from its last perk back to its first.
constexpr uint8_t FullResetPlace(std::string_view key) {
  uint8_t place = 0;
  for (const PerkChain& chain : kPerkChains) {
    const size_t n = chain.steps.size();
    for (size_t i = 0; i < n; ++i) {
      const PerkStep& step = chain.steps[chain.id == PerkChainId::KillsPerBoss ? n - 1 - i : i];
      if (step.key == key) return place;
      ++place;
    }
  }
  return 0xff;
}

constexpr uint8_t PerkResetStep(std::string_view key) {
  return static_cast<uint8_t>(kFullResetStepsBeforePerks + 1 + FullResetPlace(key));
}

#define QI(key, def, reset, step, expr)                                                                        \
  SaveKey {                                                                                                    \
    key, SaveKind::Int, def, SaveReset::reset, step, [](GameState& s) -> int32_t* { return &s.expr; }, nullptr \
  }
#define QFL(key, def, reset, step, expr)                                                                       \
  SaveKey {                                                                                                    \
    key, SaveKind::Float, def, SaveReset::reset, step, nullptr, [](GameState& s) -> float* { return &s.expr; } \
  }
#define QPERK(chain, perk, key, value) QI(key, 0, Full, PerkResetStep(key), perk.IsBought),

// In the order in which the store is read; the key texts are the save
// format. Each row's reset writes its default back, at its step.
constexpr std::array kKeys = {
    SaveKey{"Wiped", SaveKind::Int, 0, SaveReset::None, 0, nullptr, nullptr},
    QI("RebuildsTotal", 0, Full, 11, RebuildNew.RebuildsTotal),
    QI("RebuildReady", 0, Full, 12, RebuildNew.Ready),
    QUARRY_PERKS(QPERK)  // the twenty perk flags
    QI("Trees", 0, Full, 1, AchievementsCounter.TreesCounter),
    QI("Bricks", 0, Full, 2, AchievementsCounter.BricksCounter),
    QI("Steels", 0, Full, 3, AchievementsCounter.SteelCounter),
    QFL("SpendTime", 0.0f, Full, 4, AchievementsCounter.SpendTimeS),
    QFL("CostLvL", 21.0f, Rebuild, 10, PickaxeLvL.Cost),
    QFL("AutoClickerCost", 40.0f, Rebuild, 11, AutoClicker.Cost),
    QFL("MoneyPrec", 29.0f, Rebuild, 12, MoneyPercent.Cost),
    QFL("ResourcePrec", 35.0f, Rebuild, 13, ResourcesPercent.Cost),
    QFL("PickaxeLvL", 1.0f, Rebuild, 4, PickaxeLvL.LvL),
    QFL("MoneyMulti", 0.0f, Rebuild, 1, MoneyPercent.Multiplier),
    QFL("RMulti", 0.0f, Rebuild, 2, ResourcesPercent.RMultiplier),
    QFL("PerS", 1.0f, Rebuild, 3, AutoClicker.PerS),
    QFL("MoneyFile", 0.0f, Rebuild, 5, MoneyScript.MoneyCount),
    QFL("WoodCount", 0.0f, Rebuild, 7, CounterR.WoodCount),
    QFL("BricksCount", 0.0f, Rebuild, 6, CounterR.BricksCount),
    QFL("SteelCount", 0.0f, Rebuild, 8, CounterR.SteelCount),
    QFL("DMGBonuss", 1.0f, Full, 5, DMG.DMGBonuss),
    QFL("DMGtimer", 0.0f, Full, 6, DMG.timer),
    QI("ADPoints", 0, Full, 7, PickaxeIMG.AdPoints),
    QI("Sellected", 0, Full, 8, PickaxeIMG.Sellected),
    QI("LevelLvl", 1, Rebuild, 9, Spawner.LevelLvL),
    QFL("Music", 1.0f, Full, 9, AudioScriptButton.Music),
    QFL("Sound", 1.0f, Full, 10, AudioScriptButton.Sound),
};

#undef QI
#undef QFL
#undef QPERK

static_assert(kKeys.size() == kSaveKeyCount, "the save format has 46 keys");
static_assert(SaveTableIsWhole(kKeys));

// The rows of one reset, ordered by their steps.
template <SaveReset R>
constexpr auto RowsOf() {
  constexpr size_t count = [] {
    size_t n = 0;
    for (const SaveKey& k : kKeys) n += k.reset == R;
    return n;
  }();
  std::array<uint8_t, count> rows{};
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i].reset == R) rows[kKeys[i].resetStep - 1] = static_cast<uint8_t>(i);
  return rows;
}
constexpr auto kFullRows = RowsOf<SaveReset::Full>();
constexpr auto kRebuildRows = RowsOf<SaveReset::Rebuild>();

constexpr auto kKeyNames = [] {
  std::array<std::string_view, kKeys.size()> names{};
  for (size_t i = 0; i < kKeys.size(); ++i) names[i] = kKeys[i].key;
  return names;
}();

// NaN fails every comparison, so each test is written to hold for it.
constexpr SaveRepair kRepairs[] = {
    {"MoneyFile", [](float v) { return !(v > -std::numeric_limits<float>::infinity()); },
     "no sale could change it, so nothing could be bought again"},
    {"WoodCount", [](float v) { return !(v >= 0.0f && v < std::numeric_limits<float>::infinity()); },
     "the next sale would make the money NaN or lower it"},
    {"BricksCount", [](float v) { return !(v >= 0.0f && v < std::numeric_limits<float>::infinity()); },
     "the next sale would make the money NaN or lower it"},
    {"SteelCount", [](float v) { return !(v >= 0.0f && v < std::numeric_limits<float>::infinity()); },
     "the next sale would make the money NaN or lower it"},
    {"MoneyMulti", [](float v) { return !(v >= 0.0f && v < std::numeric_limits<float>::infinity()); },
     "sales would make the money NaN or take it away"},
    {"RMulti", [](float v) { return !(v >= 0.0f && v < std::numeric_limits<float>::infinity()); },
     "blocks would yield NaN or nothing"},
    {"PickaxeLvL", [](float v) { return !(v > 0.0f); }, "no tap could damage a block, whatever was bought"},
    {"DMGBonuss", [](float v) { return !(v > 0.0f); }, "no tap could damage a block while the bonus lasts"},
    // The game's prices start above 0 and only grow (to infinity at most,
    // which only stops buying): any other price could never be paid, or
    // would pay the buyer.
    {"CostLvL", [](float v) { return !(v > 0.0f); }, "buying would cost nothing, pay money or never be possible"},
    {"AutoClickerCost", [](float v) { return !(v > 0.0f); },
     "buying would cost nothing, pay money or never be possible"},
    {"MoneyPrec", [](float v) { return !(v > 0.0f); }, "buying would cost nothing, pay money or never be possible"},
    {"ResourcePrec", [](float v) { return !(v > 0.0f); }, "buying would cost nothing, pay money or never be possible"},
    {"PerS", [](float v) { return !(v >= 0.0f); }, "the auto-clicker would never deal damage again"},
};

constexpr bool RepairsNameFloatKeys() {
  for (const SaveRepair& r : kRepairs) {
    bool found = false;
    for (const SaveKey& k : kKeys) found = found || (k.key == r.key && k.kind == SaveKind::Float);
    if (!found) return false;
  }
  return true;
}
static_assert(RepairsNameFloatKeys(), "every repair names a float key of the table");

void SetToDefault(const SaveKey& k, GameState& s) {
  if (k.kind == SaveKind::Int)
    *k.intField(s) = static_cast<int32_t>(k.defaultValue);
  else
    *k.floatField(s) = k.defaultValue;
}

}  // namespace

const std::array<SaveKey, kSaveKeyCount>& SaveKeys() { return kKeys; }

std::span<const std::string_view> SaveKeyNames() { return kKeyNames; }

std::span<const SaveRepair> SaveRepairs() { return kRepairs; }

std::string UncheckedSaveProblem(const PrefEntries& entries) {
  const PrefValue wipedOnce = PrefValue::OfInt(1);
  const PrefValue* wiped = nullptr;
  bool progress = false;
  for (const auto& [key, value] : entries) {
    if (key == kKeys[0].key) {
      wiped = &value;
      continue;
    }
    for (const SaveKey& k : kKeys) {
      if (k.key != key) continue;
      const PrefValue start = k.kind == SaveKind::Int ? PrefValue::OfInt(static_cast<int32_t>(k.defaultValue))
                                                      : PrefValue::OfFloat(k.defaultValue);
      progress = progress || value != start;
    }
  }
  if (!progress || (wiped && *wiped == wipedOnce)) return {};
  return std::string(wiped ? "Wiped is not 1" : "no Wiped line") + " while other keys hold progress";
}

std::span<const uint8_t> ResetRows(SaveReset which) {
  switch (which) {
    case SaveReset::Full:
      return kFullRows;
    case SaveReset::Rebuild:
      return kRebuildRows;
    case SaveReset::None:
      break;
  }
  return {};
}

void SaveScript::OnBegin() {
  PrefStore& store = W().Prefs();
  for (size_t i = 0; i < kKeys.size(); ++i) {
    slots_[i] = store.SlotFor(kKeys[i].key);
    store.Watch(slots_[i]);
  }
  fields_[0] = &Wiped;
  for (size_t i = 1; i < kKeys.size(); ++i)
    fields_[i] = kKeys[i].kind == SaveKind::Int ? static_cast<const void*>(kKeys[i].intField(S()))
                                                : static_cast<const void*>(kKeys[i].floatField(S()));

  Wiped = store.GetInt(slots_[0], static_cast<int32_t>(kKeys[0].defaultValue));
  // Every later start asks for this scene, which does not exist, so the
  // request changes nothing and the player stays on the mining screen.
  if (Wiped == 1) W().LoadScene(std::string_view("level1"));
  for (size_t i = 1; i < kKeys.size(); ++i) {
    const SaveKey& k = kKeys[i];
    if (k.kind == SaveKind::Int)
      *k.intField(S()) = store.GetInt(slots_[i], static_cast<int32_t>(k.defaultValue));
    else
      *k.floatField(S()) = store.GetFloat(slots_[i], k.defaultValue);
  }
  for (const SaveRepair& repair : kRepairs)
    for (const SaveKey& k : kKeys) {
      if (k.key != repair.key) continue;
      float& field = *k.floatField(S());
      if (!repair.hostile(field)) continue;
      W().GetLog().Warning("the save's " + std::string(k.key) + " held " + FloatText(field) + ": " +
                           std::string(repair.why) + "; it is set to " + FloatText(k.defaultValue));
      field = k.defaultValue;
    }
  // A save that existed but was damaged or lost is no fresh install, even if
  // the "Wiped" line was among what could not be read.
  if (Wiped == 0 && store.Origin() == PrefOrigin::Damaged) {
    Wiped = 1;
  } else if (Wiped == 0) {
    ResetGame(S(), W());
    Wiped = 1;
  }
}

void SaveScript::Tick() {
  PrefStore& store = W().Prefs();
  const bool all = !wroteAll_ || store.Generation() != generation_;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    uint32_t bits;
    std::memcpy(&bits, fields_[i], sizeof bits);
    if (!all && bits == written_[i]) continue;
    written_[i] = bits;
    int32_t whole;
    float real;
    std::memcpy(&whole, &bits, sizeof whole);
    std::memcpy(&real, &bits, sizeof real);
    if (kKeys[i].kind == SaveKind::Int)
      store.SetInt(slots_[i], whole);
    else
      store.SetFloat(slots_[i], real);
  }
  wroteAll_ = true;
  generation_ = store.Generation();
}

void SaveScript::ResetGame(GameState& s, World& w) {
  Tell(s, GameEvent::FullReset);
  for (uint8_t row : kFullRows) SetToDefault(kKeys[row], s);
  Reset(s, w);
}

void SaveScript::Reset(GameState& s, World& w) {
  for (uint8_t row : kRebuildRows) SetToDefault(kKeys[row], s);
  w.Destroy(w.FindWithTag(tags::Boss));
  w.Destroy(w.FindWithTag(tags::MiningObject));
  // The prices follow the new bases at once, so the old run's prices are
  // neither shown nor charged after a reset.
  DerivePrices(s, s.BuyMultiplier.HowMuch);
}

}  // namespace quarry
