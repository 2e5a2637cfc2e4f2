// The mining area of the game scene and the mining templates.
#include "scenes/layout.h"
#include "scenes/ui.h"

namespace quarry {

void RegisterMiningTemplates(TemplateLibrary&) {}

void BuildMiningArea(GameLayout&) {}

}  // namespace quarry
