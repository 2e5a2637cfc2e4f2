// Finding and pressing the button a key stands for.
#include "view/shortcuts.h"

namespace quarry::view {

Button* ShortcutButton(const World& world, char shortcut) {
  // ShortcutOfCharacter gives 0 for a key with no shortcut; without this check it would match a
  // button whose shortcut is 0.
  if (shortcut == 0) return nullptr;
  for (Object* o : world.Objects()) {
    if (o->DestroyPending() || !o->ActiveInHierarchy()) continue;
    Button* b = o->GetComponent<Button>();
    // A match that is not interactable does not end the search, so a later button sharing the
    // shortcut can still be found.
    if (b && b->shortcut == shortcut && b->interactable) return b;
  }
  return nullptr;
}

bool PressShortcut(World& world, char shortcut) {
  Button* b = ShortcutButton(world, shortcut);
  if (b) world.QueueClick(b);
  return b != nullptr;
}

char ShortcutOfCharacter(int c) {
  if (c == ' ' || c == '\r') return ' ';
  if (c >= 'a' && c <= 'z') return static_cast<char>(c);
  // 'Q' becomes 81 - 65 + 97 = 113, 'q'.
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c >= '1' && c <= '9') return static_cast<char>(c);
  return 0;
}

bool IsDeveloperKey(Key key) { return key == Key::K || key == Key::M || key == Key::L || key == Key::A; }

}  // namespace quarry::view
