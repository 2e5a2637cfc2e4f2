// A PNG written in two steps: SDL_image encodes into memory (its own file
// output drops write errors), then the bytes go to the file with each write
// and the close checked.
#include "desktop/png_file.h"

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace quarry::desktop {

namespace {

using Bytes = std::vector<unsigned char>;

// Collects the encoded PNG in a byte vector through a hand-made SDL_RWops, then writes that vector
// to the file with plain system calls. The file is opened only after encoding has succeeded, so a
// failed encode leaves an existing file untouched. AppendBytes returns the number of items, not
// bytes, as SDL expects of a write callback.
size_t AppendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<Bytes*>(rw->hidden.unknown.data1);
  const auto* from = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), from, from + size * count);
  return count;
}

Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the stream; the bytes belong to the vector in WritePngFile.
int FreeOps(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool WritePngFile(SDL_Surface* picture, const std::string& path, std::string& error) {
  Bytes png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->size = NoSize;
  rw->seek = NoSeek;
  rw->read = NoRead;
  rw->write = AppendBytes;
  rw->close = FreeOps;
  // The final 1 asks SDL_image to close the stream, which calls FreeOps, so rw must not be used or
  // freed afterwards.
  if (IMG_SavePNG_RW(picture, rw, 1) != 0 || png.empty()) {
    error = std::string("cannot encode the picture: ") + SDL_GetError();
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < png.size()) {
    // A write may take only part: if 4096 of 10000 bytes go, the next starts at 4096 with 5904
    // left.
    const ssize_t n = write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure, or the loop might never end. The reason is read before close, which
    // can change errno.
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing could be written";
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace quarry::desktop
