// What the game places near the edges stays readable: over ten thousand taps
// no floating number's box leaves the canvas, however wide its text, at the
// window shapes players have (on a tall one, the canvas at its full height);
// and the bonus target's face, wherever the game puts the target, keeps
// clear of the hit points, the counter toward the boss and the pickaxe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "notices/keep_clear.h"
#include "notices_fixture.h"
#include "scenes/layout.h"
#include "view/picture.h"

namespace quarry {
namespace {

class OnScreenTest : public testing_support::NoticesFixture {};

// The corners of a label's drawn box (its outline included), turned as drawn.
std::array<view::Point, 4> DrawnCorners(const view::Item& item, float tw, float th) {
  const float outline = static_cast<float>(view::OutlineWidth(item.pixelSize));
  const view::LabelBoxes at = view::PlaceLabel(item, tw, th, true, outline);
  const view::Rect& r = at.outline;
  const view::Point pivot{r.x + at.outlinePivot.x, r.y + at.outlinePivot.y};
  const float rad = item.angle * 0.017453292f, c = std::cos(rad), s = std::sin(rad);
  std::array<view::Point, 4> out;
  const view::Point corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  for (int k = 0; k < 4; ++k) {
    const float dx = corners[k].x - pivot.x, dy = corners[k].y - pivot.y;
    out[static_cast<size_t>(k)] = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
  }
  return out;
}

TEST_F(OnScreenTest, NoFloatingNumberLeavesTheCanvasOverTenThousandTaps) {
  S().HPBarShow.HP = 1e30f;
  S().PickaxeLvL.LvL = 123456;  // numbers of a few characters and a unit
  const struct { int w, h; } sizes[] = {{540, 960}, {1170, 2532}, {1280, 720}};
  view::Picture picture;
  int checked = 0, moved = 0;
  for (int tap = 0; tap < 10000; ++tap) {
    Press("DMG.ClickTheButton");
    const auto& size = sizes[static_cast<size_t>(tap) % std::size(sizes)];
    picture.Build(W(), size.w, size.h, nullptr);
    for (const view::Item& item : picture.Items()) {
      if (item.kind != view::ItemKind::Label || !item.keepInside) continue;
      // The widest text a label draws fills its box; a short one, a few digits.
      for (float tw : {std::round(item.boxWidth), static_cast<float>(item.pixelSize) * 1.6f}) {
        const float th = static_cast<float>(item.boxHeight);
        const view::Rect& in = item.keepIn;
        // The canvas as laid out on this shape, however tall it has grown.
        const view::Screen& box = picture.Layout();
        const view::Point top = box.ToScreen(0, box.height / 2), bottom = box.ToScreen(0, -box.height / 2);
        ASSERT_NEAR(in.y, top.y, 0.5f) << size.w << "x" << size.h;
        ASSERT_NEAR(in.y + in.h, bottom.y, 0.5f) << size.w << "x" << size.h;
        for (const view::Point& p : DrawnCorners(item, tw, th)) {
          ASSERT_GE(p.x, in.x - 0.5f) << "tap " << tap << " at " << size.w << "x" << size.h;
          ASSERT_LE(p.x, in.x + in.w + 0.5f) << "tap " << tap << " at " << size.w << "x" << size.h;
          ASSERT_GE(p.y, in.y - 0.5f);
          ASSERT_LE(p.y, in.y + in.h + 0.5f);
        }
        ++checked;
        moved += view::PlaceLabel(item, tw, th, true).text.x + tw / 2 != item.centre.x;
      }
    }
  }
  EXPECT_GT(checked, 100000) << "floating numbers seen";
  EXPECT_GT(moved, 1000) << "numbers near the edges moved in";
}

TEST_F(OnScreenTest, TheBonusTargetsFaceKeepsClearWhereverTheTargetStands) {
  std::vector<std::pair<Vec3, Vec2>> avoid;
  for (std::string_view name : kBonusKeepsClearOf) {
    const Object& o = Named(std::string(name));
    avoid.push_back({o.WorldPosition(), o.size});
  }
  int moved = 0;
  for (float angle : {-5.0f, 0.0f, 5.0f})
    for (float x = -600; x <= 600; x += 50)
      for (float y = -600; y <= 600; y += 50) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << angle);
        // The spawner's draws: the time beats 5, then x, y and the angle.
        S().Spawner.RandomTimer = 25;
        for (float draw : {5.0f, x, y, angle}) session_.scriptedRandom.Queue(draw);
        Frames(1);
        Object* target = W().FindWithTag(tags::BonusPref);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->position.x, x) << "the target stands where the game put it";
        EXPECT_EQ(target->position.y, y);
        const Object& face = Named("BonusTargetFace");
        const Vec3 at = face.WorldPosition();
        moved += face.position.x != 0 || face.position.y != 0;
        const float rad = angle * 0.017453292f;
        const float half = 110 * (std::fabs(std::cos(rad)) + std::fabs(std::sin(rad)));
        for (const auto& [centre, boxSize] : avoid)
          EXPECT_TRUE(std::fabs(at.x - centre.x) >= half + boxSize.x / 2 ||
                      std::fabs(at.y - centre.y) >= half + boxSize.y / 2)
              << "over the object at " << centre.x << ", " << centre.y;
        Press("BonusDMG.OnClick");
        S().Spawner.RandomTimer = -1e9f;
        Frames(1);
      }
  EXPECT_GT(moved, 100);
}

}  // namespace
}  // namespace quarry
