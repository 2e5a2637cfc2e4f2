// Drawing only what changed leaves the screen exactly as drawing everything
// does: a scripted minute of play (taps, breaks, purchases, the panels, the
// boss, the bonus video) drawn by two renderers side by side, one drawing the
// changed boxes only and one the whole picture, compared pixel for pixel
// after every frame; on a window of 9:16, a taller one (the canvas grown, the
// background's taller painting) and a wide one (its wider painting beside the
// picture). A background painted at the size it is drawn shows the scene
// its painting shows scaled, and a window resized shows what a window opened
// at its new size shows.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "media/art/sprites.h"
#include "sdl_fixture.h"
#include "view/picture_change.h"

namespace quarry::desktop {
namespace {

struct Shape {
  int width, height;
};
constexpr float kDt = 1.0f / 60.0f;
std::string ShapeName(const testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A hidden window with the software renderer on its surface.
struct Output {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  Shape shape{};
  std::vector<uint8_t> pixels;

  bool Open(Shape s, const std::string& regular, const std::string& bold,
            std::unique_ptr<SpriteWorkshop> workshop = std::make_unique<SpriteWorkshop>(2)) {
    shape = s;
    pixels.resize(size_t(s.width) * size_t(s.height) * 4);
    window = SDL_CreateWindow("test", 0, 0, s.width, s.height, SDL_WINDOW_HIDDEN);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) return false;
    renderer = std::make_unique<Renderer>(sdl, regular, bold, std::move(workshop));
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
                         ShapeName);

// A background drawn smaller than its painting is painted at that size: the
// same scene as the painting scaled down, cut where the painting's part is.
// The other renderer's workshop has every background queued at its own size
// before the first picture, which keeps that size, as a window's first
// picture does.
// The mining screen a moment after it opened, to draw in windows of its own.
class MiningScreenTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    if (HasFatalFailure()) return;
    host_.Start(services_);
    std::string out, error;
    ASSERT_TRUE(host_.Execute("load Game", out, error)) << error;
    for (int i = 0; i < 90; ++i) host_.Step(kDt);
  }
  void Draw(Output& o) {
    o.renderer->Prepare(host_.Shown());
    o.renderer->Render();
    o.renderer->Present();
    o.Read();
  }
  const std::string regular_ = FindFontFile("DejaVu Sans", false), bold_ = FindFontFile("DejaVu Sans", true);
  Host host_;
  FrontServices services_;
};

class BackgroundSizeTest : public MiningScreenTest, public testing::WithParamInterface<Shape> {};

TEST_P(BackgroundSizeTest, ABackgroundPaintedAtItsDrawnSizeShowsItsPaintingScaled) {
  auto scaled = std::make_unique<SpriteWorkshop>(2);
  for (const art::SpriteInfo& info : art::SpriteCatalogue())
    if (art::PaintsAtAnySize(info)) scaled->Request(info, false);
  Output sized, fromPainting;
  ASSERT_TRUE(sized.Open(GetParam(), regular_, bold_)) << SDL_GetError();
  ASSERT_TRUE(fromPainting.Open(GetParam(), regular_, bold_, std::move(scaled))) << SDL_GetError();
  Draw(sized);
  Draw(fromPainting);
  EXPECT_GT(fromPainting.renderer->Workshop().HeldBytes(), 0u) << "the other backgrounds, at their own size";
  // The painter anti-aliases at either size, so edges differ a little (a
  // mean of 0.07 to 0.2 of a level a channel on these shapes); another cut
  // or scale of the painting differs more.
  double sum = 0;
  size_t far = 0, channels = sized.pixels.size();
  for (size_t i = 0; i < channels; ++i) {
    const int d = std::abs(int{sized.pixels[i]} - int{fromPainting.pixels[i]});
    sum += d;
    far += d > 24;
  }
  EXPECT_LT(sum / static_cast<double>(channels), 0.3);
  EXPECT_LT(static_cast<double>(far) / static_cast<double>(channels), 0.0025);
  EXPECT_NE(sized.pixels, fromPainting.pixels) << "both painted at one size";
  sized.Close();
  fromPainting.Close();
}

INSTANTIATE_TEST_SUITE_P(Shapes, BackgroundSizeTest,
                         testing::Values(Shape{360, 640}, Shape{540, 1170}, Shape{960, 540}), ShapeName);

// Each size needs pictures of its own: a background painted for the size it
// is drawn (smaller than its painting), at its own size, or its taller
// painting, each time after the last size's went.
class ResizedWindowTest : public MiningScreenTest {};

TEST_F(ResizedWindowTest, ShowsWhatAWindowOpenedAtItsNewSizeShows) {
  Output resized;
  ASSERT_TRUE(resized.Open({540, 960}, regular_, bold_)) << SDL_GetError();
  Draw(resized);
  for (const Shape shape : {Shape{360, 640}, Shape{720, 1280}, Shape{540, 1170}, Shape{540, 960}}) {
    SDL_SetWindowSize(resized.window, shape.width, shape.height);
    SDL_PumpEvents();
    resized.shape = shape;
    resized.pixels.assign(size_t(shape.width) * size_t(shape.height) * 4, 0);
    resized.renderer->Invalidate();
    Draw(resized);
    Output opened;
    ASSERT_TRUE(opened.Open(shape, regular_, bold_)) << SDL_GetError();
    Draw(opened);
    size_t differ = 0;
    for (size_t i = 0; i < opened.pixels.size(); i += 4)
      differ += std::memcmp(&opened.pixels[i], &resized.pixels[i], 4) != 0;
    EXPECT_EQ(differ, 0u) << shape.width << "x" << shape.height;
    opened.Close();
  }
  resized.Close();
}

}  // namespace
}  // namespace quarry::desktop
