// Every field that more than one component shares, one record per owner
// class, so code reads as the game speaks: S.Spawner.LevelLvL.
// Program start is GameState{}: the member initialisers are the start values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/world.h"
#include "state/perk_list.h"
#include "state/settings.h"
#include "state/statistics.h"

namespace quarry {

// Scene tags through which components find each other's objects.
namespace tags {
inline constexpr std::string_view MiningObject = "MiningObject";
inline constexpr std::string_view Boss = "Boss";
inline constexpr std::string_view Respawn = "Respawn";
inline constexpr std::string_view BonusPref = "BonusPref";
inline constexpr std::string_view BonusDMG = "BonusDMG";
inline constexpr std::string_view HitDMG = "HitDMG";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view ShopMenuUI = "ShopMenuUI";
inline constexpr std::string_view Skins = "Skins";
inline constexpr std::string_view RebuildMenuUI = "RebuildMenuUI";
inline constexpr std::string_view Music = "music";
}  // namespace tags

// The scenes by build index: the start menu must come first, since the back
// key on the mining screen loads scene 0.
inline constexpr int kMenuScene = 0;
inline constexpr int kGameScene = 1;

// The game's identifier at the advertising service: seven decimal digits,
// set by the build (QUARRY_AD_GAME_ID) in one source file.
std::string_view AdGameId();

// Each record's fields, declared once: F(owner, type, name, start) with the
// field's meaning beside it. The members of GameState and the script's named
// access (state_fields.cpp) are both expanded from these lists.
#define QUARRY_SPAWNER_FIELDS(F, owner)                                                                      \
  F(owner, float, timer, 0)             /* seconds since the last kill; a block comes once it passes 0.1 */  \
  F(owner, int32_t, LevelLvL, 0)        /* the mining level */                                               \
  F(owner, int32_t, KillCount, 0)       /* blocks broken since the last boss was beaten */                   \
  F(owner, float, Bosstimer, 0)         /* seconds left to beat the boss */                                  \
  F(owner, std::string, BosstimerS, {}) /* Bosstimer as last shown, one decimal */                           \
  F(owner, bool, BossMode, false)       /* a boss fight is on, from the boss's first placing until beaten */ \
  F(owner, float, RandomTimer, 0)       /* seconds since the last bonus hit; the target grows likelier */    \
  F(owner, int32_t, LvlBonus, 0)        /* LevelLvL / 5, truncated */                                        \
  F(owner, int32_t, NeedKill, 0)        /* kills that call the boss: 10, or fewer with the kills perks */

#define QUARRY_HPBARSHOW_FIELDS(F, owner) F(owner, float, HP, 0) /* hit points of the block or boss that stands now */

#define QUARRY_DMG_FIELDS(F, owner)                                                                            \
  F(owner, float, DMGD, 0)        /* damage of the last tap before its random factor */                        \
  F(owner, float, DMGBShow, 0)    /* damage of the last tap, random factor included */                         \
  F(owner, float, DMGBonuss, 0)   /* damage multiplier from rewarded videos; 1 while no bonus runs */          \
  F(owner, float, timer, 0)       /* seconds left of the damage bonus; keeps falling below 0 when none runs */ \
  F(owner, ObjectRef, target, {}) /* the block or boss that the tap shake turns */

#define QUARRY_BONUSDMG_FIELDS(F, owner) F(owner, float, BonussDMG, 0) /* damage of the last bonus hit */

#define QUARRY_BOSSSCRIPT_FIELDS(F, owner) \
  F(owner, float, BossHPDown, 0) /* fraction taken off a new boss's hit points by the boss perks */

#define QUARRY_FLOATINGDMG_FIELDS(F, owner)                                                           \
  F(owner, float, DMGDeal, 0)   /* the number the next floating text shows; shortened as it begins */ \
  F(owner, float, TextColor, 0) /* colour code of the next floating text: 0 tap, 1 idle, 2 bonus hit */

#define QUARRY_FLOATINGDMGSPAWNER_FIELDS(F, owner)                                                   \
  F(owner, const Template*, Prefab, nullptr) /* the floating-text template, "FloatingDMG/DMGHits" */ \
  F(owner, ObjectRef, canvas, {})            /* the layer tagged "HitDMG" that floating texts go under */

#define QUARRY_COUNTERR_FIELDS(F, owner)                             \
  F(owner, float, WoodCount, 0)      /* wood owned */                \
  F(owner, float, SteelCount, 0)     /* steel owned */               \
  F(owner, float, BricksCount, 0)    /* bricks owned */              \
  F(owner, float, WoodCountDiv, 0)   /* wood scaled for display */   \
  F(owner, float, BricksCountDiv, 0) /* bricks scaled for display */ \
  F(owner, float, SteelCountDiv, 0)  /* steel scaled for display */

#define QUARRY_MONEYSCRIPT_FIELDS(F, owner)  \
  F(owner, float, MoneyCount, 0) /* money */ \
  F(owner, float, MoneyDiv, 0)   /* money scaled for display */

// The price fields every priced upgrade has, after its own.
#define QUARRY_PRICE_FIELDS(F, owner)                                                 \
  F(owner, float, Cost, 0)     /* price base: one more step costs Cost x CostScale */ \
  F(owner, float, CostReal, 0) /* price of the chosen buy quantity */                 \
  F(owner, float, CostDiv, 0)  /* CostReal scaled for display */

#define QUARRY_PICKAXELVL_FIELDS(F, owner) F(owner, float, LvL, 0)   /* pickaxe level, the base of tap damage */
#define QUARRY_AUTOCLICKER_FIELDS(F, owner) F(owner, float, PerS, 0) /* idle damage per second before multipliers */
#define QUARRY_MONEYPERCENT_FIELDS(F, owner) F(owner, float, Multiplier, 0)      /* percent added to selling */
#define QUARRY_RESOURCESPERCENT_FIELDS(F, owner) F(owner, float, RMultiplier, 0) /* percent added to yields */

#define QUARRY_BUYMULTIPLIER_FIELDS(F, owner) F(owner, int32_t, HowMuch, 0) /* buy quantity: 1, 10 or 100 */

#define QUARRY_REBUILDNEW_FIELDS(F, owner)                                 \
  F(owner, int32_t, Ready, 0)         /* 1 once a rebuild has been made */ \
  F(owner, int32_t, RebuildsTotal, 0) /* rebuild points, spent on perks */ \
  F(owner, float, RebuildPlus, 0)     /* fraction added to the points of a rebuild, from perks */

#define QUARRY_PICKAXEIMG_FIELDS(F, owner)                                \
  F(owner, int32_t, Sellected, 0) /* number of the chosen pickaxe skin */ \
  F(owner, int32_t, AdPoints, 0)  /* ad points, a running total that is never spent */

#define QUARRY_AD_FIELDS(F, owner)                                                                 \
  F(owner, std::string, gameId, std::string(AdGameId())) /* identifier passed to the ad service */ \
  F(owner, float, timer, 0)                              /* interstitial pacing clock */

#define QUARRY_SPECIALCODE_FIELDS(F, owner) F(owner, bool, CodeAccepted, false) /* the special code was entered */

#define QUARRY_OPEN_FIELDS(F, owner) F(owner, bool, LoadUI, false) /* a panel or dialog is open */

#define QUARRY_ACHIEVEMENTSCOUNTER_FIELDS(F, owner)                   \
  F(owner, int32_t, TreesCounter, 0)  /* wood blocks broken, ever */  \
  F(owner, int32_t, BricksCounter, 0) /* brick blocks broken, ever */ \
  F(owner, int32_t, SteelCounter, 0)  /* steel blocks broken, ever */ \
  F(owner, float, SpendTimeS, 0)      /* seconds played */            \
  F(owner, float, SpendTimeH, 0)      /* SpendTimeS in hours */

#define QUARRY_AUDIOSCRIPTBUTTON_FIELDS(F, owner)           \
  F(owner, float, Music, 0) /* music switch: 1 on, 0 off */ \
  F(owner, float, Sound, 0) /* sound-effects switch: 1 on, 0 off */

// The records in their order: RECORD(owner, fields), UPGRADE(owner, growth
// per level, its own fields) for the four priced upgrades (each with its
// State type and its constant CostScale, which nothing writes), and PERK for
// the twenty perk flags of perk_list.h (PickaxeDMG3.IsBought and the rest).
#define QUARRY_STATE_RECORDS(RECORD, UPGRADE, PERK)                \
  RECORD(Spawner, QUARRY_SPAWNER_FIELDS)                           \
  RECORD(HPBarShow, QUARRY_HPBARSHOW_FIELDS)                       \
  RECORD(DMG, QUARRY_DMG_FIELDS)                                   \
  RECORD(BonusDMG, QUARRY_BONUSDMG_FIELDS)                         \
  RECORD(BossScript, QUARRY_BOSSSCRIPT_FIELDS)                     \
  RECORD(FloatingDMG, QUARRY_FLOATINGDMG_FIELDS)                   \
  RECORD(FloatingDMGSpawner, QUARRY_FLOATINGDMGSPAWNER_FIELDS)     \
  RECORD(CounterR, QUARRY_COUNTERR_FIELDS)                         \
  RECORD(MoneyScript, QUARRY_MONEYSCRIPT_FIELDS)                   \
  UPGRADE(PickaxeLvL, 1.24f, QUARRY_PICKAXELVL_FIELDS)             \
  UPGRADE(AutoClicker, 1.22f, QUARRY_AUTOCLICKER_FIELDS)           \
  UPGRADE(MoneyPercent, 1.22f, QUARRY_MONEYPERCENT_FIELDS)         \
  UPGRADE(ResourcesPercent, 1.21f, QUARRY_RESOURCESPERCENT_FIELDS) \
  RECORD(BuyMultiplier, QUARRY_BUYMULTIPLIER_FIELDS)               \
  RECORD(RebuildNew, QUARRY_REBUILDNEW_FIELDS)                     \
  QUARRY_PERKS(PERK)                                               \
  RECORD(PickaxeIMG, QUARRY_PICKAXEIMG_FIELDS)                     \
  RECORD(AD, QUARRY_AD_FIELDS)                                     \
  RECORD(SpecialCode, QUARRY_SPECIALCODE_FIELDS)                   \
  RECORD(Open, QUARRY_OPEN_FIELDS)                                 \
  RECORD(AchievementsCounter, QUARRY_ACHIEVEMENTSCOUNTER_FIELDS)   \
  RECORD(AudioScriptButton, QUARRY_AUDIOSCRIPTBUTTON_FIELDS)

// The price fields every priced upgrade has; each upgrade's growth per level
// is its own constant CostScale.
struct PricedUpgradeState {
#define QUARRY_STATE_MEMBER(owner, type, name, start) type name = start;
  QUARRY_PRICE_FIELDS(QUARRY_STATE_MEMBER, PricedUpgradeState)
};

struct GameState {
#define QUARRY_STATE_RECORD(owner, FIELDS) \
  struct {                                 \
    FIELDS(QUARRY_STATE_MEMBER, owner)     \
  } owner;
#define QUARRY_STATE_UPGRADE(owner, growth, FIELDS) \
  struct owner##State : PricedUpgradeState {        \
    static constexpr float CostScale = growth;      \
    FIELDS(QUARRY_STATE_MEMBER, owner)              \
  } owner;
#define QUARRY_STATE_PERK(chain, perk, key, value) PerkFlag perk;
  QUARRY_STATE_RECORDS(QUARRY_STATE_RECORD, QUARRY_STATE_UPGRADE, QUARRY_STATE_PERK)
#undef QUARRY_STATE_RECORD
#undef QUARRY_STATE_UPGRADE
#undef QUARRY_STATE_PERK
#undef QUARRY_STATE_MEMBER

  // Not the game's own: the player's settings on this device, which the host
  // keeps in their own store. Read here, changed by the settings panel and
  // the script's "setting".
  Settings settings;
  // Not the game's own either: the statistics' figures, which travel with
  // the save under keys of their own, and who hears the game's events.
  StatFigures stats;
  GameEventListener* events = nullptr;
};

// Tells the statistics of one of the game's events (state/statistics.h).
inline void Tell(GameState& s, GameEvent event, int32_t kind = 0, float amount = 0) {
  if (s.events) s.events->Hear(event, kind, amount);
}
inline void TellAway(GameState& s, const AwayCredit& credit) {
  if (s.events) s.events->CreditAway(credit);
}

}  // namespace quarry
