// Program start values of the shared state, and the save component's place
// as the first component of the mining screen.
#include <gtest/gtest.h>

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
  EXPECT_EQ(GameState::PickaxeLvLState::CostScale, 1.24f);
  EXPECT_EQ(GameState::AutoClickerState::CostScale, 1.22f);
  EXPECT_EQ(GameState::MoneyPercentState::CostScale, 1.22f);
  EXPECT_EQ(GameState::ResourcesPercentState::CostScale, 1.21f);
}

TEST(GameStateTest, EveryFieldIsReachableByItsOwnerAndName) {
  for (const char* name :
       {"Spawner.LevelLvL", "HPBarShow.HP", "DMG.DMGBonuss", "CounterR.WoodCount", "PickaxeDMG3.IsBought",
        "IdleDMG40.IsBought", "Open.LoadUI", "PickaxeIMG.Sellected", "AudioScriptButton.Sound", "PickaxeLvL.CostScale"})
    EXPECT_NE(FindStateField(name), nullptr) << name;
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
