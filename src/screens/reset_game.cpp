// Confirming the full reset.
#include "screens/reset_game.h"

#include "state/save_script.h"

namespace quarry {

void ResetGame::YesButton() {
  SaveScript::ResetGame(S(), W());
  NoButton();
}

}  // namespace quarry
