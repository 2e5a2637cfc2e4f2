// The desktop game's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarry::desktop {

struct Options {
  bool fullscreen = false;
  int width = 540, height = 960;  // fits a laptop screen, portrait
  bool sizeGiven = false;         // --size was given: it wins over the remembered window
  std::string storePath;          // empty: the user's data folder
  std::string settingsPath;       // empty: the user's config folder when playing, else kept in memory
  std::string fontPath;           // empty: found through fontconfig
  std::string scriptPath;
  std::string screenshotPath;
  int frames = 0;  // frames to run before the screenshot
  // --export FILE, --import FILE: the save moved, without a window.
  std::string exportPath;
  std::string importPath;
  // The bonus video: "on", "off" or "fail"; empty is "on", except that a
  // script keeps the scripted service the headless driver has.
  std::string ads;
  float adLoadSeconds = 3;    // until a video is ready, at start and after each one
  float adVideoSeconds = 15;  // the length of a video
  // The developer keys K, M, L and A; scripts have them whatever this says.
  bool developer = false;
  // The renderer: "auto" (or empty), "software" or "gl"; QUARRY_RENDERER
  // says the same when this is empty.
  std::string renderer;
  // Info lines in the log too, and the renderer's choice with --version.
  bool verbose = false;
  bool help = false, version = false;
};

// Parses argv[1..]; on failure returns false and says what is wrong in error.
bool ParseOptions(const std::vector<std::string_view>& args, Options& out, std::string& error);
std::string_view UsageText();

// Shrinks a window size, keeping its shape, until it fits within the largest
// size; true when it had to.
bool FitWindow(int& width, int& height, int maxWidth, int maxHeight);

}  // namespace quarry::desktop
