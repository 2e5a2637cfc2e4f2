// Opening, confirming and cancelling the full reset.
#include "state/reset_game.h"

#include "state/save_script.h"

namespace quarry {

void ResetGame::Button() {
  S().Open.LoadUI = true;
  SetActive(This, true);
}

void ResetGame::YesButton() {
  SaveScript::ResetGame(S(), W());
  S().Open.LoadUI = false;
  SetActive(This, false);
}

void ResetGame::NoButton() {
  S().Open.LoadUI = false;
  SetActive(This, false);
}

// The flag is left to the navigation's own back-key rule in the same press.
void ResetGame::Tick() {
  if (W().KeyHeld(Key::Back)) SetActive(This, false);
}

}  // namespace quarry
