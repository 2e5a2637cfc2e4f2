// Finding and pressing the button a key stands for.
#include "view/shortcuts.h"

namespace quarry::view {

Button* ShortcutButton(const World& world, char shortcut) {
  if (shortcut == 0) return nullptr;
  for (Object* o : world.Objects()) {
    if (o->DestroyPending() || !o->ActiveInHierarchy()) continue;
    Button* b = o->GetComponent<Button>();
    if (b && b->shortcut == shortcut && b->interactable) return b;
  }
  return nullptr;
}

bool PressShortcut(World& world, char shortcut) {
  Button* b = ShortcutButton(world, shortcut);
  if (b) world.QueueClick(b);
  return b != nullptr;
}

}  // namespace quarry::view
