// The desktop game across a restart: the mouse reaches the new game's
// widgets once they are drawn, and never the old game's freed objects.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/app.h"
#include "desktop/scripted_app.h"
#include "scenes/game.h"

namespace quarry::desktop {
namespace {

class RestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<App>(ScriptedOffscreenOptions());
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
  }

  // A mouse move, press and release at a point of the logical canvas, as SDL
  // delivers them to the 540 x 960 window.
  static void Click(float x, float y) {
    const int sx = static_cast<int>((x + 720) * 0.375f), sy = static_cast<int>((1280 - y) * 0.375f);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = sx;
    move.motion.y = sy;
    SDL_PushEvent(&move);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = sx;
      e.button.y = sy;
      SDL_PushEvent(&e);
    }
  }

  std::unique_ptr<App> app_;
};

TEST_F(RestartTest, AClickRightAfterARestartReachesNothingOldAndTheNextOneTheNewGame) {
  World& before = app_->GetGame().GetWorld();
  before.LoadScene(kGameScene);
  app_->RunFrames(10, 1.0f / 60.0f);
  ASSERT_EQ(before.SceneName(), "Game");
  // The mining screen has a widget in the middle, where the menu's Play is.
  ASSERT_NE(app_->GetRenderer().HitTest(before, 270, 480), nullptr);

  app_->GetHost().Restart();
  // Delivered before the new game is first drawn: the last picture's widgets
  // belonged to the game that is gone.
  Click(0, 0);
  app_->RunFrames(3, 1.0f / 60.0f);
  World& after = app_->GetGame().GetWorld();
  EXPECT_EQ(after.SceneName(), "Menu") << "a press that landed on the old game's widgets did something";

  Click(0, 0);
  app_->RunFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(after.SceneName(), "Game") << "the drawn menu's Play button did not take the click";
}

}  // namespace
}  // namespace quarry::desktop
