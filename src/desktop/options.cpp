// Parsing of the desktop game's command line.
#include "desktop/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quarry::desktop {

namespace {

// Turns the command line into an Options. ParseOptions walks the arguments once, storing each
// value as it is read through the small parsers here, and only then checks which options go
// together, so their order on the command line does not matter. The parsers take the whole text or
// fail: ParseInt refuses "12x", "+5" and numbers too large for an int, though for "12x" it has
// already written 12 to its output. FitWindow stands apart and shrinks a size to given limits.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc{} && p == end;
}

// Seconds from 0 to an hour, in plain decimal.
bool ParseSeconds(std::string_view s, float& out) {
  // The character filter keeps out what strtof would otherwise accept: leading spaces, signs,
  // exponents, hex, "inf" and "nan".
  if (s.empty() || s.size() > 32 || s.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  // strtof needs a terminating null, which a string_view does not promise, hence the copy.
  const std::string text(s);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // The end check catches what the filter lets through: "1.2.3" stops at the second dot, and "."
  // converts nothing. The output is written only after every check, so a refused value leaves the
  // caller's as it was.
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 3600) return false;
  out = v;
  return true;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. The outputs may already have changed when this returns false, as with
// "10x10", which parses but is below 64.
bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  if (!ParseInt(s.substr(0, x), w) || !ParseInt(s.substr(x + 1), h)) return false;
  return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

// The view is of a string literal, so it stays valid for the whole run. The defaults quoted in the
// text are typed by hand and must be kept in step with those in Options.
std::string_view UsageText() {
  return "usage: quarry [options]\n"
         "  --fullscreen        start in a full-screen window\n"
         "  --size WxH          window size in pixels (default 540x960; no larger than the\n"
         "                      display shows, 1440x3520 without a display)\n"
         "  --store PATH        save file (default: the user's data folder)\n"
         "  --settings PATH     the player's settings (default: the user's config folder;\n"
         "                      scripts and screenshots keep them in memory unless given)\n"
         "  --font PATH         TrueType font to use instead of DejaVu Sans\n"
         "  --script FILE       run a script of driver commands, plus 'screenshot FILE'\n"
         "  --screenshot FILE   write a PNG after --frames N frames, then exit\n"
         "  --frames N          frames to run before the screenshot (default 1)\n"
         "  --export FILE       write the save (the --store one) to FILE and exit, without\n"
         "                      a window\n"
         "  --import FILE       check FILE and make it the save, keeping the game it\n"
         "                      replaces as a backup, then exit; a file that is not a whole\n"
         "                      save is refused (status 2) and the save stays as it was\n"
         "  --ads on|off|fail   the game's own bonus video: on (default), off (unsupported),\n"
         "                      or every video fails to show; with --script, the scripted\n"
         "                      service unless this is given\n"
         "  --ad-load SECONDS   until a bonus video is ready, at start and after each (default 3)\n"
         "  --developer         turn on the developer keys K, M, L and A (scripts always have them)\n"
         "  --renderer auto|software|gl\n"
         "                      how to draw: auto (default) takes the GPU's renderer, and SDL's\n"
         "                      software one where GL would rasterise in software anyway;\n"
         "                      QUARRY_RENDERER says the same\n"
         "  --verbose           log what goes well too, not only warnings and errors; with\n"
         "                      --version, also say which renderer would draw\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "keys:\n"
         "  Space, Enter        tap the block\n"
         "  S                   sell the resources\n"
         "  1 to 6              the bottom bar's buttons in order: Shop, Rebuild, Skins,\n"
         "                      Trophies, Code, Info\n"
         "  Escape              the back key: closes a panel; leaves the mining screen;\n"
         "                      pressed twice quickly on the start menu, quits\n"
         "  F11                 full screen on and off\n"
         "  K, M, L, A          with --developer only, on the mining screen: 1000 pickaxe\n"
         "                      levels, 1e9 money, 10 levels, 100 ad points at each press\n"
         "files:\n"
         "  $XDG_DATA_HOME/quarry/save.txt, else ~/.local/share/quarry/save.txt\n"
         "                      the save (--store PATH puts it elsewhere)\n"
         "  save.txt.1, save.txt.2, save.txt.hour-next, save.txt.hour\n"
         "                      beside the save: its automatic backups, which the Saves\n"
         "                      panel lists and restores\n"
         "  $XDG_DOWNLOAD_DIR, else ~\n"
         "                      where the Saves panel's Export writes\n"
         "                      quarry-save-YYYYMMDD-HHMMSS.txt\n"
         "  $XDG_CONFIG_HOME/quarry/settings.txt, else ~/.config/quarry/settings.txt\n"
         "                      the player's settings on this machine (--settings PATH)\n"
         "  $XDG_CONFIG_HOME/quarry/window.txt, else ~/.config/quarry/window.txt\n"
         "                      the window's size, position and full-screen state;\n"
         "                      --size and --fullscreen win over it\n";
}

// Fields without an argument keep the value they came with, and a repeated option overwrites the
// earlier one. On failure the options read so far stay in out, so a caller should use it only
// after true. The error text is not cleared on success.
bool ParseOptions(const std::vector<std::string_view>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // Captures i by reference, so taking a value also moves the loop past it. The next argument is
    // taken whatever it looks like: "--store --help" makes "--help" the path.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string_view v;
    if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--developer") {
      out.developer = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--renderer") {
      if (!value(v)) return false;
      // Checked before it is stored, so this function only ever stores one of the three known
      // words.
      if (v != "auto" && v != "software" && v != "gl") {
        error = "--renderer wants auto, software or gl, not '" + std::string(v) + "'";
        return false;
      }
      out.renderer = std::string(v);
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.width, out.height)) {
        error = "--size wants WIDTHxHEIGHT, each 64 to 16384, not '" + std::string(v) + "'";
        return false;
      }
      // Set only once both sides have passed, because width and height alone cannot tell a given
      // 540x960 from the default.
      out.sizeGiven = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // Refusing 0 and below keeps 0 free to mean "not given", which the checks after the loop
      // rely on.
      if (!ParseInt(v, out.frames) || out.frames < 1) {
        error = "--frames wants a whole number of at least 1, not '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v != "on" && v != "off" && v != "fail") {
        error = "--ads wants on, off or fail, not '" + std::string(v) + "'";
        return false;
      }
      out.ads = std::string(v);
    } else if (a == "--ad-load") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, out.adLoadSeconds)) {
        error = "--ad-load wants seconds from 0 to 3600, not '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--store" || a == "--settings" || a == "--font" || a == "--script" || a == "--screenshot" ||
               a == "--export" || a == "--import") {
      if (!value(v)) return false;
      // An empty path means "not given" in the checks below, so an explicit empty one has to be
      // refused here.
      if (v.empty()) {
        error = std::string(a) + " needs a non-empty path";
        return false;
      }
      // The last branch stands for --screenshot without a test of its own. An option added to the
      // condition above needs its own branch here, or its path would land in screenshotPath.
      std::string& target = a == "--store"      ? out.storePath
                            : a == "--settings" ? out.settingsPath
                            : a == "--font"     ? out.fontPath
                            : a == "--script"   ? out.scriptPath
                            : a == "--export"   ? out.exportPath
                            : a == "--import"   ? out.importPath
                                                : out.screenshotPath;
      target = std::string(v);
    } else {
      error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  // Has to run before frames gets its default of 1 at the end, while a positive count still means
  // that --frames was given. The checks from here on apply with --help or --version too.
  if (out.frames > 0 && out.screenshotPath.empty()) {
    error = "--frames goes with --screenshot FILE";
    return false;
  }
  if (!out.screenshotPath.empty() && !out.scriptPath.empty()) {
    error = "--screenshot does not go with --script; a script takes its pictures with 'screenshot FILE'";
    return false;
  }
  if (!out.exportPath.empty() || !out.importPath.empty()) {
    if (!out.exportPath.empty() && !out.importPath.empty()) {
      error = "--export and --import go one at a time";
      return false;
    }
    if (!out.scriptPath.empty() || !out.screenshotPath.empty()) {
      // Exactly one of the two paths is set by now, so an empty exportPath means the option was
      // --import.
      error = std::string(out.exportPath.empty() ? "--import" : "--export") +
              " opens no window, so it goes with neither --script nor --screenshot";
      return false;
    }
  }
  // "--screenshot a.png" alone runs one frame; without a screenshot, frames stays 0.
  if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 1;
  return true;
}

// Uses the smaller of the two ratios so that both sides fit: 540x960 within 1440x900 gives
// min(2.67, 0.9375), hence 506x900. A size that already fits is left alone and never enlarged.
bool FitWindow(int& width, int& height, int maxWidth, int maxHeight) {
  if (width <= maxWidth && height <= maxHeight) return false;
  const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
  // The cast rounds down, which keeps the result within the limit; the floor of 1 stops a very
  // flat or narrow shape from losing a side altogether.
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
  return true;
}

}  // namespace quarry::desktop
