// The hostile-value table: stores holding values the game never writes (NaN,
// infinities, the extremes of both kinds, flags that are neither 0 nor 1),
// every key at once and each key alone, each played for a game-hour of taps,
// sales, purchases and bosses. No second of play may take long, nothing may
// pile up, and at the end the game is still playable: money and resources
// are numbers, the resources not negative, and a tap can damage a block. The
// sanitizer build runs the same table, so a report fails it too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mining/dmg.h"
#include "state/save_script.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

struct HostileRow {
  std::string name;
  std::vector<std::string> prefs;  // "pref" lines
};
// A row reads as its name in test listings.
void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }

std::string Pref(const SaveKey& k, const std::string& intValue, const std::string& floatValue) {
  return "pref " + std::string(k.key) + (k.kind == SaveKind::Int ? " int " + intValue : " float " + floatValue);
}

std::vector<HostileRow> Table() {
  std::vector<HostileRow> rows;
  // Every key at once; "Wiped" stays 1 where 0 would run the first-start
  // reset over the whole table.
  const struct {
    const char* name;
    const char* intValue;
    const char* floatValue;
  } families[] = {
      {"AllNaNIntsZero", "0", "nan"},
      {"AllInfinityIntsMax", "2147483647", "inf"},
      {"AllMinusInfinityIntsMin", "-2147483648", "-inf"},
      {"AllLowestIntsMinusOne", "-1", "-3.40282347e+38"},
      {"AllHighestIntsTwo", "2", "3.40282347e+38"},
      {"AllMinusZeroIntsOne", "1", "-0"},
  };
  for (const auto& f : families) {
    HostileRow row{f.name, {}};
    for (const SaveKey& k : SaveKeys())
      row.prefs.push_back(k.key == "Wiped" && std::string(f.intValue) == "0" ? "pref Wiped int 1"
                                                                             : Pref(k, f.intValue, f.floatValue));
    rows.push_back(row);
  }
  // Each key alone, the rest as a fresh install left them.
  for (const SaveKey& k : SaveKeys()) {
    const std::vector<std::pair<const char*, const char*>> values =
        k.kind == SaveKind::Int
            ? std::vector<std::pair<const char*, const char*>>{{"IntMin", "-2147483648"}, {"IntMax", "2147483647"}}
            : std::vector<std::pair<const char*, const char*>>{
                  {"NaN", "nan"}, {"MinusInfinity", "-inf"}, {"Infinity", "inf"}};
    for (const auto& [label, value] : values) {
      HostileRow row{std::string(k.key) + label, {"pref Wiped int 1"}};
      if (k.key != "Wiped") row.prefs.push_back(Pref(k, value, value));
      if (k.key == "Wiped") row.prefs = {Pref(k, value, value)};
      rows.push_back(row);
    }
  }
  return rows;
}

class HostilePlayTest : public testing_support::GameFixture, public testing::WithParamInterface<HostileRow> {
 protected:
  void SetUp() override {}

  // The first button bound to the handler. The scene's buttons stay for the
  // scene, and a press of a hidden or disabled one does nothing.
  Ref<Button> ButtonFor(std::string_view owner, std::string_view handler, bool mustExist = true) {
    for (Object* o : W().Objects())
      if (Button* b = o->GetComponent<Button>())
        for (const ClickBinding& binding : b->Bindings())
          if (binding.targetClass == owner && binding.handler == handler) return Ref<Button>(b);
    if (mustExist) ADD_FAILURE() << "no button for " << owner << "." << handler;
    return Ref<Button>();
  }
  // Each press goes with the next frame, as a player's does.
  void Click(const Ref<Button>& button) {
    if (Button* b = button.Get()) W().QueueClick(b);
    Frame();
  }
  void BackKey() {
    W().QueueKey(Key::Back, true);
    Frame();
    W().QueueKey(Key::Back, false);
    Frame();
  }
  void Frame() {
    Frames(1);
    ++frames_;
  }

  int frames_ = 0;
};

TEST_P(HostilePlayTest, AGameHourStaysBoundedAndPlayable) {
  for (const std::string& line : GetParam().prefs) Run(line);
  StartGame();
  ASSERT_EQ(Query("scene"), "Game");
  const Ref<Button> tap = ButtonFor("DMG", "ClickTheButton");
  const Ref<Button> sell = ButtonFor("MoneyScript", "ClickTheButton");
  const Ref<Button> shop = ButtonFor("Open", "OpenShop");
  const Ref<Button> quantity = ButtonFor("BuyMultiplier", "OnClickButtton");
  const Ref<Button> boss = ButtonFor("BossButton", "OnClickButton");
  std::vector<Ref<Button>> upgrades;
  for (const char* upgrade : {"PickaxeLvL", "AutoClicker", "MoneyPercent", "ResourcesPercent"})
    upgrades.push_back(ButtonFor(upgrade, "ClickTheButton"));

  using Clock = std::chrono::steady_clock;
  double slowest = 0;
  size_t mostObjects = 0;
  int mostCalls = 0;
  for (int second = 0; second < 3600; ++second) {
    const auto start = Clock::now();
    frames_ = 0;
    for (int i = 0; i < 3; ++i) Click(tap);
    Click(ButtonFor("BonusDMG", "OnClick", false));  // the bonus target comes and goes
    Click(sell);
    if (second % 5 == 0) {
      Click(shop);
      if (second % 20 == 0) Click(quantity);
      for (const Ref<Button>& upgrade : upgrades) Click(upgrade);
      BackKey();
    }
    if (second % 30 == 0) Click(boss);
    Frames(60 - frames_);
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
    mostObjects = std::max(mostObjects, W().Objects().size());
    if (Object* finish = W().FindWithTag(tags::Finish))
      if (DMG* dmg = finish->GetComponent<DMG>()) mostCalls = std::max(mostCalls, W().InvokeCount(dmg));
    ASSERT_TRUE(session_.GetGame().Running()) << "second " << second;
  }
  EXPECT_LT(slowest, 2.0) << "a game-second of play took " << slowest << " s";
  EXPECT_LT(mostObjects, 2000u) << "objects piled up";
  EXPECT_LE(mostCalls, 3 * 61) << "shake calls piled up";
  EXPECT_EQ(Query("scene"), "Game");

  const GameState& s = S();
  EXPECT_FALSE(std::isnan(s.MoneyScript.MoneyCount));
  for (const float count : {s.CounterR.WoodCount, s.CounterR.BricksCount, s.CounterR.SteelCount})
    EXPECT_TRUE(count >= 0.0f) << "a resource count of " << count;
  Object* finish = W().FindWithTag(tags::Finish);
  ASSERT_NE(finish, nullptr);
  const DMG* dmg = finish->GetComponent<DMG>();
  ASSERT_NE(dmg, nullptr);
  EXPECT_GT(dmg->RebuildDMG * (s.PickaxeLvL.LvL * s.DMG.DMGBonuss), 0.0f) << "no tap could damage a block";
  EXPECT_EQ(session_.Store().GetInt("Wiped", 0), std::stoi(Query("get SaveScript.Wiped")));
}

INSTANTIATE_TEST_SUITE_P(Table, HostilePlayTest, testing::ValuesIn(Table()),
                         [](const testing::TestParamInfo<HostileRow>& info) { return info.param.name; });

}  // namespace
}  // namespace quarry
