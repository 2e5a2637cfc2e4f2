// Parsing of the desktop game's command line.
#include "desktop/options.h"

#include <algorithm>
#include <charconv>

namespace quarry::desktop {

namespace {

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc{} && p == end;
}

bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  if (!ParseInt(s.substr(0, x), w) || !ParseInt(s.substr(x + 1), h)) return false;
  return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string_view UsageText() {
  return "usage: quarry [options]\n"
         "  --fullscreen        start in a full-screen window\n"
         "  --size WxH          window size in pixels (default 540x960; no larger than the\n"
         "                      display shows, 1440x2560 without a display)\n"
         "  --store PATH        save file (default: the user's data folder)\n"
         "  --font PATH         TrueType font to use instead of DejaVu Sans\n"
         "  --script FILE       run a script of driver commands, plus 'screenshot FILE'\n"
         "  --screenshot FILE   write a PNG after --frames N frames, then exit\n"
         "  --frames N          frames to run before the screenshot (default 1)\n"
         "  --help              show this text\n"
         "  --version           show the version\n";
}

bool ParseOptions(const std::vector<std::string_view>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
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
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.width, out.height)) {
        error = "--size wants WIDTHxHEIGHT, each 64 to 16384, not '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, out.frames) || out.frames < 1) {
        error = "--frames wants a whole number of at least 1, not '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--store" || a == "--font" || a == "--script" || a == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = std::string(a) + " needs a non-empty path";
        return false;
      }
      std::string& target = a == "--store"    ? out.storePath
                            : a == "--font"   ? out.fontPath
                            : a == "--script" ? out.scriptPath
                                              : out.screenshotPath;
      target = std::string(v);
    } else {
      error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  if (out.frames > 0 && out.screenshotPath.empty()) {
    error = "--frames goes with --screenshot FILE";
    return false;
  }
  if (!out.screenshotPath.empty() && !out.scriptPath.empty()) {
    error = "--screenshot does not go with --script; a script takes its pictures with 'screenshot FILE'";
    return false;
  }
  if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 1;
  return true;
}

bool FitWindow(int& width, int& height, int maxWidth, int maxHeight) {
  if (width <= maxWidth && height <= maxHeight) return false;
  const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
  return true;
}

}  // namespace quarry::desktop
