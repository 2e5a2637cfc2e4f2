// A PNG written in two steps: encoded into memory (RGBA, each row filtered
// by its left neighbour, deflated by zlib), then the bytes go to the file
// with each write and the close checked.
#include "desktop/png_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace quarry::desktop {

namespace {

using Bytes = std::vector<unsigned char>;

void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(Bytes& out, const char* type, const unsigned char* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4))));
}

bool Encode(SDL_Surface* picture, Bytes& png, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = std::string("cannot encode the picture: ") + SDL_GetError();
    return false;
  }
  const size_t w = static_cast<size_t>(rgba->w), h = static_cast<size_t>(rgba->h), row = w * 4;
  // Filter 1 (Sub): each byte less the same byte of the pixel to its left.
  Bytes raw((row + 1) * h);
  for (size_t y = 0; y < h; ++y) {
    const auto* from = static_cast<const unsigned char*>(rgba->pixels) + y * static_cast<size_t>(rgba->pitch);
    unsigned char* to = &raw[y * (row + 1)];
    to[0] = 1;
    for (size_t i = 0; i < row; ++i) to[1 + i] = static_cast<unsigned char>(from[i] - (i >= 4 ? from[i - 4] : 0));
  }
  SDL_FreeSurface(rgba);
  uLongf packed = compressBound(static_cast<uLong>(raw.size()));
  Bytes deflated(packed);
  if (compress2(deflated.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    error = "cannot encode the picture: zlib failed";
    return false;
  }
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.assign(signature, signature + 8);
  Bytes header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  for (unsigned char b : {8, 6, 0, 0, 0}) header.push_back(b);  // 8 bits, RGBA, deflate, filters, no interlace
  Chunk(png, "IHDR", header.data(), header.size());
  Chunk(png, "IDAT", deflated.data(), packed);
  Chunk(png, "IEND", nullptr, 0);
  return true;
}

}  // namespace

bool WritePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  Bytes png;
  if (!Encode(picture, png, error)) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < png.size()) {
    const ssize_t n = write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing could be written";
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace quarry::desktop
