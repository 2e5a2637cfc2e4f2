// The pointer and typing as every front end has them: a press goes to the
// topmost widget under it, a click is a release over the same widget, hover
// lights a button, and a pressed input field takes the typing. Several
// pointers (the fingers on a touch screen) press at once, each its own.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::view {

class PointerInput {
 public:
  // What the front end does when the focus moves (show or hide a keyboard,
  // put the caret on the field's label); nullptr when no field has it.
  std::function<void(InputField*)> onFocus;

  // The fingers held down at once that each press a widget of their own;
  // a press beyond them is not taken.
  static constexpr size_t kMaxPresses = 10;

  // hit: the widget under the pointer in the picture last drawn, or nullptr;
  // pointer: which pointer (a finger's id), when there can be several.
  void Down(World& world, Object* hit, int pointer = 0);
  // hit: the widget under the pointer where it was released.
  void Up(World& world, Object* hit, int pointer = 0);
  void Hover(World& world, Object* hit);

  // Typing into the focused field; false when no field has the focus.
  bool Type(World& world, std::string_view text);
  // Takes the last character (not byte) off the focused field.
  bool Backspace(World& world);
  // Enter or Escape while typing: the field lets go, which ends its edit.
  void EndTyping(World& world) { Focus(world, nullptr); }

  // Before drawing: keeps hover and focus in step with what is on screen and
  // shows each input field's text in its label.
  void BeforeDraw(World& world);
  // Forgets everything (a new game was built). Every call does it itself
  // when it is given another world than before.
  void Reset();

  // Resets when given another world than before (the bonus video's clip
  // over the game and back, a new game): a press, the hover and the focus
  // stay in the world they began in. True when it did.
  bool Follow(const World& world);

  // The field that has the focus; nullptr once its world has gone.
  InputField* Focused() const { return focus_.Get(); }

 private:
  void Focus(World& world, InputField* field);

  struct Press {
    int pointer = 0;
    ObjectRef object;
    bool held = false;
  };
  std::array<Press, kMaxPresses> presses_;
  Ref<Button> hovered_;
  Ref<InputField> focus_;
  uint64_t world_ = 0;
  // The world's input fields, found again only when its components change
  // (a frame then looks at a few fields, not at every object).
  std::vector<Ref<InputField>> fields_;
  uint64_t fieldsWorld_ = 0, fieldsFound_ = 0;
};

}  // namespace quarry::view
