// Loading and saving the 46 persisted fields, the first-run wipe, the two
// resets and the reset dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/save_script.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

using testing_support::GameFixture;

// The fresh-install value of every key.
std::map<std::string, std::string> FreshInstall() {
  // The kind goes into the text with the value, so a number stored under the wrong kind fails the
  // comparison too: CostLvL becomes "float 21", which differs from "int 21".
  std::map<std::string, std::string> m;
  for (const SaveKey& k : SaveKeys())
    m[std::string(k.key)] = k.kind == SaveKind::Int ? "int " + std::to_string(static_cast<int>(k.defaultValue))
                                                    : "float " + std::to_string(static_cast<int>(k.defaultValue));
  // Replaces the table's default of 0. The first start wipes the store and marks that with a 1, so
  // 0 is not what a started game leaves behind.
  m["Wiped"] = "int 1";
  return m;
}

// The store without the statistics' keys, which are not the game's.
std::map<std::string, std::string> StoreContents(PrefStore& store) {
  // Builds the same text form as FreshInstall, so the two maps compare directly. Map equality
  // works both ways: a key too many in the store fails as surely as one too few.
  std::map<std::string, std::string> m;
  store.ForEach([&](std::string_view key, PrefValue v) {
    if (key.starts_with("stats.")) return;
    // Cuts a float to its whole part, as FreshInstall does. A stored 21.5 would also read "float
    // 21", so tests of fractional values read the store or the fields directly.
    m[std::string(key)] = v.kind == PrefKind::Int ? "int " + std::to_string(v.AsInt())
                                                  : "float " + std::to_string(static_cast<int>(v.AsFloat()));
  });
  return m;
}

class SaveTest : public GameFixture {
 protected:
  void SetUp() override {}  // each test starts the game when its store is ready
};

TEST_F(SaveTest, TheKeyTableIsTheSaveFormat) {
  int ints = 0, floats = 0;
  // The conditional yields the counter itself, not a copy, so the increment lands on the one
  // chosen. The two totals below add up to the 46 keys.
  for (const SaveKey& k : SaveKeys()) (k.kind == SaveKind::Int ? ints : floats)++;
  EXPECT_EQ(ints, 29);
  EXPECT_EQ(floats, 17);
  EXPECT_EQ(SaveKeys()[0].key, "Wiped");
  // Positions count from zero: 26 integer keys fill 0 to 25 and five floats 26 to 30, which puts
  // PickaxeLvL at 31. The two levels differ in kind, and reading one with the other's kind would
  // lose the stored value.
  EXPECT_EQ(SaveKeys()[31].key, "PickaxeLvL");
  EXPECT_EQ(SaveKeys()[31].kind, SaveKind::Float);
  EXPECT_EQ(SaveKeys()[43].key, "LevelLvl");
  EXPECT_EQ(SaveKeys()[43].kind, SaveKind::Int);
}

// Every key in read order, with its kind and default: the save format.
TEST_F(SaveTest, EveryKeyKeepsItsPlaceKindAndDefault) {
  // Each entry is a key, then i or f for its kind, then its default. Comparing one long string
  // pins the order as well, which a map or set would not.
  const char* expected =
      "Wiped i0 RebuildsTotal i0 RebuildReady i0 DMG3 i0 DMG5 i0 DMG7 i0 DMG20 i0 BossHP4 i0 BossHP9 i0 BossHP14 i0 "
      "BossHP25 i0 MinMonsters9 i0 MinMonsters8 i0 MinMonsters7 i0 MinMonsters5 i0 RebuildPlus5 i0 RebuildPlus10 i0 "
      "RebuildPlus20 i0 RebuildPlus30 i0 IdleDMG10 i0 IdleDMG20 i0 IdleDMG30 i0 IdleDMG40 i0 Trees i0 Bricks i0 "
      "Steels i0 SpendTime f0 CostLvL f21 AutoClickerCost f40 MoneyPrec f29 ResourcePrec f35 PickaxeLvL f1 "
      "MoneyMulti f0 RMulti f0 PerS f1 MoneyFile f0 WoodCount f0 BricksCount f0 SteelCount f0 DMGBonuss f1 "
      "DMGtimer f0 ADPoints i0 Sellected i0 LevelLvl i1 Music f1 Sound f1";
  std::string got;
  for (const SaveKey& k : SaveKeys()) {
    if (!got.empty()) got += ' ';
    got += std::string(k.key) + (k.kind == SaveKind::Int ? " i" : " f");
    // Every default is a whole number; a fraction would show here.
    got += k.defaultValue == static_cast<float>(static_cast<int>(k.defaultValue))
               ? std::to_string(static_cast<int>(k.defaultValue))
               : std::to_string(k.defaultValue);
  }
  EXPECT_EQ(got, expected);
}

// A row left out of the table's initialiser, or two rows at one reset step,
// make a table that the save component refuses to compile with.
constexpr SaveKey kWipedRow{"Wiped", SaveKind::Int, 0, SaveReset::None, 0, nullptr, nullptr};
// An integer row fills the first accessor and leaves the second null. The lambda captures nothing,
// so it converts to a plain function pointer and the row can be constexpr.
constexpr SaveKey kTreesRow{"Trees", SaveKind::Int,
                            0,       SaveReset::Full,
                            1,       [](GameState& s) -> int32_t* { return &s.AchievementsCounter.TreesCounter; },
                            nullptr};
// Shares step 1 with the Trees row on purpose, so that a table holding both has a repeated step as
// its one defect.
constexpr SaveKey kBricksRow{"Bricks", SaveKind::Int,
                             0,        SaveReset::Full,
                             1,        [](GameState& s) -> int32_t* { return &s.AchievementsCounter.BricksCounter; },
                             nullptr};
// The accepted table comes first as a control: without it, a check that rejected everything would
// satisfy the three lines below. All four are decided while compiling, so a break stops the build.
static_assert(SaveTableIsWhole(std::array<SaveKey, 2>{kWipedRow, kTreesRow}));
// Three places but two initialisers: the language fills the last row with empty values instead of
// reporting an error, which is why the table needs a check of its own.
static_assert(!SaveTableIsWhole(std::array<SaveKey, 3>{kWipedRow, kTreesRow}), "short initialiser");
static_assert(!SaveTableIsWhole(std::array<SaveKey, 3>{kWipedRow, kTreesRow, kBricksRow}), "step 1 twice");
static_assert(!SaveTableIsWhole(std::array<SaveKey, 2>{kTreesRow, kWipedRow}), "Wiped comes first");

TEST_F(SaveTest, FreshInstallStartsWithTheFullResetValuesAndStoresThemAfterOneFrame) {
  StartGame();
  EXPECT_EQ(StoreContents(session_.Store()), FreshInstall());
  EXPECT_EQ(S().PickaxeLvL.LvL, 1.0f);
  EXPECT_EQ(S().Spawner.LevelLvL, 1);
  EXPECT_EQ(S().DMG.DMGBonuss, 1.0f);
  // CostReal has no key of its own. It follows from the loaded CostLvL: one level costs 21 * 1.24
  // = 26.04.
  EXPECT_EQ(S().PickaxeLvL.CostReal, 26.04f) << "prices derived after the load";
  EXPECT_EQ(Query("get SaveScript.Wiped"), "1");
}

// The store holds every field as the last frame left it: a field that moved
// is written in the next frame, and so is one whose stored value something
// else changed meanwhile (a script's pref, another writer), with every other
// writer's value replaced.
TEST_F(SaveTest, EveryFrameLeavesTheStoreHoldingEveryField) {
  StartGame();
  PrefStore& store = session_.Store();
  S().MoneyScript.MoneyCount = 42;
  Frames(1);
  EXPECT_EQ(store.GetFloat("MoneyFile", -1), 42.0f);
  // Changes the store behind the fields' back, while the fields stay at 42 and 1. The direct write
  // after it does the same without going through a script.
  Run("pref MoneyFile float 7\npref LevelLvl int 9");
  store.SetFloat("PickaxeLvL", 3);
  Frames(1);
  // The fallback of -1 differs from each expected value, so a key absent from the store cannot
  // pass for a correct one.
  EXPECT_EQ(store.GetFloat("MoneyFile", -1), 42.0f);
  EXPECT_EQ(store.GetInt("LevelLvl", -1), 1);
  EXPECT_EQ(store.GetFloat("PickaxeLvL", -1), 1.0f);
  // Negative zero equals zero in a float comparison, so the sign bit has to be tested. The
  // fallback of 1 is positive and would fail.
  S().MoneyScript.MoneyCount = -0.0f;
  Frames(1);
  EXPECT_TRUE(std::signbit(store.GetFloat("MoneyFile", 1))) << "a zero's sign is the field's";
}

TEST_F(SaveTest, ProgressWithoutTheWipedKeyIsWipedOnceThenKept) {
  // Written before the game starts, so the load finds progress but no Wiped key, which then reads
  // as its default of 0.
  Run("pref MoneyFile float 500\npref LevelLvl int 7\npref DMG3 int 1");
  StartGame();
  EXPECT_EQ(S().MoneyScript.MoneyCount, 0.0f);
  EXPECT_EQ(S().Spawner.LevelLvL, 1);
  EXPECT_EQ(S().PickaxeDMG3.IsBought, 0);
  S().MoneyScript.MoneyCount = 42;
  // This frame carries the 42 from the field into the store. Without it the restart would have
  // nothing but the wiped value to read back.
  Frames(1);
  Run("restart\nload Game");
  Frames(1);
  EXPECT_EQ(S().MoneyScript.MoneyCount, 42.0f) << "from the second start on, progress persists";
}

TEST_F(SaveTest, RestartBringsBackEveryPersistedFieldAndDropsTheRest) {
  StartGame();
  // A distinct value in every persisted field.
  int i = 0;
  for (const SaveKey& k : SaveKeys()) {
    // Counts before the skip, so a key's number is its place in the table plus one: LevelLvl gets
    // 144 and MoneyFile 36.5. No default is that large an integer or has a fraction, so a field
    // that fell back to its default shows.
    ++i;
    if (k.key == "Wiped") continue;
    if (k.kind == SaveKind::Int)
      *k.intField(S()) = 100 + i;
    else
      *k.floatField(S()) = 0.5f + static_cast<float>(i);
  }
  // These three have no key in the table, so the restart must bring them back to a new game's
  // values.
  S().Spawner.KillCount = 7;
  S().Spawner.BossMode = true;
  S().Spawner.Bosstimer = 3;
  Frames(1);
  // Copied after the frame, because the game may move a field while it runs. The copy then matches
  // what that frame stored, not what the loop above assigned.
  GameState before = S();
  Run("restart\nload Game");
  Frames(1);
  i = 0;
  for (const SaveKey& k : SaveKeys()) {
    if (k.key == "Wiped") continue;
    if (k.kind == SaveKind::Int)
      EXPECT_EQ(*k.intField(S()), *k.intField(before)) << k.key;
    else
      EXPECT_EQ(*k.floatField(S()), *k.floatField(before)) << k.key;
  }
  EXPECT_EQ(S().Spawner.KillCount, 0);
  EXPECT_FALSE(S().Spawner.BossMode);
  EXPECT_EQ(S().BuyMultiplier.HowMuch, 1);
}

TEST_F(SaveTest, WipedStoreRequestsTheMissingSceneAndStillLoads) {
  // Wiped at 1 lets the progress load instead of being reset. LevelLvl is given as a float on
  // purpose, against its integer kind in the table.
  Run("pref Wiped int 1\npref MoneyFile float 12.5\npref LevelLvl float 9");
  StartGame();
  EXPECT_EQ(Query("scene"), "Game") << "the request for a scene that does not exist changes nothing";
  EXPECT_EQ(S().MoneyScript.MoneyCount, 12.5f);
  EXPECT_EQ(S().Spawner.LevelLvL, 1) << "a key is read with its own kind; the wrong kind reads the default";
}

TEST_F(SaveTest, UnusualWipedValueNeitherResetsNorChanges) {
  // Neither the 0 that brings on the wipe nor the 1 that marks it done. The negative money would
  // show any clamping during the load.
  Run("pref Wiped int 5\npref MoneyFile float -3");
  StartGame();
  EXPECT_EQ(S().MoneyScript.MoneyCount, -3.0f) << "values load unchanged";
  EXPECT_EQ(Query("get SaveScript.Wiped"), "5");
  EXPECT_EQ(session_.Store().GetInt("Wiped", 0), 5);
}

// Keeps the fixture's own SetUp, unlike SaveTest, so its tests use the state and the world at once
// without calling StartGame.
class ResetTest : public GameFixture {};

// The keys each reset puts back to their defaults.
const std::set<std::string> kRebuildResetKeys = {
    "MoneyMulti", "RMulti",   "PerS",    "PickaxeLvL",      "MoneyFile", "BricksCount", "WoodCount",
    "SteelCount", "LevelLvl", "CostLvL", "AutoClickerCost", "MoneyPrec", "ResourcePrec"};
// Lists just what the full reset adds to the rebuild reset. A new persisted key belongs in one of
// the two sets, or the size check in the test below fails.
const std::set<std::string> kFullResetKeys = {
    "Trees",        "Bricks",       "Steels",       "SpendTime",     "DMGBonuss",     "DMGtimer",      "ADPoints",
    "Sellected",    "Music",        "Sound",        "RebuildsTotal", "RebuildReady",  "DMG3",          "DMG5",
    "DMG7",         "DMG20",        "BossHP4",      "BossHP9",       "BossHP14",      "BossHP25",      "MinMonsters5",
    "MinMonsters7", "MinMonsters8", "MinMonsters9", "RebuildPlus5",  "RebuildPlus10", "RebuildPlus20", "RebuildPlus30",
    "IdleDMG10",    "IdleDMG20",    "IdleDMG30",    "IdleDMG40"};

// With a distinct value in every persisted field, each way to reset puts
// back the default of its own keys (the full reset of the rebuild reset's
// too) and leaves every other field as it was, the boss's state included.
// The reset dialog's yes is the full reset: the store then holds a fresh
// install's values.
TEST_F(ResetTest, EachResetSetsItsKeysToTheirDefaultsAndNoOthers) {
  std::set<std::string> both = kFullResetKeys;
  both.insert(kRebuildResetKeys.begin(), kRebuildResetKeys.end());
  // 13 and 32 keys make 45, and Wiped is the 46th. A key named in both sets would be merged and
  // leave the sum short.
  EXPECT_EQ(both.size() + 1, SaveKeys().size()) << "the full reset sets every key but Wiped";
  // What the save component stored in the frame of the dialog's yes.
  std::map<std::string, PrefValue, std::less<>> stored;
  // The key sets are held by reference and the lambdas capture by reference, so the sets and the
  // map of stored values must be declared before this table and outlive it.
  const struct {
    const char* name;
    std::function<void()> reset;
    const std::set<std::string>& keys;
    bool fromTheStore;  // frames have run: the values as the save component stored them then
  } ways[] = {
      {"the rebuild reset", [&] { SaveScript::Reset(S(), W()); }, kRebuildResetKeys, false},
      {"the full reset", [&] { SaveScript::ResetGame(S(), W()); }, both, false},
      {"the reset dialog's yes",
       [&] {
         Press("Settings.Toggle");
         Press("ResetGame.Button");
         EXPECT_TRUE(S().Open.LoadUI);
         EXPECT_EQ(Query("active ResetGame.This"), "true");
         Press("ResetGame.YesButton");
         // Taken right after the yes and before the settings are closed, since later frames let
         // the game move fields again and would store those values instead.
         stored.clear();
         session_.Store().ForEach([&](std::string_view key, PrefValue v) { stored.emplace(key, v); });
         EXPECT_EQ(Query("active ResetGame.This"), "false");
         EXPECT_TRUE(S().Open.LoadUI) << "the settings panel under the dialog still shows";
         Press("Settings.Close");
         EXPECT_FALSE(S().Open.LoadUI);
       },
       both, true},
  };
  // Every round fills all fields anew, so nothing a former reset left can hide a key that this one
  // misses.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    int i = 0;
    for (const SaveKey& k : SaveKeys()) {
      ++i;
      // Asks for the accessor rather than the kind, so a row without a field is passed over while
      // its place still counts.
      if (k.intField)
        *k.intField(S()) = 100 + i;
      else if (k.floatField)
        *k.floatField(S()) = 0.5f + static_cast<float>(i);
    }
    S().Spawner.KillCount = 3;
    S().Spawner.BossMode = true;
    way.reset();
    i = 0;
    for (const SaveKey& k : SaveKeys()) {
      ++i;
      if (k.key == "Wiped") continue;
      // Under the rebuild reset, PerS returns to 1 while Trees, the 24th row, keeps its 124.
      // Testing both outcomes catches a reset that does too much as well as one that does too
      // little.
      const bool isReset = way.keys.count(std::string(k.key)) > 0;
      if (k.kind == SaveKind::Int)
        EXPECT_EQ(way.fromTheStore ? stored.at(std::string(k.key)).AsInt() : *k.intField(S()),
                  isReset ? static_cast<int32_t>(k.defaultValue) : 100 + i)
            << k.key;
      else
        EXPECT_EQ(way.fromTheStore ? stored.at(std::string(k.key)).AsFloat() : *k.floatField(S()),
                  isReset ? k.defaultValue : 0.5f + static_cast<float>(i))
            << k.key;
    }
    if (way.fromTheStore) {
      EXPECT_EQ(StoreContents(session_.Store()), FreshInstall());
    } else {
      EXPECT_EQ(S().Spawner.KillCount, 3) << "the boss state is not the reset's";
      EXPECT_TRUE(S().Spawner.BossMode);
    }
  }
}

TEST_F(ResetTest, BothResetsDeriveThePricesAtOnceWithTheCurrentQuantity) {
  Show("ShopPanel");
  Press("BuyMultiplier.OnClickButtton");  // buy 10
  // Enough money for both purchases at ten levels each. They drive the prices up, so the reset has
  // old prices to replace.
  S().MoneyScript.MoneyCount = 1e9f;
  Press("PickaxeLvL.ClickTheButton");
  Press("AutoClicker.ClickTheButton");
  SaveScript::Reset(S(), W());
  Frames(1);
  EXPECT_EQ(Query("label PickaxeLvL.CostDisplay"), "180.48") << "the new game's price for 10 levels";
  EXPECT_EQ(Query("label AutoClicker.CostDisplay"), "292.19");
  float newGamePrice = 21.0f;
  // Multiplies step by step instead of using a power, because the comparison below is exact and
  // float rounding depends on the order of operations. 21 grows to about 180.48 over the ten
  // levels.
  for (int i = 0; i < 10; ++i) newGamePrice = newGamePrice * 1.24f;
  EXPECT_EQ(S().PickaxeLvL.CostReal, newGamePrice);
  // Just covers the new price and leaves about 19.52. The purchase shows that the amount charged
  // agrees with the price on the label.
  S().MoneyScript.MoneyCount = 200;
  Press("PickaxeLvL.ClickTheButton");
  EXPECT_EQ(S().MoneyScript.MoneyCount, 200.0f - newGamePrice) << "charged the new game's price";
}

TEST_F(ResetTest, ResetsRemoveOnlyTheFirstBlockAndTheBoss) {
  Object* parent = W().CreateObject("Spot");
  // Two blocks with the same tag under one parent: the reset has to pick the first and leave the
  // second.
  Object* first = W().CreateObject("BlockA", parent, "MiningObject");
  Object* second = W().CreateObject("BlockB", parent, "MiningObject");
  Object* boss = W().CreateObject("Boss", parent, "Boss");
  // A reference turns false once its object is destroyed, so it can be asked after the reset, when
  // the plain pointers may no longer be used.
  ObjectRef a(first), b(second), c(boss);
  SaveScript::ResetGame(S(), W());
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_FALSE(c);
}

TEST_F(ResetTest, CancelAndBackKeyChangeNoGameValue) {
  S().MoneyScript.MoneyCount = 77;
  Press("Settings.Toggle");
  Press("ResetGame.Button");
  Press("ResetGame.NoButton");
  EXPECT_TRUE(S().Open.LoadUI) << "the settings panel under the dialog still shows";
  EXPECT_EQ(Query("active ResetGame.This"), "false");
  // Opens the dialog again from the settings panel, which the cancel left open, to try the second
  // way out.
  Press("ResetGame.Button");
  Run("key down back");
  Frames(1);
  EXPECT_EQ(Query("active ResetGame.This"), "false");
  EXPECT_EQ(Query("active Settings"), "false") << "one back press closes the dialog and the panel";
  EXPECT_FALSE(S().Open.LoadUI);
  // Lets the key go and runs another frame, to show that the one press did not go on to leave the
  // game scene after closing the panels.
  Run("key up back");
  Frames(1);
  EXPECT_EQ(Query("scene"), "Game");
  EXPECT_EQ(S().MoneyScript.MoneyCount, 77.0f);
}

}  // namespace
}  // namespace quarry
