// Reading, writing and choosing the remembered window, and following the
// open window's moves, resizes and full-screen switches.
#include "desktop/window_state.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quarry::desktop {

namespace {

// Turns the remembered window into text and back, picks the window to open, and tracks the open
// one. LoadWindowState feeds the file to ParseWindowState, ChooseWindowState merges the result
// with the command line, and WindowKeeper then follows the window from Attach on. Current gives
// the state that FormatWindowState writes through SaveWindowState. The size bounds are shared by
// parsing and recording, so a size taken from the live window can be read back.
constexpr std::string_view kHeader = "quarry-window 1";
// The same bounds as --size.
constexpr int kMinSide = 64, kMaxSide = 16384;
// A window shows "enough" on a display when this much of it, each way, is on it.
constexpr int kVisible = 64;

// Takes the next number off the front of rest. The whole word must be a number, so "12x" fails, as
// does an empty rest.
bool TakeInt(std::string_view& rest, int& out) {
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  rest.remove_prefix(start);
  // find gives npos for the last word of a line; min turns that into the length.
  size_t end = std::min(rest.find(' '), rest.size());
  auto [p, ec] = std::from_chars(rest.data(), rest.data() + end, out);
  if (ec != std::errc{} || p != rest.data() + end) return false;
  rest.remove_prefix(end);
  return true;
}

bool OnlySpaces(std::string_view rest) { return rest.find_first_not_of(' ') == std::string_view::npos; }

// Measures the overlap of window and display. A window 540 wide at x = -500 on a display starting
// at 0 overlaps by 0 to 40, less than 64, so it fails. Without any overlap the difference is
// negative or zero and fails too.
bool ShowsEnough(const WindowState& s, const SDL_Rect& d) {
  const int left = std::max(s.x, d.x), right = std::min(s.x + s.width, d.x + d.w);
  const int top = std::max(s.y, d.y), bottom = std::min(s.y + s.height, d.y + d.h);
  return right - left >= std::min(kVisible, s.width) && bottom - top >= std::min(kVisible, s.height);
}

}  // namespace

std::string WindowStatePathFrom(const char* xdgConfigHome, const char* home) {
  // A relative or empty value is passed over and the home folder is tried next.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/quarry/window.txt";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/quarry/window.txt";
  return {};
}

std::string DefaultWindowStatePath() {
  return WindowStatePathFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string FormatWindowState(const WindowState& s) {
  std::string out(kHeader);
  out += "\nsize " + std::to_string(s.width) + " " + std::to_string(s.height) + "\n";
  if (s.hasPosition) out += "position " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
  out += s.fullscreen ? "fullscreen 1\n" : "fullscreen 0\n";
  return out;
}

// The header must be the first line; the settings may follow in any order, a repeated one
// overriding the earlier. Empty lines after the header are skipped. One bad line rejects the whole
// text, so a half-read state is never returned.
std::optional<WindowState> ParseWindowState(std::string_view text) {
  WindowState s;
  bool first = true, sized = false;
  while (!text.empty()) {
    const size_t eol = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, eol);
    // The last line may lack its newline; min keeps the removal within the text.
    text.remove_prefix(std::min(eol + 1, text.size()));
    if (first) {
      if (line != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    // For a line without a space the key is the whole line and rest is empty, so TakeInt refuses
    // it.
    const size_t space = std::min(line.find(' '), line.size());
    const std::string_view key = line.substr(0, space);
    std::string_view rest = line.substr(space);
    int a = 0, b = 0;
    if (key == "size" && TakeInt(rest, a) && TakeInt(rest, b) && OnlySpaces(rest)) {
      if (a < kMinSide || b < kMinSide || a > kMaxSide || b > kMaxSide) return std::nullopt;
      s.width = a;
      s.height = b;
      sized = true;
    } else if (key == "position" && TakeInt(rest, a) && TakeInt(rest, b) && OnlySpaces(rest)) {
      // Far enough out that no arithmetic on it can overflow.
      if (a < -1000000 || b < -1000000 || a > 1000000 || b > 1000000) return std::nullopt;
      s.hasPosition = true;
      s.x = a;
      s.y = b;
    } else if (key == "fullscreen" && TakeInt(rest, a) && OnlySpaces(rest) && (a == 0 || a == 1)) {
      s.fullscreen = a == 1;
    } else {
      return std::nullopt;
    }
  }
  // Also catches an empty text, for which the loop never runs.
  if (!sized) return std::nullopt;
  return s;
}

std::optional<WindowState> LoadWindowState(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file inserts nothing, and the parser then refuses the empty text.
  text << in.rdbuf();
  return ParseWindowState(text.str());
}

bool SaveWindowState(const std::string& path, const WindowState& state, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  // In the target's own folder, so the rename stays within one file system and replaces the old
  // file in one step.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << FormatWindowState(state);
    // Flushed here so that a full disk shows up in the check below; the destructor would swallow
    // the error. The block closes the file before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + tmp;
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    // The message is built before remove reuses ec.
    error = "cannot rename " + tmp + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

WindowState ChooseWindowState(const Options& options, const std::optional<WindowState>& saved,
                              std::span<const SDL_Rect> displays) {
  WindowState s;
  s.width = options.width;
  s.height = options.height;
  s.fullscreen = options.fullscreen;
  if (!saved) return s;
  // A size given on the command line asks for a window of that size.
  if (!options.sizeGiven) {
    s.width = saved->width;
    s.height = saved->height;
    // Full screen from either source counts, but with a size on the command line the saved
    // full-screen state is ignored.
    s.fullscreen = s.fullscreen || saved->fullscreen;
  }
  if (saved->hasPosition) {
    s.hasPosition = true;
    s.x = saved->x;
    s.y = saved->y;
    // Tested with the size chosen above, not necessarily the saved one. With no displays any_of is
    // false and the position is dropped.
    s.hasPosition = std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& d) { return ShowsEnough(s, d); });
    if (!s.hasPosition) s.x = s.y = 0;
  }
  return s;
}

void WindowKeeper::Attach(SDL_Window* window, const WindowState& opened) {
  window_ = window;
  windowed_ = opened;
  // windowed_ holds only the windowed geometry; Current works out the full-screen flag afresh. A
  // window opened full screen keeps the size and position from opened until it is first seen
  // windowed.
  windowed_.fullscreen = false;
  if (Windowed()) Record();
}

// Maximised and minimised count as away too, since their geometry is not the one to restore.
bool WindowKeeper::Windowed() const {
  if (!window_) return false;
  const Uint32 away =
      SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  return (SDL_GetWindowFlags(window_) & away) == 0;
}

void WindowKeeper::Record() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A size the parser would refuse is not taken over; the last good one stays.
  if (w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide) {
    windowed_.width = w;
    windowed_.height = h;
  }
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.hasPosition = true;
}

void WindowKeeper::Handle(const SDL_Event& e) {
  if (!window_ || e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
  // SIZE_CHANGED is sent for resizes by the program as well as by the user, so RESIZED is not
  // needed.
  if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  if (Windowed()) Record();
}

void WindowKeeper::ToggleFullscreen() {
  if (!window_) return;
  // Recorded before the switch, which replaces the windowed size and position.
  if (Windowed()) Record();
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so one test covers both kinds of full screen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowState WindowKeeper::Current() const {
  // Works on a copy, so that a const call can still take the latest geometry. With no window
  // attached it returns the stored state, not full screen.
  WindowKeeper now = *this;
  if (now.Windowed()) now.Record();
  WindowState s = now.windowed_;
  s.fullscreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  return s;
}

}  // namespace quarry::desktop
