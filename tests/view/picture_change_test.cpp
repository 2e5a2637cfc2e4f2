// Whether the picture changed: what a front end draws from the list moves
// the fingerprint, and nothing else does; and where it changed, the boxes
// drawn again.
#include "view/picture_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "view/damage.h"

namespace quarry::view {
namespace {

// The fixture builds one world with an item of each kind the tests alter: a background, a sprite
// block, a label and a button with a face. Tests change these through the kept pointers and call
// Now(), which rebuilds picture_ and hashes it.
class PictureChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<World>(Services{});
    canvas_ = world_->CreateObject("Canvas");
    canvas_->size = {1440, 2560};
    canvas_->AddComponent<Image>().SetSprite("bg_day");
    block_ = world_->CreateObject("Block", canvas_);
    block_->size = {400, 400};
    block_->AddComponent<Image>().SetSprite("block_wood");
    Object* label = world_->CreateObject("Label", canvas_);
    label->size = {600, 120};
    label->position = {0, 800, 0};
    text_ = &label->AddComponent<Text>();
    text_->SetText("12.50K");
    button_ = &world_->CreateObject("Button", canvas_)->AddComponent<Button>();
    button_->GetObject().size = {300, 120};
    button_->GetObject().AddComponent<Image>().SetSprite("button");
    world_->Frame(1.0f / 60);
  }
  // Runs no world frame, so a change must show in the picture as soon as it is made. The null
  // argument means no caret. picture_ is overwritten on each call, so only the returned number can
  // be kept for comparison.
  uint64_t Now(int w = 540, int h = 960) {
    picture_.Build(*world_, w, h, nullptr);
    return Fingerprint(picture_);
  }

  std::unique_ptr<World> world_;
  Object *canvas_ = nullptr, *block_ = nullptr;
  Text* text_ = nullptr;
  Button* button_ = nullptr;
  Picture picture_;
};

TEST_F(PictureChangeTest, EverythingDrawnMovesTheFingerprintAndTheSamePictureKeepsIt) {
  const uint64_t still = Now();
  EXPECT_EQ(Now(), still) << "the same picture twice";
  // Time passes but nothing moves, so the fingerprint must not depend on a frame count or a clock.
  world_->Frame(1.0f / 60);
  EXPECT_EQ(Now(), still) << "a frame that changed nothing";
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  // Each undo has to restore exactly what SetUp left, defaults included (white for the label, no
  // turn for the block), because all cases are compared with the same first fingerprint and a
  // leftover would fail the later ones too.
  const Case cases[] = {
      {"a label's text", [&] { text_->SetText("12.51K"); }, [&] { text_->SetText("12.50K"); }},
      {"a label's colour",
       [&] {
         text_->SetColor({1, 0, 0, 1});
       },
       [&] {
         text_->SetColor({1, 1, 1, 1});
       }},
      {"a position", [&] { block_->position.x += 1; }, [&] { block_->position.x -= 1; }},
      {"a turn", [&] { block_->rotation = 0.5f; }, [&] { block_->rotation = 0; }},
      {"a sprite", [&] { block_->GetComponent<Image>()->SetSprite("block_steel"); },
       [&] { block_->GetComponent<Image>()->SetSprite("block_wood"); }},
      {"an object shown", [&] { block_->SetActive(false); }, [&] { block_->SetActive(true); }},
      {"a hovered button", [&] { button_->hovered = true; }, [&] { button_->hovered = false; }},
      {"a pressed button", [&] { button_->pressed = true; }, [&] { button_->pressed = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_NE(Now(), still);
    c.undo();
    EXPECT_EQ(Now(), still) << "undone, the picture is the first one again";
  }
  EXPECT_NE(Now(540, 961), still) << "another window size";
  // Built directly because Now() passes no focused text; the size is again 540 x 960, so only the
  // caret can account for the difference.
  picture_.Build(*world_, 540, 960, text_);
  EXPECT_NE(Fingerprint(picture_), still) << "the caret";
}

TEST_F(PictureChangeTest, ANewLabelWhereAnOldOneWasCountsByItsText) {
  // A label destroyed and another made in its place in the same frame may
  // reuse its memory and its revision count; only the text tells them apart.
  const uint64_t before = Now();
  // text_ is not set again after this, so the rest of the test must reach the label through the
  // new reference.
  world_->Destroy(&text_->GetObject());
  world_->Frame(1.0f / 60);
  Object* label = world_->CreateObject("Label", canvas_);
  label->size = {600, 120};
  label->position = {0, 800, 0};
  Text& again = label->AddComponent<Text>();
  again.SetText("12.50K");
  world_->Frame(1.0f / 60);
  const uint64_t same = Now();
  again.SetText("99.00K");
  // The last text must differ both from the new label's own earlier picture and from the destroyed
  // label's.
  EXPECT_NE(Now(), same);
  EXPECT_NE(Now(), before);
}

// Which boxes a new picture changes: the old and new places of what moved or
// changed, nothing for what stayed, the whole output when the screen lost its
// picture, changed size or world, or most of it changed.
class DamageTest : public PictureChangeTest {
 protected:
  void SetUp() override {
    PictureChangeTest::SetUp();
    // x runs from -600 to 600 in steps of 240: on the output, icons 45 pixels wide and 90 apart,
    // so one icon's box does not reach the next.
    for (int i = 0; i < 6; ++i) Add("Icon", {-600.0f + 240.0f * static_cast<float>(i), -1100}, {120, 120}, "coin");
    world_->Frame(1.0f / 60);
  }
  Object* Add(const char* name, Vec2 at, Vec2 size, const char* sprite) {
    Object* o = world_->CreateObject(name, canvas_);
    o->position = {at.x, at.y, 0};
    o->size = size;
    // The first character is read, so sprite must not be null; an empty name leaves the object
    // without an Image.
    if (*sprite) o->AddComponent<Image>().SetSprite(sprite);
    return o;
  }
  // Compares with what is on screen, as a front end does, labels placed
  // where their box is, and puts the picture on screen.
  void Compare(int w = 540, int h = 960) {
    picture_.Build(*world_, w, h, nullptr);
    // The callback gives the output box of item i. No font is measured here, so a label's text is
    // taken as half its box wide and pixelSize high.
    damage_.Compare(picture_, [&](size_t i) {
      const Item& item = picture_.Items()[i];
      if (item.kind != ItemKind::Label) return ItemBounds(picture_, item);
      return LabelBounds(item, PlaceLabel(item, item.boxWidth * 0.5f, static_cast<float>(item.pixelSize), true));
    });
    // Makes this picture the one the next Compare is measured against. The tests read Full(),
    // Changed() and Boxes() after this call, so it must leave those results in place.
    damage_.Shown();
  }
  // The output box of an object, as the 540 x 960 output shows it.
  static PixelBox Of(const Object& o) {
    // World coordinates have their origin in the canvas centre with y upwards, the output at its
    // top left with y downwards. The 400 x 400 block at the centre gives x = (0 - 200 + 720) *
    // 0.375 = 195, y = (1280 - 0 - 200) * 0.375 = 405 and sides of 150. Rotation is ignored, so
    // this suits unturned objects only.
    const Vec3 at = o.WorldPosition();
    return Cover({(at.x - o.size.x / 2 + 720) * 0.375f, (1280 - at.y - o.size.y / 2) * 0.375f, o.size.x * 0.375f,
                  o.size.y * 0.375f});
  }
  // One damage box must hold all of b; a box covered only by several together counts as not
  // covered.
  bool Covered(const PixelBox& b) const {
    for (const PixelBox& d : damage_.Boxes())
      if (d.Holds(b)) return true;
    return false;
  }
  // A plain sum: overlapping boxes would be counted twice.
  int64_t Area() const {
    int64_t a = 0;
    for (const PixelBox& d : damage_.Boxes()) a += d.Area();
    return a;
  }

  DamageWatch damage_;
};

TEST_F(DamageTest, AChangeDamagesItsOldAndNewPlacesOnly) {
  Compare();
  EXPECT_TRUE(damage_.Full()) << "nothing was on screen";
  Compare();
  EXPECT_FALSE(damage_.Changed()) << "the same picture again";

  // Taken before the move, since Of() reads the object's present position. Moving by 40 shifts the
  // block 15 pixels, so its old and new places overlap.
  const PixelBox from = Of(*block_);
  block_->position.x += 40;
  Compare();
  ASSERT_TRUE(damage_.Changed());
  EXPECT_FALSE(damage_.Full());
  EXPECT_TRUE(Covered(from) && Covered(Of(*block_))) << "where it was and where it is";
  // The two places together span about 165 x 150 pixels, so three block areas leave room for
  // margins and merging but not for a redraw of the whole output.
  EXPECT_LT(Area(), 3 * from.Area());

  text_->SetText("99.99K");
  Compare();
  ASSERT_TRUE(damage_.Changed());
  PixelBox label = Of(text_->GetObject());
  // Slack around the label's box, more of it above and below. It still ends well above the block,
  // whose top is at 405.
  label = {label.x0 - 2, label.y0 - 30, label.x1 + 2, label.y1 + 30};
  for (const PixelBox& b : damage_.Boxes()) EXPECT_TRUE(label.Holds(b)) << "beyond the label's place";
  EXPECT_FALSE(Covered(Of(*block_)));
  for (size_t a = 0; a < damage_.Boxes().size(); ++a)
    for (size_t b = a + 1; b < damage_.Boxes().size(); ++b)
      EXPECT_FALSE(damage_.Boxes()[a].Touches(damage_.Boxes()[b])) << "boxes overlap";
}

TEST_F(DamageTest, ItemsAddedOrTakenAwayLeaveTheRestOnScreen) {
  Compare();
  // An icon taken away early in the list, one added: only their places.
  Object* first = nullptr;
  for (Object* child : canvas_->Children())
    if (child->Name() == "Icon") first = child;
  const PixelBox gone = Of(*first);
  first->SetActive(false);
  // On the output the spark lies to the right of the block and above it, so neither change gives a
  // reason to redraw the block.
  Object* spark = Add("Spark", {300, 300}, {100, 100}, "coin");
  Compare();
  ASSERT_FALSE(damage_.Full());
  EXPECT_TRUE(Covered(gone) && Covered(Of(*spark)));
  EXPECT_FALSE(Covered(Of(*block_)));
  // A removed icon and a smaller added one come to less than two icon areas; the rest of the limit
  // is for rounding and margins.
  EXPECT_LT(Area(), 4 * gone.Area());
}

TEST_F(DamageTest, TheWholeIsDrawnWhenTheScreenCannotBeTrusted) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int w, h;
  };
  // Left empty, and used only after the loop. It is made here so that it exists alongside world_.
  World other(Services{});
  const Case cases[] = {
      {"the screen lost its picture", [&] { damage_.Invalidate(); }, 540, 960},
      {"another size", [] {}, 600, 960},
      {"most of it changed", [&] { canvas_->GetComponent<Image>()->SetSprite("bg_night"); }, 540, 960},
      {"an open panel's backdrop",
       [&] {
         // The panel itself covers about 338 x 338 pixels, under a quarter of the output, so its
         // own box would not explain a full redraw; modal does.
         Add("Panel", {0, 0}, {900, 900}, "panel")->GetComponent<Image>()->modal = true;
       },
       540, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a 540 x 960 picture on screen before each change, so every case starts from a known
    // state. Changes are not undone: the night background is still there when the panel opens.
    Compare();
    c.change();
    Compare(c.w, c.h);
    EXPECT_TRUE(damage_.Full());
    ASSERT_EQ(damage_.Boxes().size(), 1u);
    EXPECT_EQ(damage_.Boxes()[0], (PixelBox{0, 0, c.w, c.h}));
  }
  // The last case also left 540 x 960 on screen, so a new size cannot be the reason here.
  picture_.Build(other, 540, 960, nullptr);
  damage_.Compare(picture_, [&](size_t i) { return ItemBounds(picture_, picture_.Items()[i]); });
  EXPECT_TRUE(damage_.Full()) << "another world";
}

TEST(TurnedBounds, HoldTheTurnedCorners) {
  // The pivot is in output coordinates, here the box's own top left corner. A turn of 90 takes an
  // offset (x, y) to (-y, x): the far corner (50, 40) is offset by (40, 20) and lands at (-10,
  // 60), so the bounds run from -10 to 10 across and from 20 to 60 down.
  const Rect r = TurnedBounds({10, 20, 40, 20}, {10, 20}, 90);
  EXPECT_NEAR(r.x, -10, 1e-3);
  EXPECT_NEAR(r.y, 20, 1e-3);
  EXPECT_NEAR(r.w, 20, 1e-3);
  EXPECT_NEAR(r.h, 40, 1e-3);
  // Edges go outwards to whole pixels, then by the margin of 1: left 0.5 to 0 to -1, top 1 to 0,
  // right 2.5 to 3 to 4, bottom 3.25 to 4 to 5.
  EXPECT_EQ(Cover({0.5f, 1, 2, 2.25f}, 1), (PixelBox{-1, 0, 4, 5}));
}

}  // namespace
}  // namespace quarry::view
