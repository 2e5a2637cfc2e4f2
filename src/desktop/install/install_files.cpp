// A build-time tool that writes the files an installed game needs and the
// repository does not hold: the application icons, painted by the game's own
// art code; the manual pages, filled in from the programs' --help; and
// Debian's changelog and copyright files, from CHANGELOG.md and COPYING.
//   quarry-install-files icons DIR NAME               DIR/<N>x<N>/apps/NAME.png
//   quarry-install-files man TEMPLATE USAGE OUT       TEMPLATE with {{OPTIONS}} etc. from USAGE
//   quarry-install-files changelog CHANGELOG.md PACKAGE MAINTAINER OUT
//   quarry-install-files copyright COPYING NAME OUT
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/install/install_text.h"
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

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quarry-install-files: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

int WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.flush();
  if (!out) {
    std::fprintf(stderr, "quarry-install-files: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

// Reads the inputs, makes the text from them and writes it, or says why not.
template <typename Make>
int Convert(const std::vector<fs::path>& inputs, const fs::path& outPath, Make make) {
  std::vector<std::string> texts(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i)
    if (!ReadText(inputs[i], texts[i])) return 1;
  std::string out, error;
  if (!make(texts, out, error)) {
    std::string from;
    for (const fs::path& input : inputs) from += (from.empty() ? "" : " and ") + input.string();
    std::fprintf(stderr, "quarry-install-files: cannot make %s from %s: %s\n", outPath.c_str(), from.c_str(),
                 error.c_str());
    return 1;
  }
  return WriteText(outPath, out);
}

}  // namespace

int main(int argc, char** argv) {
  namespace install = quarry::install;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "icons") return Icons(args[1], args[2]);
  if (args.size() == 4 && args[0] == "man") {
    return Convert({args[1], args[2]}, args[3], [](const auto& in, std::string& out, std::string& error) {
      return install::ManualPage(in[0], in[1], out, error);
    });
  }
  if (args.size() == 5 && args[0] == "changelog") {
    return Convert({args[1]}, args[4], [&](const auto& in, std::string& out, std::string& error) {
      return install::DebianChangelog(in[0], args[2], args[3], out, error);
    });
  }
  if (args.size() == 4 && args[0] == "copyright") {
    return Convert({args[1]}, args[3], [&](const auto& in, std::string& out, std::string& error) {
      return install::DebianCopyright(in[0], args[2], out, error);
    });
  }
  std::fprintf(stderr,
               "usage: quarry-install-files icons DIR NAME | man TEMPLATE USAGE OUT |\n"
               "       changelog CHANGELOG.md PACKAGE MAINTAINER OUT | copyright COPYING NAME OUT\n");
  return 2;
}
