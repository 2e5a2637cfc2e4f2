// Finding the game's font (DejaVu Sans) through fontconfig.
#pragma once

#include <string>

namespace quarry::desktop {

// The file of the font that best matches the family; empty when fontconfig
// knows none.
std::string FindFontFile(const char* family, bool bold);

}  // namespace quarry::desktop
