// The start menu, and the navigation of the game scene: bars, panels, dialogs.
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void BuildMenuScene(World& w) {
  Object* canvas = ui::Node(w, nullptr, "Canvas", {0, 0}, kCanvasSize);
  ui::Label(w, canvas, "Title", {0, 700}, {1300, 200}, "Quarry", ui::kTitle * 1.6f, ui::kGold);
  ui::MakeButton(w, canvas, "PlayButton", {0, 0}, {700, 220}, "Play", "button", ui::kGood, ui::kHeading);
}

void BuildScreensArea(GameLayout&) {}

}  // namespace quarry
