// A build-time tool that writes the files an installed game needs and the
// repository does not hold: the application icons, painted by the game's own
// art code, and the manual page, whose options, keys and files come from the
// text of `quarry --help`.
//   quarry-install-files icons DIR NAME        DIR/<N>x<N>/apps/NAME.png
//   quarry-install-files man TEMPLATE OUT      TEMPLATE with {{OPTIONS}} etc. filled in
#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/options.h"
#include "desktop/png_file.h"
#include "media/art/sprites.h"

namespace {

namespace fs = std::filesystem;
using quarry::art::Canvas;

// The sizes of the hicolor icon theme a desktop picks from.
constexpr int kIconSizes[] = {48, 64, 96, 128, 192, 256, 512};

// Straight RGBA8, premultiplied floats, one tent-filtered pass per axis: a
// tent as wide as the step shrinks smoothly and enlarges as bilinear does.
std::vector<float> Premultiplied(const Canvas& c) {
  std::vector<float> out(c.Pixels().size());
  for (size_t i = 0; i < out.size(); i += 4) {
    const float a = static_cast<float>(c.Pixels()[i + 3]) / 255.0f;
    for (size_t k = 0; k < 3; ++k) out[i + k] = static_cast<float>(c.Pixels()[i + k]) / 255.0f * a;
    out[i + 3] = a;
  }
  return out;
}

// Resamples a picture along its rows (n is its width) or its columns (n is
// its height), lines being the number of rows or columns, to m pixels.
std::vector<float> ResampleAxis(const std::vector<float>& in, int n, int m, int lines, bool alongRows) {
  std::vector<float> out(static_cast<size_t>(m) * lines * 4, 0.0f);
  const float scale = static_cast<float>(n) / static_cast<float>(m);
  const float radius = std::max(1.0f, scale);
  for (int line = 0; line < lines; ++line) {
    for (int j = 0; j < m; ++j) {
      const float centre = (static_cast<float>(j) + 0.5f) * scale;
      const int from = std::max(0, static_cast<int>(std::floor(centre - radius)));
      const int to = std::min(n - 1, static_cast<int>(std::ceil(centre + radius)));
      float sum[4] = {0, 0, 0, 0}, weights = 0;
      for (int i = from; i <= to; ++i) {
        const float w = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(i) + 0.5f - centre) / radius);
        if (w <= 0.0f) continue;
        const size_t at =
            alongRows ? (static_cast<size_t>(line) * n + i) * 4 : (static_cast<size_t>(i) * lines + line) * 4;
        for (size_t k = 0; k < 4; ++k) sum[k] += in[at + k] * w;
        weights += w;
      }
      const size_t to_at =
          alongRows ? (static_cast<size_t>(line) * m + j) * 4 : (static_cast<size_t>(j) * lines + line) * 4;
      for (size_t k = 0; k < 4; ++k) out[to_at + k] = weights > 0 ? sum[k] / weights : 0.0f;
    }
  }
  return out;
}

std::vector<uint8_t> Resample(const Canvas& c, int size) {
  const std::vector<float> rows = ResampleAxis(Premultiplied(c), c.Width(), size, c.Height(), true);
  const std::vector<float> both = ResampleAxis(rows, c.Height(), size, size, false);
  std::vector<uint8_t> out(both.size());
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (size_t i = 0; i < both.size(); i += 4) {
    const float a = both[i + 3];
    for (size_t k = 0; k < 3; ++k) out[i + k] = a > 0 ? byte(both[i + k] / a) : 0;
    out[i + 3] = byte(a);
  }
  return out;
}

bool WritePng(const fs::path& path, std::vector<uint8_t>& rgba, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  std::string error;
  const bool ok = quarry::desktop::WritePngFile(s, path.string(), error);
  SDL_FreeSurface(s);
  return ok;
}

int Icons(const fs::path& dir, const std::string& name) {
  // The game's own picture of the first pickaxe, at the size it was drawn
  // for; every icon is resampled from it, so each size looks the same.
  const Canvas pickaxe = quarry::art::PaintSprite("pickaxe_0");
  if (pickaxe.Width() == 0) {
    std::fprintf(stderr, "quarry-install-files: no sprite pickaxe_0\n");
    return 1;
  }
  for (int size : kIconSizes) {
    const fs::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<uint8_t> pixels = Resample(pickaxe, size);
    if (ec || !WritePng(folder / (name + ".png"), pixels, size)) {
      std::fprintf(stderr, "quarry-install-files: cannot write %s: %s\n", (folder / (name + ".png")).c_str(),
                   ec ? ec.message().c_str() : SDL_GetError());
      return 1;
    }
  }
  return 0;
}

// Text for roff: backslashes doubled, option dashes as minus signs, and a
// line that would start with a control character escaped.
std::string Roff(std::string_view text, bool allDashes) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool optionDash =
        c == '-' && (allDashes || (i + 1 < text.size() && text[i + 1] == '-') || (i > 0 && text[i - 1] == '-'));
    if (c == '\\') {
      out += "\\e";
    } else if (optionDash) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// The usage text's sections as roff tagged paragraphs, by placeholder: the
// options (before any heading) under OPTIONS, "keys:" under KEYS and so on.
// Entries are "  TERM  description"; deeper indented lines continue one.
std::map<std::string, std::string> Sections(std::string_view usage) {
  std::map<std::string, std::string> out;
  std::string section = "OPTIONS";
  std::string term, text;
  auto flush = [&] {
    if (term.empty()) return;
    std::string& s = out[section];
    auto add = [&s](std::string_view font, const std::string& roff) {
      s += font;
      s += roff;
      s += "\\fR";
    };
    s += ".TP\n";
    if (section == "OPTIONS") {
      const size_t space = term.find(' ');
      add("\\fB", Roff(term.substr(0, space), true));
      if (space != std::string::npos) add(" \\fI", Roff(term.substr(space + 1), true));
    } else {
      add("\\fB", Roff(term, section != "FILES"));
    }
    s += '\n';
    s += Roff(text, false);
    s += '\n';
    term.clear();
    text.clear();
  };
  std::istringstream lines{std::string(usage)};
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (first) {  // the usage line: the page's synopsis says it
      first = false;
      continue;
    }
    if (line.empty()) continue;
    if (line[0] != ' ' && line.back() == ':') {
      flush();
      section = line.substr(0, line.size() - 1);
      for (char& c : section) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      continue;
    }
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (start > 2) {
      if (!text.empty()) text += ' ';
      text.append(line, start);
      continue;
    }
    flush();
    const size_t gap = line.find("  ", start);
    term = line.substr(start, gap == std::string::npos ? std::string::npos : gap - start);
    if (gap != std::string::npos) {
      const size_t desc = line.find_first_not_of(' ', gap);
      if (desc != std::string::npos) text = line.substr(desc);
    }
  }
  flush();
  return out;
}

int Man(const fs::path& templatePath, const fs::path& outPath) {
  std::ifstream in(templatePath);
  if (!in) {
    std::fprintf(stderr, "quarry-install-files: cannot read %s\n", templatePath.c_str());
    return 1;
  }
  std::ostringstream all;
  all << in.rdbuf();
  std::string page = all.str();
  for (const auto& [name, roff] : Sections(quarry::desktop::UsageText())) {
    const std::string placeholder = "{{" + name + "}}\n";
    const size_t at = page.find(placeholder);
    if (at == std::string::npos) {
      // A new part of the usage must find its place on the page.
      std::fprintf(stderr, "quarry-install-files: %s has no %s for the usage's part '%s'\n", templatePath.c_str(),
                   placeholder.substr(0, placeholder.size() - 1).c_str(), name.c_str());
      return 1;
    }
    page.replace(at, placeholder.size(), roff);
  }
  if (const size_t left = page.find("\n{{"); left != std::string::npos) {
    std::fprintf(stderr, "quarry-install-files: the usage has nothing for %s\n",
                 page.substr(left + 1, page.find('\n', left + 1) - left - 1).c_str());
    return 1;
  }
  std::ofstream out(outPath);
  out << page;
  out.flush();
  if (!out) {
    std::fprintf(stderr, "quarry-install-files: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "icons") return Icons(args[1], std::string(args[2]));
  if (args.size() == 3 && args[0] == "man") return Man(args[1], args[2]);
  std::fprintf(stderr, "usage: quarry-install-files icons DIR NAME | man TEMPLATE OUT\n");
  return 2;
}
