// Program start values of the shared state, every field by its name, and the
// save component's place as the first component of the mining screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/save_script.h"
#include "state/state_fields.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

TEST(GameStateTest, OnlyTheFiveSettingsStartAboveZero) {
  GameState s;
  GameState copy = s;
  int nonZero = 0;
  for (const StateField& f : StateFields()) {
    switch (f.kind) {
      case FieldKind::Int:
        nonZero += *static_cast<int32_t*>(f.address(copy)) != 0;
        break;
      case FieldKind::Float:
        nonZero += *static_cast<float*>(f.address(copy)) != 0.0f;
        break;
      case FieldKind::Bool:
        nonZero += *static_cast<bool*>(f.address(copy));
        break;
      case FieldKind::Text:
        nonZero += !static_cast<std::string*>(f.address(copy))->empty();
        break;
      case FieldKind::Object:
        nonZero += static_cast<bool>(*static_cast<ObjectRef*>(f.address(copy)));
        break;
      case FieldKind::Template:
        nonZero += *static_cast<const Template**>(f.address(copy)) != nullptr;
        break;
      case FieldKind::ConstFloat:
        ++nonZero;
        break;
    }
  }
  EXPECT_EQ(nonZero, 5);
  EXPECT_EQ(s.AD.gameId.size(), 7u);
  EXPECT_EQ(s.AD.gameId.find_first_not_of("0123456789"), std::string::npos);
}

class StateFieldTest : public testing_support::GameFixture {};

// Every shared field answers the script by its owner and name, and a value
// set through the script lands in that field and no other: each is set to a
// value of its own, then all are read back.
TEST_F(StateFieldTest, EveryFieldIsReachableByItsOwnerAndNameAndIsItsOwn) {
  std::vector<std::pair<std::string, std::string>> written;
  int i = 0;
  for (const StateField& f : StateFields()) {
    const std::string name(f.name);
    ++i;
    EXPECT_EQ(FindStateField(name), &f) << name << " is found under its own name";
    std::string value;
    switch (f.kind) {
      case FieldKind::Int:
        value = std::to_string(1000 + i);
        break;
      case FieldKind::Float:
        value = std::to_string(1000 + i) + ".5";
        break;
      case FieldKind::Text:
        value = "text" + std::to_string(i);
        break;
      case FieldKind::Bool:
        // Two values only: each is flipped and read back at once.
        value = Query("get " + name) == "true" ? "false" : "true";
        Run("set " + name + " " + value);
        EXPECT_EQ(Query("get " + name), value) << name;
        EXPECT_EQ(*static_cast<bool*>(f.address(S())), value == "true") << name;
        continue;
      case FieldKind::ConstFloat:
        EXPECT_EQ(std::stof(Query("get " + name)), f.constant) << name;
        continue;
      case FieldKind::Object:
      case FieldKind::Template:
        EXPECT_FALSE(Query("get " + name).empty()) << name;
        continue;
    }
    Run("set " + name + " " + value);
    written.emplace_back(name, value);
  }
  for (const auto& [name, value] : written) EXPECT_EQ(Query("get " + name), value) << name;
  EXPECT_GT(written.size(), 40u);
  EXPECT_EQ(FindStateField("Spawner.Nope"), nullptr);
}

class SceneOrderTest : public testing_support::GameFixture {};

TEST_F(SceneOrderTest, SaveComponentIsTheGameScenesFirstComponent) {
  Object* first = nullptr;
  for (Object* o : W().Objects())
    if (!o->Components().empty()) {
      first = o;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<SaveScript>(), nullptr);
}

TEST_F(SceneOrderTest, SharedFieldsSurviveASceneChange) {
  S().Spawner.BossMode = true;
  S().Spawner.KillCount = 4;
  S().MoneyScript.MoneyCount = 12;
  Frames(1);  // saved, since the mining screen loads the save again when it starts
  Run("load Menu");
  Frames(1);
  Run("load Game");
  Frames(1);
  EXPECT_TRUE(S().Spawner.BossMode);
  EXPECT_EQ(S().Spawner.KillCount, 4);
  EXPECT_EQ(S().MoneyScript.MoneyCount, 12.0f);
}

}  // namespace
}  // namespace quarry
