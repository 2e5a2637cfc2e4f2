// Compares two pictures of the same size: the largest difference of a
// channel, the mean difference, and the share of pixels that differ by more
// than a threshold. Exits 1 when the pictures are further apart than allowed,
// 2 when one cannot be read or the difference picture cannot be written.
//   quarry-image-diff A.png B.png [--threshold N] [--max-share PERCENT] [--max-mean M] [--out DIFF.png]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/png_file.h"

namespace {

SDL_Surface* Load(const char* path) {
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) {
    std::fprintf(stderr, "quarry-image-diff: cannot read %s: %s\n", path, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: quarry-image-diff A.png B.png [--threshold N] [--max-share PERCENT] [--max-mean M] [--out DIFF.png]\n");
    return 2;
  }
  int threshold = 24;
  double maxShare = 0.5, maxMean = 1.0;
  const char* out = nullptr;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--threshold")) threshold = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--max-share")) maxShare = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--max-mean")) maxMean = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
  }
  SDL_Surface* a = Load(argv[1]);
  SDL_Surface* b = Load(argv[2]);
  if (!a || !b) return 2;
  if (a->w != b->w || a->h != b->h) {
    std::printf("%s: %dx%d against %dx%d\n", argv[2], a->w, a->h, b->w, b->h);
    return 1;
  }
  int largest = 0;
  long long sum = 0, over = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(pa[x * 4 + c] - pb[x * 4 + c]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > largest) largest = worst;
      // The difference picture: B dimmed, and red where it differs.
      auto* pd = const_cast<Uint8*>(pa);
      const Uint8 dim = static_cast<Uint8>((pb[x * 4] + pb[x * 4 + 1] + pb[x * 4 + 2]) / 12);
      pd[x * 4] = worst > threshold ? 255 : dim;
      pd[x * 4 + 1] = pd[x * 4 + 2] = worst > threshold ? 0 : dim;
      if (worst > threshold) ++over;
    }
  }
  const double pixels = static_cast<double>(a->w) * a->h;
  const double mean = static_cast<double>(sum) / (pixels * 3), share = 100.0 * static_cast<double>(over) / pixels;
  const bool ok = mean <= maxMean && share <= maxShare;
  std::printf("%-40s largest %3d  mean %.3f  over %d: %.3f %%  %s\n", argv[2], largest, mean, threshold, share,
              ok ? "ok" : "DIFFERENT");
  std::string error;
  const bool written = !out || quarry::desktop::WritePngFile(a, out, error);
  if (!written) std::fprintf(stderr, "quarry-image-diff: cannot write %s: %s\n", out, error.c_str());
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return !written ? 2 : ok ? 0 : 1;
}
