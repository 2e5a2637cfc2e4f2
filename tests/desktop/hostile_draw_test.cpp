// The drawing side takes any float: objects placed, turned, sized or coloured
// by NaN, infinities or huge values are skipped or clamped before SDL sees
// them, and everything else is still drawn and hit.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>

#include "sdl_fixture.h"

namespace quarry::desktop {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

class HostileDrawTest : public SdlTest {};

TEST_F(HostileDrawTest, AnyFloatIsSkippedOrClampedAndTheRestIsStillDrawn) {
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
      hurt(*o, v);
      // A child of a spoilt object inherits the spoilt place.
      Object* child = world.CreateObject("Child", o);
      child->size = {50, 50};
      child->AddComponent<Image>().SetSprite("panel");
    }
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
        EXPECT_TRUE(hit->Name() == "Spoilt" || hit == plain) << hit->Name();
      }
    }
  std::string error;
  EXPECT_TRUE(renderer_->Screenshot((testing::TempDir() + "quarry-hostile.png"), error)) << error;
}

}  // namespace
}  // namespace quarry::desktop
