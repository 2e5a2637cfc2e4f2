// The picture every drawing front end shares: the letterbox, sprite pieces,
// buttons' looks, labels' boxes, the floating number's curve, hit tests and
// the pointer's clicks.
#include "view/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "support/small_screen.h"
#include "view/pointer.h"
#include "view/shortcuts.h"

namespace quarry::view {
namespace {

// The canvas keeps its width and takes the height of the safe area's shape,
// from 9:16 to 9:22, centred in the safe area; on other shapes it fits whole.
TEST(Screen, TakesTheHeightTheSafeAreaGivesAndMapsBothWays) {
  struct Case {
    int w, h;
    Insets insets;
    float height, scale, ox, oy;
  };
  const Case cases[] = {
      {540, 960, {}, 2560, 0.375f, 0, 0},                                    // 9:16, as built
      {1000, 960, {}, 2560, 0.375f, 230, 0},                                 // wider: 9:16 in the middle
      {540, 1200, {}, 3200, 0.375f, 0, 0},                                   // 9:20
      {1170, 2532, {}, 3116.3077f, 0.8125f, 0, 0},                           // 390 x 844 at 3
      {300, 1200, {}, 3520, 300.0f / 1440, 0, 233.33333f},                   // taller than 9:22: centred
      {1170, 2532, {141, 0, 102, 0}, 2817.2307f, 0.8125f, 0, 141},           // a notch and a home indicator
      {2532, 1170, {0, 141, 63, 141}, 2560, 1107.0f / 2560, 954.65625f, 0},  // landscape, notch at the side
      {540, 960, {-5, NAN, 1e9f, 0}, 2560, 0.375f, 0, 0},                    // nonsense insets count as none, or half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " insets " << c.insets.top << " " << c.insets.bottom);
    const Screen b = Screen::Fit(c.w, c.h, c.insets);
    if (c.insets.bottom > 1e8f) {
      // An inset larger than the output is held to half of it.
      EXPECT_FLOAT_EQ(b.oy + b.height * b.scale, 480);
      continue;
    }
    EXPECT_FLOAT_EQ(b.height, c.height);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_NEAR(b.ox, c.ox, 1e-3);
    EXPECT_NEAR(b.oy, c.oy, 1e-3);
    const Point topLeft = b.ToScreen(-720, b.height / 2);
    EXPECT_FLOAT_EQ(topLeft.x, b.ox);
    EXPECT_FLOAT_EQ(topLeft.y, b.oy);
    const Point back = b.ToLogical(b.ToScreen(300, -500).x, b.ToScreen(300, -500).y);
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, -500, 1e-3);
    // The canvas lies in the safe area.
    const float safeRight = static_cast<float>(c.w) - std::max(c.insets.right, 0.0f);
    EXPECT_GE(b.ox + 0.01f, std::max(c.insets.left, 0.0f));
    EXPECT_LE(b.ox + 1440 * b.scale, safeRight + 0.01f);
    EXPECT_GE(b.oy + 0.01f, std::max(c.insets.top, 0.0f));
  }
}

TEST(FloatAway, ClimbsFastThenSlowsAndFadesOnlyInItsLastPart) {
  EXPECT_FLOAT_EQ(FloatAwayAt(0).rise, 0);
  EXPECT_FLOAT_EQ(FloatAwayAt(1).rise, 170);
  EXPECT_FLOAT_EQ(FloatAwayAt(0.4f).alpha, 1);
  EXPECT_FLOAT_EQ(FloatAwayAt(1).alpha, 0);
  EXPECT_FLOAT_EQ(FloatAwayAt(7).rise, 170) << "an old number stays where it ended";
  float last = -1;
  for (float t = 0; t <= 1; t += 0.1f) {
    EXPECT_GT(FloatAwayAt(t).rise, last);
    last = FloatAwayAt(t).rise;
  }
  EXPECT_GT(FloatAwayAt(0.5f).rise, 170 * 0.5f) << "it should rise fastest at first";
  // With reduce motion it climbs as far at an even pace, and fades alike.
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_FLOAT_EQ(FloatAwayAt(t, true).rise, 170 * t) << t;
    EXPECT_FLOAT_EQ(FloatAwayAt(t, true).alpha, FloatAwayAt(t).alpha) << t;
  }
}

class PictureTest : public ::testing::Test, protected testing_support::SmallScreen {
 protected:
  void SetUp() override { BuildSmallScreen(); }
  // The output is the 540 x 960 window of the desktop's default size.
  void Build() { picture_.Build(*world_, 540, 960, nullptr); }
  Object* HitAt(float x, float y) override {
    Build();
    const Point p = picture_.Layout().ToScreen(x, y);
    return picture_.HitTest(*world_, p.x, p.y);
  }

  Picture picture_;
};

TEST_F(PictureTest, HitTestFindsTheTopmostWidgetHonoursTurnsAndBackdropsAndOnlyItsOwnWorld) {
  ExpectTopmostHits();
  // A picture of this world says nothing about another one.
  World other{Services{}};
  const Point p = picture_.Layout().ToScreen(0, 0);
  EXPECT_EQ(picture_.HitTest(other, p.x, p.y), nullptr);
}

TEST_F(PictureTest, AStretchedSpriteIsNinePiecesThatTileItsBoxWithCornersKeptSquare) {
  Build();
  // The plain button: 400 x 200 logical, 150 x 75 output pixels, drawn from
  // the 192 x 96 "button" sprite with a 44 pixel border.
  const Item* item = nullptr;
  for (const Item& i : picture_.Items())
    if (i.kind == ItemKind::Sprite && i.sprite->name == "button" && i.angle == 0) {
      item = &i;
      break;
    }
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->pieceCount, 9u);
  const Point centre = picture_.Layout().ToScreen(-300, 600);
  float area = 0;
  for (uint32_t k = 0; k < 9; ++k) {
    const Piece& p = picture_.Pieces()[item->firstPiece + k];
    area += p.dst.w * p.dst.h;
    EXPECT_NEAR(p.dst.x + p.pivot.x, centre.x, 1e-3) << "every piece turns about the widget's centre";
    EXPECT_NEAR(p.dst.y + p.pivot.y, centre.y, 1e-3);
  }
  EXPECT_NEAR(area, 150.0f * 75.0f, 0.5f);
  const Piece& corner = picture_.Pieces()[item->firstPiece];
  EXPECT_EQ(corner.sw, 44);
  EXPECT_EQ(corner.sh, 44);
  EXPECT_FLOAT_EQ(corner.dst.w, corner.dst.h);
}

TEST_F(PictureTest, DisabledPressedAndHoveredButtonsLookTheirPart) {
  auto plainSprite = [&]() -> const Item& {
    Build();
    for (const Item& i : picture_.Items())
      if (i.kind == ItemKind::Sprite && i.angle == 0 && picture_.Pieces()[i.firstPiece].dst.x < 100) return i;
    ADD_FAILURE() << "no sprite for the plain button";
    return picture_.Items().front();
  };
  const Item normal = plainSprite();
  const float normalY = picture_.Pieces()[normal.firstPiece].dst.y;
  EXPECT_EQ(normal.color.a, 255);
  EXPECT_FALSE(normal.glow);
  plain_->hovered = true;
  EXPECT_TRUE(plainSprite().glow);
  plain_->pressed = true;
  const Item pressed = plainSprite();
  EXPECT_FALSE(pressed.glow);
  EXPECT_EQ(pressed.color.r, ToByte(0.82f));
  EXPECT_NEAR(picture_.Pieces()[pressed.firstPiece].dst.y - normalY, 8 * 0.375f, 1e-3) << "a pressed button sinks";
  plain_->interactable = false;
  const Item disabled = plainSprite();
  EXPECT_EQ(disabled.color.a, ToByte(0.9f));
  EXPECT_EQ(disabled.color.g, ToByte(0.55f)) << "a disabled face is darker";
}

TEST_F(PictureTest, ALabelTooWideShrinksIntoItsBoxAndKeepsItsAlignment) {
  Object* o = world_->CreateObject("Label", canvas_);
  o->size = {800, 120};  // 300 output pixels wide
  Text& t = o->AddComponent<Text>();
  t.SetText("some text");
  Build();
  const Item* label = nullptr;
  for (const Item& i : picture_.Items())
    if (i.kind == ItemKind::Label) label = &i;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->pixelSize, 21);  // 56 logical pixels at 0.375
  const LabelBoxes fits = PlaceLabel(*label, 100, 24, true);
  EXPECT_FLOAT_EQ(fits.text.x, 270 - 50);
  EXPECT_FLOAT_EQ(fits.text.w, 100);
  const LabelBoxes wide = PlaceLabel(*label, 600, 24, true);
  EXPECT_FLOAT_EQ(wide.text.w, 300);
  EXPECT_FLOAT_EQ(wide.text.h, 12);
  t.align = Align::Right;
  const LabelBoxes right = PlaceLabel(*label, 100, 24, true);
  EXPECT_FLOAT_EQ(right.text.x + right.text.w, 270 + 150);
  EXPECT_TRUE(label->shadow) << "white text gets a shadow";
}

TEST_F(PictureTest, OfTwoOpenPanelsTheOneShownLastIsDrawnAndHitOnTop) {
  // A second panel over the first one, made after it.
  Object* second = world_->CreateObject("Second", canvas_);
  second->size = {800, 800};
  Image& face = second->AddComponent<Image>();
  face.SetSprite("panel");
  face.modal = true;
  Button* secondInside = MakeButton(second, "SecondInside", {0, 0}, {300, 150});
  second->SetActive(false);
  auto topOfBoth = [&] { return HitAt(0, 0); };

  second->SetActive(true);
  panel_->SetActive(true);
  EXPECT_EQ(topOfBoth(), &inside_->GetObject()) << "the panel shown last lies under one made later";
  second->SetActive(false);
  second->SetActive(true);
  EXPECT_EQ(topOfBoth(), &secondInside->GetObject());
  // Drawn in the same order: the second panel's sprites come after the first's.
  size_t firstAt = 0, secondAt = 0;
  for (size_t i = 0; i < picture_.Items().size(); ++i) {
    const Item& item = picture_.Items()[i];
    if (item.kind != ItemKind::Sprite || item.sprite->name != "button") continue;
    const Point c = picture_.Layout().ToScreen(0, 0);
    const Piece& p = picture_.Pieces()[item.firstPiece];
    if (p.dst.x < c.x && p.dst.x + 150 > c.x) (firstAt == 0 ? firstAt : secondAt) = i;
  }
  EXPECT_LT(firstAt, secondAt);
  // A panel kept open from before does not rise over one shown since.
  panel_->SetActive(true);
  EXPECT_EQ(topOfBoth(), &secondInside->GetObject());
}

TEST_F(PictureTest, AMeterIsItsTrackWithAFillFromTheLeftToItsFraction) {
  Object* o = world_->CreateObject("Bar", canvas_);
  o->position = {0, -900, 0};
  o->size = {800, 40};  // 300 x 15 output pixels
  Meter& meter = o->AddComponent<Meter>();
  meter.fill = {0, 1, 0, 1};
  meter.track = {0, 0, 0, 0.5f};
  auto boxes = [&] {
    Build();
    std::vector<Rect> out;
    for (const Item& i : picture_.Items()) {
      if (i.kind != ItemKind::Sprite || i.sprite->name != "field") continue;
      Rect r{1e9f, 1e9f, 0, 0};
      float right = -1e9f, bottom = -1e9f;
      for (uint32_t k = 0; k < i.pieceCount; ++k) {
        const Rect& d = picture_.Pieces()[i.firstPiece + k].dst;
        r.x = std::min(r.x, d.x);
        r.y = std::min(r.y, d.y);
        right = std::max(right, d.x + d.w);
        bottom = std::max(bottom, d.y + d.h);
      }
      r.w = right - r.x;
      r.h = bottom - r.y;
      out.push_back(r);
    }
    return out;
  };
  Build();
  const float left = picture_.Layout().ToScreen(-400, 0).x;
  struct Case {
    float fraction;
    float fillWidth;  // 0: no fill drawn
  };
  const Case cases[] = {{1, 300}, {0.25f, 75}, {0, 0}, {-3, 0}, {7, 300}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    meter.fraction = c.fraction;
    const std::vector<Rect> drawn = boxes();
    ASSERT_EQ(drawn.size(), c.fillWidth > 0 ? 2u : 1u);
    EXPECT_NEAR(drawn[0].x, left, 0.01f);
    EXPECT_NEAR(drawn[0].w, 300, 0.01f);
    if (c.fillWidth > 0) {
      EXPECT_NEAR(drawn[1].x, left, 0.01f) << "the fill starts at the bar's left end";
      EXPECT_NEAR(drawn[1].w, c.fillWidth, 0.01f);
    }
  }
}

TEST_F(PictureTest, OutlinedLabelsGetAnOutlineBoxAroundTheTextInsteadOfAShadow) {
  Object* o = world_->CreateObject("Number", canvas_);
  o->size = {800, 120};
  Text& t = o->AddComponent<Text>();
  t.SetText("12K");
  t.outline = true;
  Build();
  const Item* label = nullptr;
  for (const Item& i : picture_.Items())
    if (i.kind == ItemKind::Label) label = &i;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->outline);
  EXPECT_FALSE(label->shadow);
  const LabelBoxes at = PlaceLabel(*label, 100, 24, true, 3);
  EXPECT_FLOAT_EQ(at.outline.x, at.text.x - 3);
  EXPECT_FLOAT_EQ(at.outline.w, at.text.w + 6);
  EXPECT_FLOAT_EQ(at.outline.y + at.outlinePivot.y, at.text.y + at.pivot.y) << "both turn about the same centre";
  // Shrunk into its box, the outline shrinks with the text.
  const LabelBoxes wide = PlaceLabel(*label, 600, 24, true, 6);
  EXPECT_FLOAT_EQ(wide.outline.w, 300 + 2 * 3);
  EXPECT_EQ(OutlineWidth(40), 4);
  EXPECT_EQ(OutlineWidth(5), 1);
}

TEST_F(PictureTest, AShortcutPressesTheFirstShownInteractableButtonThatHasIt) {
  plain_->shortcut = 's';
  inside_->shortcut = 's';
  turned_->shortcut = '1';
  EXPECT_EQ(ShortcutButton(*world_, 's'), plain_);
  plain_->interactable = false;
  EXPECT_EQ(ShortcutButton(*world_, 's'), nullptr) << "the one in the closed panel is not shown";
  panel_->SetActive(true);
  EXPECT_EQ(ShortcutButton(*world_, 's'), inside_);
  EXPECT_EQ(ShortcutButton(*world_, 'x'), nullptr);
  EXPECT_EQ(ShortcutButton(*world_, 0), nullptr);
  // Pressed as a click: delivered with the next frame.
  EXPECT_TRUE(PressShortcut(*world_, '1'));
  EXPECT_TRUE(clicks_.empty());
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Turned"});
  EXPECT_FALSE(PressShortcut(*world_, 'q'));
}

TEST_F(PictureTest, AClickIsAReleaseOverThePressedWidgetOfTheWorldDrawn) {
  PointerInput input;
  Build();
  auto at = [&](float x, float y) {
    const Point p = picture_.Layout().ToScreen(x, y);
    return picture_.HitTest(*world_, p.x, p.y);
  };
  input.Down(*world_, at(-300, 600));
  EXPECT_TRUE(plain_->pressed);
  input.Up(*world_, at(-300, 600));
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Plain"});
  // Dragged off before release, or not interactable: no click.
  input.Down(*world_, at(-300, 600));
  input.Up(*world_, at(0, -600));
  plain_->interactable = false;
  input.Down(*world_, at(-300, 600));
  input.Up(*world_, at(-300, 600));
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_.size(), 1u);
  // A press kept from a world that has gone is forgotten by the next one.
  plain_->interactable = true;
  input.Down(*world_, at(-300, 600));
  World next{Services{}};
  input.Up(next, nullptr);
  EXPECT_FALSE(input.Follow(next));
  input.Up(*world_, at(-300, 600));
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_.size(), 1u) << "a release after a new game clicked a press made before it";
}

// Fingers on a touch screen: each press is its own, so two fingers tapping
// one button are two clicks, and it looks pressed until the last lets go.
TEST_F(PictureTest, TwoFingersTappingAButtonAreTwoClicks) {
  PointerInput input;
  Build();
  const Point p = picture_.Layout().ToScreen(-300, 600), q = picture_.Layout().ToScreen(300, 600);
  Object* plain = picture_.HitTest(*world_, p.x, p.y);
  ASSERT_EQ(plain, &plain_->GetObject());
  input.Down(*world_, plain, 7);
  input.Down(*world_, plain, 8);
  input.Up(*world_, plain, 7);
  EXPECT_TRUE(plain_->pressed) << "the second finger still holds it";
  input.Up(*world_, plain, 8);
  EXPECT_FALSE(plain_->pressed);
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Plain", "Plain"}));
  // A finger released over another button, or one never pressed, clicks
  // nothing; the others keep theirs.
  clicks_.clear();
  Object* turned = picture_.HitTest(*world_, q.x, q.y);
  input.Down(*world_, plain, 1);
  input.Down(*world_, turned, 2);
  input.Up(*world_, turned, 1);
  input.Up(*world_, plain, 3);
  input.Up(*world_, turned, 2);
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Turned"});
  // More fingers than it keeps: those beyond press nothing.
  clicks_.clear();
  for (int f = 0; f < static_cast<int>(PointerInput::kMaxPresses) + 2; ++f) input.Down(*world_, plain, f);
  for (int f = 0; f < static_cast<int>(PointerInput::kMaxPresses) + 2; ++f) input.Up(*world_, plain, f);
  world_->Frame(0.016f);
  EXPECT_EQ(clicks_.size(), PointerInput::kMaxPresses);
}

// Before each drawing every input field's label shows its text, or its
// placeholder while it is empty and not focused: fields made or destroyed
// since the last drawing too, and in another world than before.
TEST_F(PictureTest, EachFieldsLabelShowsItsTextOrPlaceholderAsFieldsComeAndGo) {
  auto makeField = [](World& world, Object* parent, const char* placeholder) {
    Object* o = world.CreateObject("Field", parent);
    InputField& field = o->AddComponent<InputField>();
    field.placeholder = placeholder;
    field.label = &world.CreateObject("FieldText", o)->AddComponent<Text>();
    return &field;
  };
  PointerInput input;
  InputField* first = makeField(*world_, canvas_, "Code");
  input.BeforeDraw(*world_);
  EXPECT_EQ(first->label->GetText(), "Code");
  first->SetTextWithoutNotify("ab");
  InputField* second = makeField(*world_, canvas_, "Name");
  input.BeforeDraw(*world_);
  EXPECT_EQ(first->label->GetText(), "ab");
  EXPECT_EQ(second->label->GetText(), "Name") << "a field made after the last drawing";
  Text* kept = first->label.Get();
  world_->Destroy(&second->GetObject());
  world_->Frame(0.016f);
  first->SetTextWithoutNotify("");
  input.BeforeDraw(*world_);
  EXPECT_EQ(kept->GetText(), "Code") << "once another field has gone";
  World next{Services{}};
  Object* canvas = next.CreateObject("Canvas");
  InputField* other = makeField(next, canvas, "Seed");
  input.BeforeDraw(next);
  EXPECT_EQ(other->label->GetText(), "Seed") << "in another world";
}

// What a front end keeps from the last frame outlives a game that goes (a
// restart): the picture's boxes and the pointer's focus then name nothing.
TEST_F(PictureTest, ThePictureAndTheFocusKeptFromAWorldThatWentNameNothing) {
  Object* field = world_->CreateObject("Field", canvas_);
  field->position = {0, -600, 0};
  field->size = {600, 150};
  field->AddComponent<Image>().SetSprite("field");
  field->AddComponent<InputField>();
  PointerInput input;
  Build();
  const Point p = picture_.Layout().ToScreen(0, -600);
  input.Down(*world_, picture_.HitTest(*world_, p.x, p.y));
  ASSERT_NE(input.Focused(), nullptr);
  world_ = std::make_unique<World>(Services{});
  EXPECT_EQ(input.Focused(), nullptr);
  EXPECT_EQ(picture_.HitTest(*world_, p.x, p.y), nullptr);
  const Point q = picture_.Layout().ToScreen(-300, 600);
  EXPECT_EQ(picture_.HitTest(*world_, q.x, q.y), nullptr);
}

}  // namespace
}  // namespace quarry::view
