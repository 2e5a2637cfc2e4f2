// The window's size, position and full-screen state, remembered between runs
// in a small file of the user's config folder (not in the save).
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "desktop/options.h"

namespace quarry::desktop {

struct WindowState {
  int width = 540, height = 960;
  bool hasPosition = false;  // false: centred on the first display
  int x = 0, y = 0;
  bool fullscreen = false;
  bool operator==(const WindowState&) const = default;
};

// $XDG_CONFIG_HOME/quarry/window.txt when that variable holds an absolute
// path, else $HOME/.config/quarry/window.txt; empty when neither is usable.
std::string WindowStatePathFrom(const char* xdgConfigHome, const char* home);
std::string DefaultWindowStatePath();

// The file, one setting a line:
//   quarry-window 1
//   size 540 960
//   position 120 80     (absent when the window was never placed)
//   fullscreen 0
std::string FormatWindowState(const WindowState& state);
// Empty for a damaged text: a bad first line, an unknown or malformed line,
// a size out of range or no size at all.
std::optional<WindowState> ParseWindowState(std::string_view text);

// Empty when the file is absent, unreadable or damaged.
std::optional<WindowState> LoadWindowState(const std::string& path);
// Writes a temporary file beside it and renames it over the old one,
// creating the folder when needed; false with a reason in error.
bool SaveWindowState(const std::string& path, const WindowState& state, std::string& error);

// The window to open: the size and full-screen state given on the command
// line win over the saved ones, which win over the defaults. A saved
// position that shows too little of the window on every display is dropped.
WindowState ChooseWindowState(const Options& options, const std::optional<WindowState>& saved,
                              std::span<const SDL_Rect> displays);

// Keeps track of an open window: the windowed size and position survive a
// spell in full screen or maximised, so that they are what is remembered.
class WindowKeeper {
 public:
  void Attach(SDL_Window* window, const WindowState& opened);
  // Follows moves and resizes of the attached window.
  void Handle(const SDL_Event& e);
  void ToggleFullscreen();
  // What to remember now.
  WindowState Current() const;

 private:
  bool Windowed() const;
  void Record();

  SDL_Window* window_ = nullptr;
  WindowState windowed_;
};

}  // namespace quarry::desktop
