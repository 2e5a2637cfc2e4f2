// A small screen for hit tests and clicks: a button, a turned button, and a
// closed modal panel over them with a button of its own. Each click adds the
// button's name to clicks_. Shared by the picture's and the desktop's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::testing_support {

class SmallScreen {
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

  std::unique_ptr<World> world_;
  Object* canvas_ = nullptr;
  Button *plain_ = nullptr, *turned_ = nullptr, *inside_ = nullptr;
  Object* panel_ = nullptr;
  std::vector<std::string> clicks_;
};

}  // namespace quarry::testing_support
