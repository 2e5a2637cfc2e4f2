// Presses, clicks, hover and typing, delivered to the world as its input.
#include "view/pointer.h"

#include <string>

namespace quarry::view {

// Only the records kept here are dropped: the old widgets' pressed, hovered and focused flags stay
// as they are, and no EndEdit is sent.
void PointerInput::Reset() {
  presses_ = {};
  hovered_ = nullptr;
  focus_ = nullptr;
  if (onFocus) onFocus(nullptr);
}

bool PointerInput::Follow(const World& world) {
  if (world.Id() == world_) return false;
  Reset();
  world_ = world.Id();
  return true;
}

// Pressing the field that already has the focus returns early, so its editing goes on. Otherwise
// the old field is unfocused and its edit ended before focus_ moves and onFocus hears of the new
// one.
void PointerInput::Focus(World& world, InputField* field) {
  InputField* old = focus_.Get();
  if (old == field) return;
  if (old) {
    old->focused = false;
    // Leaving a field ends its editing, as pressing Enter does.
    world.Dispatch([old] { old->EndEdit(); });
  }
  focus_ = field;
  if (field) field->focused = true;
  if (onFocus) onFocus(field);
}

void PointerInput::Down(World& world, Object* hit, int pointer) {
  Follow(world);
  // A pointer pressed again without being released (a lost release) starts
  // afresh.
  Press* free = nullptr;
  // One pass both clears this pointer's stale press and finds the first free slot, which may be
  // the one just cleared. When other pointers hold every slot, the press is ignored and the focus
  // stays.
  for (Press& p : presses_) {
    if (p.held && p.pointer == pointer) p = {};
    if (!p.held && !free) free = &p;
  }
  if (!free) return;
  InputField* field = hit ? hit->GetComponent<InputField>() : nullptr;
  // This comes before the return for an empty hit, so that a press beside every field takes the
  // focus away.
  Focus(world, field);
  *free = {pointer, hit, hit != nullptr};
  // A press on nothing was stored as not held, so its slot stays free and its release finds
  // nothing.
  if (!hit) return;
  if (Button* b = hit->GetComponent<Button>()) b->pressed = b->interactable;
  world.QueuePointer(hit, true);
}

void PointerInput::Up(World& world, Object* hit, int pointer) {
  Follow(world);
  Object* down = nullptr;
  for (Press& p : presses_)
    if (p.held && p.pointer == pointer) {
      down = p.object.Get();
      p = {};
      break;
    }
  if (!down) return;
  // The release goes to the object that was pressed, wherever the pointer is now.
  world.QueuePointer(down, false);
  Button* b = down->GetComponent<Button>();
  if (!b) return;
  // The button looks pressed while any pointer still holds it.
  b->pressed = false;
  // This pointer's slot is already cleared, so only the others count: with two fingers on a
  // button, the first release leaves it pressed and the second does not.
  for (const Press& p : presses_)
    if (p.held && p.object.Get() == down) b->pressed = b->interactable;
  // A click is a release over the same button it was pressed on: two fingers
  // tapping it are two clicks.
  if (hit == down && b->interactable) world.QueueClick(b);
}

void PointerInput::Hover(World& world, Object* hit) {
  Follow(world);
  Button* b = hit ? hit->GetComponent<Button>() : nullptr;
  if (Button* old = hovered_.Get(); old && old != b) old->hovered = false;
  hovered_ = b;
  if (b) b->hovered = true;
}

bool PointerInput::Type(World& world, std::string_view typed) {
  Follow(world);
  InputField* field = focus_.Get();
  if (!field) return false;
  std::string text = field->GetText();
  text += typed;
  // The lambda holds text by reference, so it has to run before this function returns.
  world.Dispatch([field, &text] { field->SetText(text); });
  return true;
}

bool PointerInput::Backspace(World& world) {
  Follow(world);
  InputField* field = focus_.Get();
  if (!field) return false;
  std::string text = field->GetText();
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // The loop has dropped the UTF-8 continuation bytes, and this drops the lead byte: for C3 A9,
  // first A9, then C3. Text that is already empty is set again as it is.
  if (!text.empty()) text.pop_back();
  world.Dispatch([field, &text] { field->SetText(text); });
  return true;
}

void PointerInput::BeforeDraw(World& world) {
  Follow(world);
  // Dropping a hidden field's focus comes before the labels are filled, so that an empty one gets
  // its placeholder in this same call.
  if (InputField* f = focus_.Get(); f && !f->GetObject().ActiveInHierarchy()) Focus(world, nullptr);
  if (Button* b = hovered_.Get(); b && !b->GetObject().ActiveInHierarchy()) b->hovered = false;
  // Walking all objects is only repeated when the world or its component count of changes differs
  // from the last scan.
  if (fieldsWorld_ != world.Id() || fieldsFound_ != world.ComponentChanges()) {
    fieldsWorld_ = world.Id();
    fieldsFound_ = world.ComponentChanges();
    fields_.clear();
    for (Object* o : world.Objects())
      if (InputField* field = o->GetComponent<InputField>()) fields_.emplace_back(field);
  }
  for (const Ref<InputField>& ref : fields_) {
    InputField* field = ref.Get();
    if (!field || !field->label) continue;
    // An empty field that has the focus shows its empty text, not the placeholder.
    const std::string& shown = field->GetText().empty() && !field->focused ? field->placeholder : field->GetText();
    field->label->SetText(shown);
  }
}

}  // namespace quarry::view
