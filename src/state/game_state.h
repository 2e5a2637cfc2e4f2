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

// The price fields every priced upgrade has. Each upgrade's growth per level
// is its own constant CostScale, which nothing writes.
struct PricedUpgradeState {
  float Cost = 0;      // price base: one more step costs Cost x CostScale
  float CostReal = 0;  // price of the chosen buy quantity
  float CostDiv = 0;   // CostReal scaled for display
};

struct GameState {
  struct {
    float timer = 0;         // seconds since the last kill; a block comes once it passes 0.1
    int32_t LevelLvL = 0;    // the mining level
    int32_t KillCount = 0;   // blocks broken since the last boss was beaten
    float Bosstimer = 0;     // seconds left to beat the boss
    std::string BosstimerS;  // Bosstimer as last shown, one decimal
    bool BossMode = false;   // a boss fight is on, from the boss's first placing until it is beaten
    float RandomTimer = 0;   // seconds since the last bonus hit; the bonus target grows likelier with it
    int32_t LvlBonus = 0;    // LevelLvL / 5, truncated
    int32_t NeedKill = 0;    // kills that call the boss: 10, or fewer with the kills perks
  } Spawner;

  struct {
    float HP = 0;  // hit points of the block or boss that stands now
  } HPBarShow;

  struct {
    float DMGD = 0;       // damage of the last tap before its random factor
    float DMGBShow = 0;   // damage of the last tap, random factor included
    float DMGBonuss = 0;  // damage multiplier from rewarded videos; 1 while no bonus runs
    float timer = 0;      // seconds left of the damage bonus; keeps falling below 0 when none runs
    ObjectRef target;     // the block or boss that the tap shake turns
  } DMG;

  struct {
    float BonussDMG = 0;  // damage of the last bonus hit
  } BonusDMG;

  struct {
    float BossHPDown = 0;  // fraction taken off a new boss's hit points by the boss perks
  } BossScript;

  struct {
    float DMGDeal = 0;    // the number the next floating text shows; shortened in place as it begins
    float TextColor = 0;  // colour code of the next floating text: 0 tap, 1 idle, 2 bonus hit
  } FloatingDMG;

  struct {
    const Template* Prefab = nullptr;  // the floating-text template, from "FloatingDMG/DMGHits"
    ObjectRef canvas;                  // the layer tagged "HitDMG" that floating texts go under
  } FloatingDMGSpawner;

  struct {
    float WoodCount = 0;       // wood owned
    float SteelCount = 0;      // steel owned
    float BricksCount = 0;     // bricks owned
    float WoodCountDiv = 0;    // wood scaled for display
    float BricksCountDiv = 0;  // bricks scaled for display
    float SteelCountDiv = 0;   // steel scaled for display
  } CounterR;

  struct {
    float MoneyCount = 0;  // money
    float MoneyDiv = 0;    // money scaled for display
  } MoneyScript;

  struct PickaxeLvLState : PricedUpgradeState {
    static constexpr float CostScale = 1.24f;
    float LvL = 0;  // pickaxe level, the base of tap damage
  } PickaxeLvL;

  struct AutoClickerState : PricedUpgradeState {
    static constexpr float CostScale = 1.22f;
    float PerS = 0;  // idle damage per second before multipliers
  } AutoClicker;

  struct MoneyPercentState : PricedUpgradeState {
    static constexpr float CostScale = 1.22f;
    float Multiplier = 0;  // percent added to the proceeds of selling
  } MoneyPercent;

  struct ResourcesPercentState : PricedUpgradeState {
    static constexpr float CostScale = 1.21f;
    float RMultiplier = 0;  // percent added to block yields
  } ResourcesPercent;

  struct {
    int32_t HowMuch = 0;  // buy quantity: 1, 10 or 100
  } BuyMultiplier;

  struct {
    int32_t Ready = 0;          // 1 once a rebuild has been made
    int32_t RebuildsTotal = 0;  // rebuild points, spent on perks
    float RebuildPlus = 0;      // fraction added to the points of a rebuild, from the rebuild perks
  } RebuildNew;

  // One flag per perk offer, named after its class: PickaxeDMG3.IsBought and
  // the other nineteen of perk_list.h.
#define QUARRY_PERK_MEMBER(chain, perk, key, value) PerkFlag perk;
  QUARRY_PERKS(QUARRY_PERK_MEMBER)
#undef QUARRY_PERK_MEMBER

  struct {
    int32_t Sellected = 0;  // number of the chosen pickaxe skin
    int32_t AdPoints = 0;   // ad points, a running total that is never spent
  } PickaxeIMG;

  struct {
    std::string gameId = std::string(AdGameId());  // identifier passed to the advertising service
    float timer = 0;                               // interstitial pacing clock
  } AD;

  struct {
    bool CodeAccepted = false;  // the special code has been entered
  } SpecialCode;

  struct {
    bool LoadUI = false;  // a panel or dialog is open
  } Open;

  struct {
    int32_t TreesCounter = 0;   // wood blocks broken, ever
    int32_t BricksCounter = 0;  // brick blocks broken, ever
    int32_t SteelCounter = 0;   // steel blocks broken, ever
    float SpendTimeS = 0;       // seconds played
    float SpendTimeH = 0;       // SpendTimeS in hours
  } AchievementsCounter;

  struct {
    float Music = 0;  // music switch: 1 on, 0 off
    float Sound = 0;  // sound-effects switch: 1 on, 0 off
  } AudioScriptButton;
};

}  // namespace quarry
