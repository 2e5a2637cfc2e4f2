// Reading and writing saves as files of their own.
#include "platform/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/save_text.h"

namespace quarry {
namespace {

// Moves save text between memory and the disk through POSIX calls, turning errno into one-line
// messages for the caller. Writing is layered: CreateSyncedFile makes and syncs a file that must
// not exist yet, WriteNewFile closes it, and the two save writers add either a rename over the old
// file or a search for a free name. Reading fills a SaveCopy with raw text and leaves judging its
// content to the parser.
std::string ErrnoText(int err) { return std::strerror(err); }

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One write may take only part of the data, so the rest is sent again from where it stopped. On
// failure errno is left for the caller.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool SaveFiles::Read(const std::string& path, SaveCopy& out, std::string& error) {
  return ReadSaveFile(path, out, error);
}

bool SaveFiles::Write(const std::string& path, std::string_view text, std::string& error) {
  return WriteSaveFile(path, text, error);
}

int CreateSyncedFile(const std::string& path, std::string_view data, int& err) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  // On success the descriptor stays open and belongs to the caller.
  if (WriteAll(fd, data) && fsync(fd) == 0) return fd;
  // Saved before close, which may set errno itself.
  err = errno;
  close(fd);
  return -1;
}

bool WriteNewFile(const std::string& path, std::string_view data, int& err) {
  const int fd = CreateSyncedFile(path, data, err);
  if (fd < 0) return false;
  if (close(fd) == 0) return true;
  err = errno;
  return false;
}

bool ReadSaveFile(const std::string& path, SaveCopy& out, std::string& error) {
  // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before fstat can turn
  // it down.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open " + path + ": " + ErrnoText(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? path + " is a folder, not a file" : path + " is not a regular file";
    close(fd);
    return false;
  }
  out.source = SaveCopy::Source::File;
  out.name = NameOf(path);
  out.written = st.st_mtime;
  out.text.clear();
  char buffer[8192];
  // Stops once the text has passed kMaxSaveBytes, which is enough for ParseSaveText to refuse it
  // as too large.
  while (out.text.size() <= kMaxSaveBytes) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = "cannot read " + path + ": " + ErrnoText(errno);
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

bool WriteSaveFile(const std::string& path, std::string_view text, std::string& error) {
  const std::string tmp = path + ".tmp";
  // A temporary file left by an interrupted run would make the exclusive create fail.
  unlink(tmp.c_str());
  int err = 0;
  if (!WriteNewFile(tmp, text, err)) {
    error = "cannot write " + tmp + ": " + ErrnoText(err);
    unlink(tmp.c_str());
    return false;
  }
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + ErrnoText(errno);
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool WriteNewSaveFile(const std::string& folder, const std::string& name, std::string_view text, std::string& path,
                      std::string& error) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  // For "save.txt" the names tried are "save.txt", "save-2.txt" and so on up to "save-100.txt".
  for (int n = 1; n <= 100; ++n) {
    path = folder + "/" + (n == 1 ? name : stem + "-" + std::to_string(n) + extension);
    int err = 0;
    if (WriteNewFile(path, text, err)) return true;
    // Only a taken name is worth another try; other errors end the search at once.
    if (err != EEXIST) {
      error = "cannot write " + path + ": " + ErrnoText(err);
      unlink(path.c_str());
      return false;
    }
  }
  error = "too many files named " + folder + "/" + stem + "-N" + extension;
  return false;
}

}  // namespace quarry
