// Whether the picture changed: what a front end draws from the list moves
// the fingerprint, and nothing else does.
#include "view/picture_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarry::view {
namespace {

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
  world_->Frame(1.0f / 60);
  EXPECT_EQ(Now(), still) << "a frame that changed nothing";
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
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
  picture_.Build(*world_, 540, 960, text_);
  EXPECT_NE(Fingerprint(picture_), still) << "the caret";
}

TEST_F(PictureChangeTest, ANewLabelWhereAnOldOneWasCountsByItsText) {
  // A label destroyed and another made in its place in the same frame may
  // reuse its memory and its revision count; only the text tells them apart.
  const uint64_t before = Now();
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
  EXPECT_NE(Now(), same);
  EXPECT_NE(Now(), before);
}

}  // namespace
}  // namespace quarry::view
