// A hidden offscreen window with a software renderer and the game's font,
// for tests that draw.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop/fonts.h"
#include "desktop/renderer.h"
#include "desktop/text_cache.h"
#include "scenes/game.h"

namespace quarry::desktop {

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No GL behind the window: plain memory, nothing loaded from the drivers.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    IMG_Init(IMG_INIT_PNG);
    window_ = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    const std::string font = FindFontFile("DejaVu Sans", false);
    ASSERT_FALSE(font.empty()) << "DejaVu Sans is not installed";
    renderer_ = std::make_unique<Renderer>(sdl_, font, FindFontFile("DejaVu Sans", true));
  }
  void TearDown() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  // Logical canvas coordinates to the 540 x 960 output's pixels.
  static SDL_FPoint Screen(float x, float y) { return {(x + 720) * 0.375f, (1280 - y) * 0.375f}; }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// The mining screen of a game without services, drawn in that window, and
// the label pictures the front end would make of it.
class GameDrawTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    if (HasFatalFailure()) return;
    cache_ = std::make_unique<TextCache>(FindFontFile("DejaVu Sans", false), FindFontFile("DejaVu Sans", true));
    game_ = std::make_unique<Game>(Services{});
    game_->GetWorld().LoadScene(kGameScene);
    Frames(2);
  }
  void TearDown() override {
    game_.reset();
    cache_.reset();
    SdlTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame(1.0f / 60);
  }

  std::unique_ptr<TextCache> cache_;
  std::unique_ptr<Game> game_;
};

}  // namespace quarry::desktop
