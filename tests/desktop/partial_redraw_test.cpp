// Drawing only what changed leaves the screen exactly as drawing everything
// does: a scripted minute of play (taps, breaks, purchases, the panels, the
// boss, the bonus video) drawn by two renderers side by side, one drawing the
// changed boxes only and one the whole picture, compared pixel for pixel
// after every frame; on a window of 9:16, a taller one (the canvas grown, the
// background's taller painting) and a wide one (its wider painting beside the
// picture).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "sdl_fixture.h"
#include "view/picture_change.h"

namespace quarry::desktop {
namespace {

struct Shape {
  int width, height;
};
constexpr float kDt = 1.0f / 60.0f;

// A hidden window with the software renderer on its surface.
struct Output {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  Shape shape{};
  std::vector<uint8_t> pixels;

  bool Open(Shape s, const std::string& regular, const std::string& bold) {
    shape = s;
    pixels.resize(size_t(s.width) * size_t(s.height) * 4);
    window = SDL_CreateWindow("test", 0, 0, s.width, s.height, SDL_WINDOW_HIDDEN);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) return false;
    renderer = std::make_unique<Renderer>(sdl, regular, bold, 2);
    return true;
  }
  void Close() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
  void Read() { SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), shape.width * 4); }
};

class PartialRedrawTest : public SdlTest, public testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    const std::string regular = FindFontFile("DejaVu Sans", false), bold = FindFontFile("DejaVu Sans", true);
    ASSERT_TRUE(changes_.Open(GetParam(), regular, bold)) << SDL_GetError();
    ASSERT_TRUE(whole_.Open(GetParam(), regular, bold)) << SDL_GetError();
    ASSERT_TRUE(changes_.renderer->DrawsChangesOnly()) << "the software renderer on a window surface draws changes";
    whole_.renderer->SetDrawsChangesOnly(false);
  }
  void TearDown() override {
    changes_.Close();
    whole_.Close();
    SdlTest::TearDown();
  }

  Output changes_, whole_;
};

TEST_P(PartialRedrawTest, AMinuteOfPlayLooksTheSameAsDrawingEverything) {
  const int kWidth = GetParam().width, kHeight = GetParam().height;
  Host host;
  FrontServices services;
  services.video = BonusVideoService::Settings{BonusVideoService::Mode::On, 1.0f, 5.0f};
  host.Start(services);
  auto run = [&](const std::string& line) {
    std::string out, error;
    EXPECT_TRUE(host.Execute(line, out, error)) << line << ": " << error;
  };
  // What happens when, in frames from the start.
  const std::multimap<int, std::string> plan = {
      {0, "load Game"},
      {200, "set MoneyScript.MoneyCount 1000000"},
      {300, "press Open.OpenShop"},
      {360, "press PickaxeLvL.ClickTheButton"},
      {400, "press AutoClicker.ClickTheButton"},
      {440, "press AutoClicker.ClickTheButton"},
      {480, "press Open.OpenShop"},
      {600, "press Open.OpenRebuild"},
      {700, "press Open.OpenRebuild"},
      {800, "press Open.OpenSkins"},
      {860, "press NextPageS.ClickTheButton"},
      {920, "press Open.OpenSkins"},
      {1000, "set Spawner.KillCount 10"},
      {1600, "press OpenInfo.ButtonOpen"},
      {1660, "press OpenInfo.ButtonAccept"},
      // The bonus video, five seconds long; then the back key closes it.
      {1900, "press AdRewarded2xDMG.ShowAd"},
      {2600, "press BuyMultiplier.OnClickButtton"},
  };
  uint64_t lastPicture = 0;
  int partialFrames = 0, bossFrames = 0, videoFrames = 0;
  for (int frame = 0; frame < 3600; ++frame) {
    for (auto [at, end] = plan.equal_range(frame); at != end; ++at) run(at->second);
    if (frame % 40 == 39 && !host.Clip()) run("press DMG.ClickTheButton");
    if (host.Clip() && (frame == 2400 || frame == 2401)) host.Clip()->QueueKey(Key::Back, frame == 2400);
    host.Step(kDt);
    Game& game = host.GetGame();
    videoFrames += host.Clip() != nullptr;
    bossFrames += game.GetWorld().FindWithTag("Boss") != nullptr;
    World& shown = host.Shown();

    changes_.renderer->Prepare(shown);
    changes_.renderer->Render();
    changes_.renderer->Present();
    const auto drawn = changes_.renderer->Drawn();
    partialFrames += !drawn.empty() && !(drawn.size() == 1 && drawn[0].Area() == int64_t{kWidth} * kHeight);
    // The whole picture, drawn again only when it changed (drawing it is
    // all the same each time).
    whole_.renderer->Invalidate();
    whole_.renderer->Prepare(shown);
    const uint64_t picture = view::Fingerprint(whole_.renderer->Picture());
    if (picture != lastPicture || frame == 0) {
      whole_.renderer->Render();
      whole_.Read();
      lastPicture = picture;
    }
    changes_.Read();
    if (changes_.pixels != whole_.pixels) {
      size_t differ = 0, first = 0;
      for (size_t i = 0; i < changes_.pixels.size(); i += 4)
        if (std::memcmp(&changes_.pixels[i], &whole_.pixels[i], 4) != 0 && differ++ == 0) first = i / 4;
      FAIL() << "frame " << frame << ": " << differ << " pixels differ, the first at " << first % kWidth << ", "
             << first / kWidth;
    }
  }
  EXPECT_GT(partialFrames, 1500) << "most frames drew only what changed";
  EXPECT_GT(bossFrames, 60) << "the boss came";
  EXPECT_GT(videoFrames, 300) << "the video played";
  EXPECT_EQ(host.Clip(), nullptr) << "and was closed";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartialRedrawTest, testing::Values(Shape{270, 480}, Shape{270, 585}, Shape{480, 270}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace quarry::desktop
