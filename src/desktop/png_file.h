// Writing a picture as a PNG file, every write checked.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace quarry::desktop {

// Encodes the surface in memory, then writes the file; false with a reason
// in error when any step fails (a full disk included).
bool WritePngFile(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace quarry::desktop
