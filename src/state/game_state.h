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

// The price fields every priced upgrade has: the price base, the price of
// the chosen buy quantity and its display copy. Each upgrade's growth per
// level is its own constant CostScale, which nothing writes.
struct PricedUpgradeState {
  float Cost = 0;
  float CostReal = 0;
  float CostDiv = 0;
};

struct GameState {
  struct {
    float timer = 0;
    int32_t LevelLvL = 0;
    int32_t KillCount = 0;
    float Bosstimer = 0;
    std::string BosstimerS;
    bool BossMode = false;
    float RandomTimer = 0;
    int32_t LvlBonus = 0;
    int32_t NeedKill = 0;
  } Spawner;

  struct {
    float HP = 0;
  } HPBarShow;

  struct {
    float DMGD = 0;
    float DMGBShow = 0;
    float DMGBonuss = 0;
    float timer = 0;
    ObjectRef target;
  } DMG;

  struct {
    float BonussDMG = 0;
  } BonusDMG;

  struct {
    float BossHPDown = 0;
  } BossScript;

  struct {
    float DMGDeal = 0;
    float TextColor = 0;
  } FloatingDMG;

  struct {
    const Template* Prefab = nullptr;
    ObjectRef canvas;
  } FloatingDMGSpawner;

  struct {
    float WoodCount = 0;
    float SteelCount = 0;
    float BricksCount = 0;
    float WoodCountDiv = 0;
    float BricksCountDiv = 0;
    float SteelCountDiv = 0;
  } CounterR;

  struct {
    float MoneyCount = 0;
    float MoneyDiv = 0;
  } MoneyScript;

  struct PickaxeLvLState : PricedUpgradeState {
    static constexpr float CostScale = 1.24f;
    float LvL = 0;
  } PickaxeLvL;

  struct AutoClickerState : PricedUpgradeState {
    static constexpr float CostScale = 1.22f;
    float PerS = 0;
  } AutoClicker;

  struct MoneyPercentState : PricedUpgradeState {
    static constexpr float CostScale = 1.22f;
    float Multiplier = 0;
  } MoneyPercent;

  struct ResourcesPercentState : PricedUpgradeState {
    static constexpr float CostScale = 1.21f;
    float RMultiplier = 0;
  } ResourcesPercent;

  struct {
    int32_t HowMuch = 0;
  } BuyMultiplier;

  struct {
    int32_t Ready = 0;
    int32_t RebuildsTotal = 0;
    float RebuildPlus = 0;
  } RebuildNew;

  // One flag per perk offer, named after its class: PickaxeDMG3.IsBought and
  // the other nineteen of perk_list.h.
#define QUARRY_PERK_MEMBER(chain, perk, key, value) PerkFlag perk;
  QUARRY_PERKS(QUARRY_PERK_MEMBER)
#undef QUARRY_PERK_MEMBER

  struct {
    int32_t Sellected = 0;
    int32_t AdPoints = 0;
  } PickaxeIMG;

  struct {
    std::string gameId = std::string(AdGameId());
    float timer = 0;
  } AD;

  struct {
    bool CodeAccepted = false;
  } SpecialCode;

  struct {
    bool LoadUI = false;
  } Open;

  struct {
    int32_t TreesCounter = 0;
    int32_t BricksCounter = 0;
    int32_t SteelCounter = 0;
    float SpendTimeS = 0;
    float SpendTimeH = 0;
  } AchievementsCounter;

  struct {
    float Music = 0;
    float Sound = 0;
  } AudioScriptButton;
};

}  // namespace quarry
