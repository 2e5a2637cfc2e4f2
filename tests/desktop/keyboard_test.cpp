// The keyboard on the mining screen: Space and Enter tap, S sells, the digits
// press the bottom bar's buttons (the panel opened last shows on top), and
// the developer keys act only when they are turned on.
#include <gtest/gtest.h>

#include "desktop/input.h"
#include "scenes/game.h"
#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

class KeyboardTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    if (HasFatalFailure()) return;
    game_ = std::make_unique<Game>(Services{});
    input_ = std::make_unique<InputMapper>(*renderer_);
    world().LoadScene(kGameScene);
    Frames(10);  // the first block comes a moment after the scene
  }
  void TearDown() override {
    input_.reset();
    game_.reset();
    SdlTest::TearDown();
  }
  World& world() { return game_->GetWorld(); }
  GameState& state() { return game_->State(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      game_->Frame(1.0f / 60);
      renderer_->Draw(world());
    }
  }
  // Down in one frame, up in the next.
  void Press(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    input_->Handle(world(), e);
    Frames(1);
    e.type = SDL_KEYUP;
    input_->Handle(world(), e);
    Frames(1);
  }
  bool Shown(const char* name) { return world().FindByName(name)->ActiveSelf(); }
  // The panel whose button lies under the middle of the screen.
  const Object* PanelOnTop() {
    const Object* hit = renderer_->HitTest(world(), 270, 480);
    while (hit && hit->Parent() && hit->Parent()->Name() != "Overlay") hit = hit->Parent();
    return hit;
  }

  std::unique_ptr<Game> game_;
  std::unique_ptr<InputMapper> input_;
};

TEST_F(KeyboardTest, SpaceAndEnterTapTheBlockAndSSells) {
  state().HPBarShow.HP = 1e6f;  // no tap breaks it
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    state().DMG.DMGBShow = 0;
    ASSERT_GT(state().HPBarShow.HP, 0) << "no block stands";
    Press(key);
    EXPECT_GT(state().DMG.DMGBShow, 0) << "no tap";
  }
  state().CounterR.WoodCount = 100;
  state().MoneyScript.MoneyCount = 0;
  Frames(1);
  Press(SDLK_s);
  EXPECT_FLOAT_EQ(state().MoneyScript.MoneyCount, 100);
  EXPECT_FLOAT_EQ(state().CounterR.WoodCount, 0);
}

TEST_F(KeyboardTest, DigitsPressTheBottomBarAndThePanelOpenedLastIsOnTop) {
  Press(SDLK_1);
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_TRUE(state().Open.LoadUI);
  EXPECT_EQ(PanelOnTop(), world().FindByName("ShopPanel"));
  // The rebuild panel comes after the shop in the scene; opened after it
  // too, it lies over it.
  Press(SDLK_2);
  EXPECT_TRUE(Shown("RebuildPanel"));
  EXPECT_EQ(PanelOnTop(), world().FindByName("RebuildPanel"));
  // The shop again, from the keypad: closed by its toggle, opened by the next.
  Press(SDLK_KP_1);
  EXPECT_FALSE(Shown("ShopPanel"));
  Press(SDLK_1);
  EXPECT_EQ(PanelOnTop(), world().FindByName("ShopPanel")) << "the shop opened under the rebuild panel";
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_FALSE(Shown("RebuildPanel"));
  for (auto [key, panel] : {std::pair{SDLK_3, "SkinsPage1"}, std::pair{SDLK_4, "AchievementsPanel"},
                            std::pair{SDLK_5, "CodePanel"}, std::pair{SDLK_6, "InfoDialog"}}) {
    Press(key);
    EXPECT_TRUE(Shown(panel)) << panel;
    Press(SDLK_ESCAPE);
  }
}

TEST_F(KeyboardTest, TheDeveloperKeysActOnlyWhenTurnedOn) {
  const GameState start = state();
  for (SDL_Keycode key : {SDLK_k, SDLK_m, SDLK_l, SDLK_a}) Press(key);
  EXPECT_FLOAT_EQ(state().PickaxeLvL.LvL, start.PickaxeLvL.LvL);
  EXPECT_FLOAT_EQ(state().MoneyScript.MoneyCount, start.MoneyScript.MoneyCount);
  EXPECT_EQ(state().Spawner.LevelLvL, start.Spawner.LevelLvL);
  EXPECT_EQ(state().PickaxeIMG.AdPoints, start.PickaxeIMG.AdPoints);

  input_->developerKeys = true;
  for (SDL_Keycode key : {SDLK_k, SDLK_m, SDLK_l, SDLK_a}) Press(key);
  EXPECT_FLOAT_EQ(state().PickaxeLvL.LvL, start.PickaxeLvL.LvL + 1000);
  EXPECT_FLOAT_EQ(state().MoneyScript.MoneyCount, start.MoneyScript.MoneyCount + 1e9f);
  EXPECT_EQ(state().Spawner.LevelLvL, start.Spawner.LevelLvL + 10);
  EXPECT_EQ(state().PickaxeIMG.AdPoints, start.PickaxeIMG.AdPoints + 100);
}

}  // namespace
}  // namespace quarry::desktop
