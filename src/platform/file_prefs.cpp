// The file-backed preference store: loading and keeping aside a damaged save,
// the save lock, and atomic commits (temporary file, fsync, rename).
#include "platform/file_prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/save_text.h"

namespace quarry {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; folders we create are private to the player.
bool MakeFolders(const std::string& folder, std::string& error) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (mkdir(part.c_str(), 0700) == 0) continue;
    const int err = errno;
    if (err == EEXIST && IsFolder(part)) continue;
    error = "cannot create the folder " + part + ": " + ErrnoText(err == EEXIST ? ENOTDIR : err);
    return false;
  }
  return true;
}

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

// Makes a rename or a new name in the folder durable. Some file systems
// cannot sync a folder at all; that is no failure of ours.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  const int err = errno;
  close(fd);
  errno = err;
  return ok;
}

// Writes data to a file and syncs it; flags choose O_EXCL (a new name) or
// O_TRUNC (the temporary file).
bool WriteNewFile(const std::string& path, std::string_view data, int flags, int& err) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = WriteAll(fd, data) && fsync(fd) == 0;
  err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok;
}

}  // namespace

std::string StorePathFrom(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quarry/save.txt";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/quarry/save.txt";
  return {};
}

std::string DefaultStorePath() { return StorePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

FilePrefStore::FilePrefStore(std::string path, std::string folder, int lockFd, Log& log)
    : path_(std::move(path)), folder_(std::move(folder)), lockFd_(lockFd), log_(log) {}

std::unique_ptr<FilePrefStore> FilePrefStore::Open(const std::string& path, Log& log, std::string& error) {
  if (path.empty() || path.back() == '/') {
    error = "the save path \"" + path + "\" does not name a file";
    return nullptr;
  }
  const std::string folder = FolderOf(path);
  if (!MakeFolders(folder, error)) return nullptr;

  const std::string lockPath = path + ".lock";
  const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0) {
    error = "cannot open the lock file " + lockPath + ": " + ErrnoText(errno);
    return nullptr;
  }
  // The lock belongs to this open file, so a second Open in the same process
  // is refused too; the system drops it when the holder dies.
  int rc;
  do rc = flock(lockFd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    close(lockFd);
    error = err == EWOULDBLOCK ? "another copy of Quarry is using the save " + path + "; close it first"
                               : "cannot lock the save " + path + ": " + ErrnoText(err);
    return nullptr;
  }
  std::unique_ptr<FilePrefStore> store(new FilePrefStore(path, folder, lockFd, log));
  // A temporary file left by a run that died mid-commit was never renamed
  // over the save, so it is no save at all.
  unlink((path + ".tmp").c_str());
  store->Load();
  return store;
}

FilePrefStore::~FilePrefStore() {
  Flush();
  close(lockFd_);
}

void FilePrefStore::Load() {
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return;  // a fresh install
  std::string content;
  int readError = fd < 0 ? errno : 0;
  if (fd >= 0) {
    char buffer[8192];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        content.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        readError = errno;
        break;
      }
    }
    close(fd);
  }
  if (readError != 0) {
    // What we cannot read we cannot copy, so we must never replace it.
    blocked_ = true;
    log_.Error("cannot read the save " + path_ + ": " + ErrnoText(readError) +
               "; it is left as it is and nothing will be saved in this run");
    return;
  }

  ParsedSave parsed = ParseSaveText(content);
  for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
  if (parsed.problem.empty()) {
    memory_.MarkClean();
    return;
  }
  // The store stays dirty, so the next commit writes the entries we kept as
  // a whole file; the damaged one is safe beside it by then.
  std::string copyPath;
  std::string copyError;
  if (!KeepAside(content, copyPath, copyError)) {
    blocked_ = true;
    log_.Error("the save " + path_ + " could not be read in full (" + parsed.problem +
               ") and could not be kept aside (" + copyError +
               "); it is left as it is and nothing will be saved in this run");
    return;
  }
  log_.Warning("the save " + path_ + " could not be read in full (" + parsed.problem + "); kept a copy as " + copyPath +
               " and using the " + std::to_string(parsed.entries.size()) + " entries that could be read");
}

bool FilePrefStore::KeepAside(const std::string& content, std::string& copyPath, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "unknown-time";
  if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path_ + ".bad-" + stamp;
  for (int n = 1; n <= 1000; ++n) {
    copyPath = n == 1 ? base : base + "-" + std::to_string(n);
    int err = 0;
    if (WriteNewFile(copyPath, content, O_EXCL, err)) {
      if (!SyncFolder(folder_)) {
        error = "cannot sync the folder " + folder_ + ": " + ErrnoText(errno);
        return false;
      }
      return true;
    }
    if (err != EEXIST) {
      unlink(copyPath.c_str());
      error = "cannot write " + copyPath + ": " + ErrnoText(err);
      return false;
    }
  }
  error = "too many earlier copies named " + base + "-N";
  return false;
}

void FilePrefStore::Update(double nowSeconds) {
  if (!memory_.Dirty() || blocked_) return;
  if (attempted_ && nowSeconds - lastAttempt_ < kCommitInterval && nowSeconds >= lastAttempt_) return;
  attempted_ = true;
  lastAttempt_ = nowSeconds;
  Commit();
}

bool FilePrefStore::Flush() {
  if (!memory_.Dirty()) return true;
  if (blocked_) return false;
  return Commit();
}

bool FilePrefStore::Commit() {
  bool skippedEmptyKey = false;
  const std::string text = SaveText(memory_.Snapshot(), skippedEmptyKey);
  if (skippedEmptyKey && !emptyKeyLogged_) {
    emptyKeyLogged_ = true;
    log_.Error("a value under an empty key cannot be saved in " + path_);
  }

  const std::string tmpPath = path_ + ".tmp";
  int err = 0;
  std::string what;
  if (!WriteNewFile(tmpPath, text, O_TRUNC, err)) {
    what = "cannot write " + tmpPath + ": " + ErrnoText(err);
    unlink(tmpPath.c_str());
  } else if (rename(tmpPath.c_str(), path_.c_str()) != 0) {
    what = "cannot replace " + path_ + ": " + ErrnoText(errno);
    unlink(tmpPath.c_str());
  } else if (!SyncFolder(folder_)) {
    what = "cannot sync the folder " + folder_ + ": " + ErrnoText(errno);
  }
  if (!what.empty()) {
    // One line per run of failures; the game retries quietly until a commit
    // succeeds again.
    if (!failureLogged_) {
      failureLogged_ = true;
      log_.Error("saving failed, will retry: " + what);
    }
    return false;
  }
  failureLogged_ = false;
  memory_.MarkClean();
  ++commits_;
  return true;
}

}  // namespace quarry
