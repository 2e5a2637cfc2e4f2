// A small screen for hit tests and clicks: a button, a turned button, and a
// closed modal panel over them with a button of its own. Each click adds the
// button's name to clicks_. Shared by the picture's and the desktop's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::testing_support {

class SmallScreen {
 public:
  virtual ~SmallScreen() = default;

 protected:
  void BuildSmallScreen() {
    world_ = std::make_unique<World>(Services{});
    canvas_ = world_->CreateObject("Canvas");
    canvas_->size = {1440, 2560};
    plain_ = MakeButton(canvas_, "Plain", {-300, 600}, {400, 200});
    turned_ = MakeButton(canvas_, "Turned", {300, 600}, {600, 100});
    turned_->GetObject().rotation = 90;
    panel_ = world_->CreateObject("Panel", canvas_);
    panel_->size = {800, 800};
    Image& face = panel_->AddComponent<Image>();
    face.SetSprite("panel");
    face.blocksPointer = true;
    face.modal = true;
    inside_ = MakeButton(panel_, "Inside", {0, 0}, {300, 150});
    panel_->SetActive(false);
    world_->Frame(0.016f);
  }
  Button* MakeButton(Object* parent, const char* name, Vec2 pos, Vec2 size) {
    Object* o = world_->CreateObject(name, parent);
    o->position = {pos.x, pos.y, 0};
    o->size = size;
    o->AddComponent<Image>().SetSprite("button");
    Button& b = o->AddComponent<Button>();
    b.AddListener([this, name] { clicks_.push_back(name); });
    return &b;
  }

  // The object a press at (x, y) on the logical canvas lands on.
  virtual Object* HitAt(float x, float y) = 0;
  // The topmost widget takes a press; a turn turns its box; an open modal
  // panel's backdrop takes every press outside it. Leaves the panel open.
  void ExpectTopmostHits() {
    EXPECT_EQ(HitAt(-300, 600), &plain_->GetObject());
    EXPECT_EQ(HitAt(-300, 750), nullptr);
    // Turned a quarter, the wide button stands tall.
    EXPECT_EQ(HitAt(300, 850), &turned_->GetObject());
    EXPECT_EQ(HitAt(500, 600), nullptr);
    panel_->SetActive(true);
    EXPECT_EQ(HitAt(0, 0), &inside_->GetObject());
    EXPECT_EQ(HitAt(200, 200), panel_);
    EXPECT_EQ(HitAt(-300, 600), nullptr);
  }

  std::unique_ptr<World> world_;
  Object* canvas_ = nullptr;
  Button *plain_ = nullptr, *turned_ = nullptr, *inside_ = nullptr;
  Object* panel_ = nullptr;
  std::vector<std::string> clicks_;
};

}  // namespace quarry::testing_support
