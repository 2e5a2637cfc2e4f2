// The layout by anchors: where objects go on screens taller and wider than
// the 9:16 the scenes are built for, and how a covering picture reaches
// every edge of the output.
#include "view/layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/picture.h"

namespace quarry::view {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<World>(Services{});
    canvas_ = Node(nullptr, "Canvas", {0, 0}, {1440, 2560}, Anchor::Stretch);
    top_ = Node(canvas_, "Top", {0, 1150}, {1440, 260}, Anchor::Top);
    bottom_ = Node(canvas_, "Bottom", {0, -1120}, {1440, 320}, Anchor::Bottom);
    middle_ = Node(canvas_, "Middle", {0, -40}, {1440, 1760}, Anchor::Centre);
    spread_ = Node(canvas_, "Spread", {0, 640}, {200, 100}, Anchor::Spread);
    panel_ = Node(canvas_, "Panel", {0, -40}, {1320, 1960}, Anchor::Stretch);
    title_ = Node(panel_, "Title", {0, 890}, {1200, 120}, Anchor::Spread);
    dialog_ = Node(canvas_, "Dialog", {0, 100}, {1100, 900}, Anchor::Grow);
    tap_ = Node(top_, "Tap", {650, -60}, {120, 120}, Anchor::Spread);
    tap_->AddComponent<Image>().SetSprite("button");
    tap_->AddComponent<Button>();
    world_->Frame(0.016f);
  }
  Object* Node(Object* parent, const char* name, Vec2 pos, Vec2 size, Anchor anchor) {
    Object* o = world_->CreateObject(name, parent);
    o->position = {pos.x, pos.y, 0};
    o->size = size;
    o->anchor = anchor;
    return o;
  }

  std::unique_ptr<World> world_;
  Object *canvas_, *top_, *bottom_, *middle_, *spread_, *panel_, *title_, *dialog_, *tap_;
};

TEST_F(LayoutTest, AtNineBySixteenEverythingIsWhereTheSceneBuiltIt) {
  const Screen screen = Screen::Fit(540, 960);
  for (Object* o : {canvas_, top_, bottom_, middle_, spread_, panel_, title_, dialog_, tap_}) {
    SCOPED_TRACE(o->Name());
    const Placement at = PlaceOnScreen(*o, screen);
    const Vec3 built = o->WorldPosition();
    EXPECT_EQ(at.x, built.x);
    EXPECT_EQ(at.y, built.y);
    EXPECT_EQ(at.h, o->size.y);
    EXPECT_EQ(at.shiftX, 0);
    EXPECT_EQ(at.shiftY, 0);
  }
}

TEST_F(LayoutTest, ATallerScreenPinsTheBarsSpreadsTheRestAndGrowsThePanels) {
  // 540 x 1170 is 9:19.5: the canvas is 3120 high, 560 more than built.
  const Screen screen = Screen::Fit(540, 1170);
  ASSERT_FLOAT_EQ(screen.height, 3120);
  auto at = [&](const Object* o) { return PlaceOnScreen(*o, screen); };
  EXPECT_FLOAT_EQ(at(canvas_).h, 3120);
  EXPECT_FLOAT_EQ(at(top_).y, 1150 + 280) << "as far from the top edge as built";
  EXPECT_FLOAT_EQ(at(bottom_).y, -1120 - 280);
  EXPECT_FLOAT_EQ(at(middle_).y, -40) << "the play area keeps the game's own coordinates";
  EXPECT_FLOAT_EQ(at(middle_).h, 1760);
  EXPECT_FLOAT_EQ(at(spread_).y, 640 * 3120.0f / 2560) << "a quarter of the way up stays a quarter of the way up";
  EXPECT_FLOAT_EQ(at(panel_).h, 1960 + 560);
  EXPECT_FLOAT_EQ(at(panel_).y, -40);
  EXPECT_NEAR(at(title_).y, -40 + 890 * 2520.0f / 1960, 1e-3);
  EXPECT_FLOAT_EQ(at(dialog_).h, 900 + 280) << "a dialog grows by half";
  // What hangs from a pinned bar moves with it, and says how far.
  EXPECT_FLOAT_EQ(at(tap_).y, 1150 + 280 - 60);
  EXPECT_FLOAT_EQ(at(tap_).shiftY, 280);
  // The picture draws and hit-tests it there.
  Picture picture;
  picture.Build(*world_, 540, 1170, nullptr);
  Point centre;
  ASSERT_TRUE(picture.WidgetCentre(*tap_, centre));
  const Point expected = screen.ToScreen(650, 1370);
  EXPECT_NEAR(centre.x, expected.x, 1e-3);
  EXPECT_NEAR(centre.y, expected.y, 1e-3);
  EXPECT_NEAR(centre.y, (1280 - 1090) * 0.375f, 1e-3) << "as near the output's top as at 9:16";
  EXPECT_EQ(picture.HitTest(*world_, centre.x, centre.y), tap_);
  const Point old = screen.ToScreen(650, 1090);
  EXPECT_EQ(picture.HitTest(*world_, old.x, old.y), nullptr) << "nothing is left where it was built";
}

TEST_F(LayoutTest, TheCanvasColourFillsTheWholeOutputOfAnyShape) {
  Picture picture;
  for (const auto& [w, h] : {std::pair{540, 960}, {1280, 720}, {390, 844}, {300, 1500}}) {
    picture.Build(*world_, w, h, nullptr, Insets{30, 10, 20, 10});
    const Item& first = picture.Items().front();
    EXPECT_EQ(first.kind, ItemKind::Fill);
    EXPECT_EQ(first.box.x, 0);
    EXPECT_EQ(first.box.y, 0);
    EXPECT_EQ(first.box.w, w);
    EXPECT_EQ(first.box.h, h);
  }
}

// A line is given in the game's coordinates; it is drawn where the layout
// moved its object.
TEST_F(LayoutTest, ALineMovesWithThePinnedBarItHangsFrom) {
  Object* rope = world_->CreateObject("Rope", top_);
  LineRenderer& line = rope->AddComponent<LineRenderer>();
  line.positions = {{0, 1100, 0}, {100, 1100, 0}};
  world_->Frame(0.016f);
  auto firstCorner = [&](int w, int h) {
    Picture picture;
    picture.Build(*world_, w, h, nullptr);
    for (const Item& item : picture.Items())
      if (item.kind == ItemKind::Quad) return picture.Layout().ToLogical(item.corners[0].x, item.corners[0].y);
    return Point{NAN, NAN};
  };
  const Point built = firstCorner(540, 960), tall = firstCorner(540, 1170);
  EXPECT_NEAR(tall.x, built.x, 1e-2);
  EXPECT_NEAR(tall.y, built.y + 280, 1e-2);
}

// A covering picture at its object's built box, and over the rest of the
// output its larger painting, aligned with it; none where it covers alone.
class CoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<World>(Services{});
    Object* canvas = world_->CreateObject("Canvas");
    canvas->size = {1440, 2560};
    canvas->anchor = Anchor::Stretch;
    canvas->coversScreen = true;
    canvas->AddComponent<Image>().SetSprite("bg_day");
    world_->Frame(0.016f);
  }
  struct Drawn {
    std::string_view sprite;
    Piece piece;
  };
  std::vector<Drawn> Sprites(int w, int h) {
    picture_.Build(*world_, w, h, nullptr);
    std::vector<Drawn> out;
    for (const Item& item : picture_.Items())
      if (item.kind == ItemKind::Sprite) {
        EXPECT_EQ(item.pieceCount, 1u);
        out.push_back({item.sprite->name, picture_.Pieces()[item.firstPiece]});
      }
    return out;
  }
  static void ExpectCovers(const Drawn& d, int w, int h) {
    SCOPED_TRACE(d.sprite);
    const Rect r = d.piece.dst;
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.x + r.w, static_cast<float>(w) - 0.5f);
    EXPECT_GE(r.y + r.h, static_cast<float>(h) - 0.5f);
    const art::SpriteInfo* info = art::FindSprite(d.sprite);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(d.piece.sx >= 0 && d.piece.sy >= 0 && d.piece.sx + d.piece.sw <= info->width &&
                d.piece.sy + d.piece.sh <= info->height);
  }

  std::unique_ptr<World> world_;
  Picture picture_;
};

TEST_F(CoverTest, AtNineBySixteenThePictureAloneCoversTheOutput) {
  const std::vector<Drawn> drawn = Sprites(540, 960);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, "bg_day");
  ExpectCovers(drawn[0], 540, 960);
}

TEST_F(CoverTest, ATallScreenShowsTheTallPaintingWithThePictureWhereItWasBuilt) {
  // 390 x 844 at ratio 3: the built box is 1170 x 2080, 226 pixels from the top.
  const std::vector<Drawn> drawn = Sprites(1170, 2532);
  ASSERT_EQ(drawn.size(), 1u) << "the tall painting is as fine as the picture: alone";
  EXPECT_EQ(drawn[0].sprite, "bg_day_tall");
  ExpectCovers(drawn[0], 1170, 2532);
  // Row 320 of the tall painting, the picture's top, lands on the built box's top.
  const Piece& p = drawn[0].piece;
  const float perPixel = p.dst.h / static_cast<float>(p.sh);
  EXPECT_FLOAT_EQ(perPixel, 2080.0f / 1280);
  EXPECT_NEAR(p.dst.y + (320 - static_cast<float>(p.sy)) * perPixel, 226, 1e-2);
}

TEST_F(CoverTest, AWideScreenShowsTheWidePaintingUnderThePicture) {
  const std::vector<Drawn> drawn = Sprites(1280, 720);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].sprite, "bg_day_wide");
  ExpectCovers(drawn[0], 1280, 720);
  // The picture itself on top, in the middle, at its built box.
  EXPECT_EQ(drawn[1].sprite, "bg_day");
  EXPECT_NEAR(drawn[1].piece.dst.x, (1280 - 405) / 2.0f, 1e-3);
  EXPECT_NEAR(drawn[1].piece.dst.w, 405, 1e-3);
  // The wide painting's frame (x 720 to 1080 of it) lands on the picture.
  const Piece& p = drawn[0].piece;
  const float perPixel = p.dst.w / static_cast<float>(p.sw);
  EXPECT_NEAR(p.dst.x + (720 - static_cast<float>(p.sx)) * perPixel, drawn[1].piece.dst.x, 1e-2);
}

TEST_F(CoverTest, AShapeBeyondEveryPaintingGetsTheOneEnlargedTheLeast) {
  for (const auto& [w, h] : {std::pair{200, 1500}, {3200, 400}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const std::vector<Drawn> drawn = Sprites(w, h);
    ASSERT_EQ(drawn.size(), 1u) << "an enlarged painting meets no picture on top";
    EXPECT_EQ(drawn[0].sprite, w < h ? "bg_day_tall" : "bg_day_wide");
    ExpectCovers(drawn[0], w, h);
  }
}

}  // namespace
}  // namespace quarry::view
