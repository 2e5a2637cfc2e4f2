// Lines as the renderer draws them: from point to point, and on the layer
// "Line" under the pictures of their siblings.
#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

// Draws a blue square and a red line through its middle, then reads single pixels to tell which of
// the two lies on top. The line is created after the square, so tree order alone puts it above;
// the test then changes its layer and its points and samples again.
class LineDrawingTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    world_ = std::make_unique<World>(Services{});
    Object* canvas = world_->CreateObject("Canvas");
    canvas->size = {1440, 2560};
    // A plain square with no sprite fills with its colour.
    Object* square = world_->CreateObject("Square", canvas);
    // Covers -150 to 150 on both axes, so a sample at x = 400 meets the line without the square.
    square->size = {300, 300};
    square->AddComponent<Image>().color = Color{0, 0, 1, 1};
    Object* o = world_->CreateObject("Line", canvas);
    line_ = &o->AddComponent<LineRenderer>();
    line_->SetPositionCount(2);
    line_->SetPosition(0, {-600, 0, 0});
    line_->SetPosition(1, {600, 0, 0});
    line_->startWidth = line_->endWidth = 40;
    line_->color = Color{1, 0, 0, 1};
  }
  SDL_Color At(float x, float y) {
    // Drawing afresh on each call lets a change to line_ show in the next sample.
    renderer_->Draw(*world_);
    const SDL_FPoint p = Screen(x, y);
    const SDL_Rect one{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
    uint8_t px[4] = {};
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
  }
  static bool Red(SDL_Color c) { return c.r > 200 && c.g < 50 && c.b < 50; }
  static bool Blue(SDL_Color c) { return c.b > 200 && c.r < 50 && c.g < 50; }

  std::unique_ptr<World> world_;
  LineRenderer* line_ = nullptr;
};

TEST_F(LineDrawingTest, ALineOnTheLineLayerPassesUnderItsSiblingsPictures) {
  EXPECT_TRUE(Red(At(0, 0))) << "in the tree's order a later line lies on top";
  line_->sortingLayerName = "Line";
  EXPECT_TRUE(Blue(At(0, 0))) << "under the square";
  EXPECT_TRUE(Red(At(400, 0))) << "and drawn beside it";
  EXPECT_FALSE(Red(At(400, 60))) << "no wider than its width";
  // The line now climbs from (-600, 0) to (600, 600). At x = 400 it is 1000/1200 of the way, at y
  // = 500, far from the sampled point.
  line_->SetPosition(1, {600, 600, 0});
  EXPECT_FALSE(Red(At(400, 0))) << "it follows its points";
}

}  // namespace
}  // namespace quarry::desktop
