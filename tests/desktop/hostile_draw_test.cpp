// The drawing side takes any float: objects placed, turned, sized or coloured
// by NaN, infinities or huge values are skipped or clamped before SDL sees
// them, and everything else is still drawn and hit.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <vector>

#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

// Builds small worlds by hand, draws them through the fixture's renderer and judges the result by
// hit tests and by pixels read back. One test crosses a list of difficult floats with a list of
// setters, so each pairing spoils its own object in a scene shared with one healthy button. The
// other draws a single overlong label and counts bright pixels above and below its box.
constexpr float kInf = std::numeric_limits<float>::infinity();

class HostileDrawTest : public SdlTest {};

TEST_F(HostileDrawTest, AnyFloatIsSkippedOrClampedAndTheRestIsStillDrawn) {
  // NaN compares false with everything, so a range check made of two comparisons can let it
  // through. 1e-40f lies below FLT_MIN, about 1.18e-38, and is a denormal; -0.0f equals zero but
  // keeps its sign bit.
  const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN(),
                          kInf,
                          -kInf,
                          FLT_MAX,
                          -FLT_MAX,
                          1e30f,
                          -1e30f,
                          1e7f,
                          1e-40f,
                          -0.0f};
  // Each entry needs an object that already carries the component it changes, because the pointer
  // from GetComponent is used without a check. Eleven entries times eleven values make 121 spoilt
  // objects.
  const std::function<void(Object&, float)> spoil[] = {
      [](Object& o, float v) { o.position.x = v; },
      [](Object& o, float v) { o.position.y = v; },
      [](Object& o, float v) { o.rotation = v; },
      [](Object& o, float v) { o.size.x = v; },
      [](Object& o, float v) { o.size.y = v; },
      [](Object& o, float v) {
        o.GetComponent<Image>()->color = {v, v, v, v};
      },
      [](Object& o, float v) { o.GetComponent<Image>()->color.a = v; },
      [](Object& o, float v) {
        o.GetComponent<Text>()->SetColor({v, 0.5f, v, v});
      },
      [](Object& o, float v) { o.GetComponent<Text>()->fontSize = v; },
      [](Object& o, float v) { o.GetComponent<Animator>()->clipLength = v; },
      [](Object& o, float v) {
        LineRenderer& line = *o.GetComponent<LineRenderer>();
        line.startWidth = v;
        line.SetPosition(1, {v, 3, 0});
        line.color = {v, v, v, v};
      },
  };
  World world(Services{});
  Object* canvas = world.CreateObject("Canvas");
  canvas->size = {1440, 2560};
  for (const float v : values)
    for (const auto& hurt : spoil) {
      Object* parent = world.CreateObject("Parent", canvas);
      parent->rotation = 10;
      Object* o = world.CreateObject("Spoilt", parent);
      o->position = {100, -200, 0};
      o->size = {300, 120};
      o->AddComponent<Image>().SetSprite("button");
      o->AddComponent<Text>().SetText("12 K");
      o->AddComponent<Button>();
      o->AddComponent<Animator>();
      LineRenderer& line = o->AddComponent<LineRenderer>();
      line.SetPositionCount(3);
      line.SetPosition(0, {0, 0, 0});
      line.SetPosition(1, {50, 60, 0});
      line.SetPosition(2, {-20, 90, 0});
      // The spoiling comes after the setup, whose assignments would overwrite a bad position or
      // size.
      hurt(*o, v);
      // A child of a spoilt object inherits the spoilt place.
      Object* child = world.CreateObject("Child", o);
      child->size = {50, 50};
      child->AddComponent<Image>().SetSprite("panel");
    }
  // Hangs from the canvas and not from a spoilt object, so it inherits no bad place or turn.
  Object* plain = world.CreateObject("Plain", canvas);
  plain->position = {-400, 900, 0};
  plain->size = {200, 200};
  plain->AddComponent<Image>().SetSprite("button");
  plain->AddComponent<Button>();
  for (int frame = 0; frame < 3; ++frame) {
    world.Frame(0.5f);
    renderer_->Draw(world);
  }
  const SDL_FPoint at = Screen(-400, 900);
  EXPECT_EQ(renderer_->HitTest(world, at.x, at.y), plain) << "the plain button is still drawn and hit";
  for (float x = 0; x < 540; x += 37)
    for (float y = 0; y < 960; y += 41) {
      Object* hit = renderer_->HitTest(world, x, y);
      if (hit) {
        // Parent and Child carry no Button, so a hit has to end at a spoilt button or the plain
        // one. The spoilt ones share a name, hence the comparison by name.
        EXPECT_TRUE(hit->Name() == "Spoilt" || hit == plain) << hit->Name();
      }
    }
  std::string error;
  EXPECT_TRUE(renderer_->Screenshot((testing::TempDir() + "quarry-hostile.png"), error)) << error;
}

// A number of 37 digits wraps onto several lines; they are shrunk into the
// label's box instead of spilling over its neighbours.
TEST_F(HostileDrawTest, ALabelWrappedOntoManyLinesStaysInItsBox) {
  World world(Services{});
  Object* canvas = world.CreateObject("Canvas");
  canvas->size = {1440, 2560};
  Object* o = world.CreateObject("Timer", canvas);
  o->size = {400, 80};
  Text& text = o->AddComponent<Text>();
  text.SetText("1666666700000000000000000000000000000 : 00");
  // One line at 60 goes into the box's height of 80 but two do not, so wrapped digits have to
  // shrink.
  text.fontSize = 60;
  text.SetColor({1, 1, 1, 1});
  world.Frame(0.016f);
  renderer_->Draw(world);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  ASSERT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0);
  // The box reaches 40 units either side of the middle, and 8 more are tolerated. Canvas y grows
  // upwards and screen y downwards, so top.y is the smaller.
  const SDL_FPoint top = Screen(0, 40 + 8), bottom = Screen(0, -40 - 8);
  int lit = 0, litOutside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      // RGBA32 stores red in the first byte, the low one on a little-endian machine, then green.
      // Dim edge pixels are not counted.
      if ((p & 0xFF) < 200 || ((p >> 8) & 0xFF) < 200) continue;
      ++lit;
      if (static_cast<float>(y) < top.y || static_cast<float>(y) > bottom.y) ++litOutside;
    }
  // Without this lower bound an empty picture would pass the next check.
  EXPECT_GT(lit, 50) << "the label is drawn";
  EXPECT_EQ(litOutside, 0) << "the label spills out of its box";
}

}  // namespace
}  // namespace quarry::desktop
