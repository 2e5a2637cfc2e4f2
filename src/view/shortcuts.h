// Keys that press buttons: the scene gives a button its shortcut, a front end
// turns its keys into those and presses the button as a click would.
#pragma once

#include "platform/widgets.h"
#include "platform/world.h"

namespace quarry::view {

// The first button, in creation order, with this shortcut that a click would
// reach now (shown and interactable); nullptr when none.
Button* ShortcutButton(const World& world, char shortcut);
// Queues a click on that button; false when there is none.
bool PressShortcut(World& world, char shortcut);

// The shortcut a key that types this character stands for: ' ' for Space
// and Enter ('\r'), the letter in lower case, '1' to '9'; 0 for any other.
char ShortcutOfCharacter(int character);

// The letters that change the game's figures at one press (K, M, L, A): a
// front end passes them on only to developers and scripts.
bool IsDeveloperKey(Key key);

}  // namespace quarry::view
