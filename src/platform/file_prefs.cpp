// The file-backed preference store: the save format and its checksum, the
// save path's rules, loading and keeping aside a damaged save, the backups,
// the save lock, and atomic commits (temporary file, fsync, rename).
#include "platform/file_prefs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quarry {

namespace {

// Links followed before a save path is given up as a loop.
constexpr int kMaxLinks = 40;

std::string ErrnoText(int err) { return std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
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

// The file a save path names once its folder exists and every symbolic link
// on the way is followed: the folder written without links, and the file in
// it, which is absent or a regular file. Two paths that reach one file
// resolve alike, so they share one lock.
bool ResolveSavePath(const std::string& given, std::string& file, std::string& folder, std::string& error) {
  std::string path = given;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    const std::string name = NameOf(path);
    if (name.empty() || name == "." || name == "..") {
      error = "the save path \"" + given + "\" does not name a file";
      return false;
    }
    const std::string where = FolderOf(path);
    if (!MakeFolders(where, error)) return false;
    char* real = realpath(where.c_str(), nullptr);
    if (!real) {
      error = "cannot resolve the folder " + where + ": " + ErrnoText(errno);
      return false;
    }
    folder = real;
    std::free(real);
    file = (folder == "/" ? "" : folder) + "/" + name;
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      error = "cannot look at the save " + file + ": " + ErrnoText(errno);
      return false;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (S_ISREG(st.st_mode)) return true;
      error = "the save " + file + " is " + KindOf(st.st_mode) + ", not a regular file; nothing was written to it";
      return false;
    }
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    ssize_t n;
    while ((n = readlink(file.c_str(), target.data(), target.size())) >= static_cast<ssize_t>(target.size()))
      target.resize(target.size() * 2);
    if (n <= 0) {
      error = "cannot read the link " + file + ": " + ErrnoText(n < 0 ? errno : ENOENT);
      return false;
    }
    target.resize(static_cast<size_t>(n));
    path = target[0] == '/' ? target : folder + "/" + target;
  }
  error = "the save path " + given + " goes through too many symbolic links";
  return false;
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

// Writes data to a new file and syncs it. The name must not exist, so a link
// or a pipe planted under it is never written through.
bool WriteNewFile(const std::string& path, std::string_view data, int& err) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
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

enum class ReadOutcome : uint8_t { Missing, Read, Failed };

// Reads a whole regular file without following a link and without waiting on
// a pipe or a device; `why` says what went wrong.
ReadOutcome ReadRegularFile(const std::string& path, std::string& content, std::time_t& written, std::string& why) {
  content.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    why = ErrnoText(errno);
    return ReadOutcome::Failed;
  }
  struct stat st {};
  const bool statted = fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    why = statted ? std::string("it is ") + KindOf(st.st_mode) : ErrnoText(errno);
    close(fd);
    return ReadOutcome::Failed;
  }
  written = st.st_mtime;
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = ErrnoText(errno);
      close(fd);
      return ReadOutcome::Failed;
    }
  }
  close(fd);
  return ReadOutcome::Read;
}

}  // namespace

std::string StorePathFrom(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quarry/save.txt";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/quarry/save.txt";
  return {};
}

std::string DefaultStorePath() { return StorePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string SettingsPathFrom(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/quarry/settings.txt";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/quarry/settings.txt";
  return {};
}

std::string DefaultSettingsPath() { return SettingsPathFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::vector<std::string> FilePrefStore::BackupPaths(const std::string& savePath) {
  return {savePath + ".1", savePath + ".2", savePath + ".hour-next", savePath + ".hour"};
}

FilePrefStore::FilePrefStore(std::string path, std::string folder, int lockFd, Log& log)
    : path_(std::move(path)),
      folder_(std::move(folder)),
      backups_(BackupPaths(path_)),
      tmpPath_(path_ + ".tmp"),
      lockFd_(lockFd),
      log_(log) {}

std::unique_ptr<FilePrefStore> FilePrefStore::Open(const std::string& path, Log& log, std::string& error) {
  std::string file, folder;
  if (!ResolveSavePath(path, file, folder, error)) return nullptr;

  // Opened without following a link or waiting on a pipe: the lock file is
  // ours, and nothing else may stand in its place.
  const std::string lockPath = file + ".lock";
  const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (lockFd < 0) {
    error = "cannot open the lock file " + lockPath + ": " + ErrnoText(errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(lockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(lockFd);
    error = "the lock file " + lockPath + " is not a regular file";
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
    error = err == EWOULDBLOCK ? "another copy of Quarry is using the save " + file + "; close it first"
                               : "cannot lock the save " + file + ": " + ErrnoText(err);
    return nullptr;
  }
  std::unique_ptr<FilePrefStore> store(new FilePrefStore(file, folder, lockFd, log));
  // A temporary file left by a run that died mid-commit was never renamed
  // over the save, so it is no save at all.
  unlink(store->tmpPath_.c_str());
  store->Load();
  return store;
}

FilePrefStore::~FilePrefStore() {
  Flush();
  close(lockFd_);
}

void FilePrefStore::DeclareKeys(std::span<const std::string_view> keys) {
  for (const std::string_view key : keys) gameKeys_.emplace(key);
}

bool FilePrefStore::LoadBackup(std::string& used) {
  for (const std::string& backup : backups_) {
    std::string content, why;
    std::time_t written = 0;
    if (ReadRegularFile(backup, content, written, why) != ReadOutcome::Read) continue;
    ParsedSave parsed = ParseSaveText(content);
    if (!parsed.problem.empty()) continue;
    for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
    used = backup + ", written " + LocalTimeText(written, "%Y-%m-%d %H:%M:%S");
    return true;
  }
  return false;
}

void FilePrefStore::UseReadable(const PrefEntries& entries) {
  Slot last = 0;
  for (const auto& [key, value] : entries) {
    memory_.Put(key, value);
    last = std::max(last, memory_.SlotFor(key));
  }
  suspect_.assign(entries.empty() ? 0 : last + 1, false);
  for (const auto& [key, value] : entries) suspect_[memory_.SlotFor(key)] = true;
}

void FilePrefStore::BeginRepair() {
  // The damaged or missing save is replaced once the game writes to the
  // store (Touch): a run that never reaches the game leaves it as it is.
  memory_.SetOrigin(PrefOrigin::Damaged);
  memory_.MarkClean();
  repairPending_ = true;
  watchWrites_ = true;
}

void FilePrefStore::Load() {
  {
    struct stat st {};
    if (lstat(backups_[2].c_str(), &st) == 0 && S_ISREG(st.st_mode)) hourNextTime_ = st.st_mtime;
  }
  std::string content, why;
  std::time_t written = 0;
  const ReadOutcome outcome = ReadRegularFile(path_, content, written, why);
  if (outcome == ReadOutcome::Missing) {
    std::string used;
    if (!LoadBackup(used)) {
      memory_.SetOrigin(PrefOrigin::Fresh);
      return;
    }
    BeginRepair();
    log_.Warning("the save " + path_ + " is missing; loaded the backup " + used);
    return;
  }
  if (outcome == ReadOutcome::Failed) {
    // What we cannot read we cannot copy, so we must never replace it.
    blocked_ = true;
    memory_.SetOrigin(PrefOrigin::Damaged);
    log_.Error("cannot read the save " + path_ + ": " + why +
               "; it is left as it is and nothing will be saved in this run");
    return;
  }

  ParsedSave parsed = ParseSaveText(content);
  if (parsed.problem.empty()) {
    for (const auto& [key, value] : parsed.entries) memory_.Put(key, value);
    memory_.MarkClean();
    memory_.SetOrigin(PrefOrigin::Intact);
    saveIsWhole_ = true;
    savedText_ = std::move(content);
    return;
  }
  std::string copyPath;
  std::string copyError;
  const bool kept = KeepAside(content, copyPath, copyError);
  std::string used;
  const bool fromBackup = LoadBackup(used);
  if (!fromBackup) UseReadable(parsed.entries);
  BeginRepair();
  const std::string what = fromBackup
                               ? "loaded the backup " + used
                               : "using the " + std::to_string(parsed.entries.size()) + " entries that could be read";
  if (!kept) {
    blocked_ = true;
    log_.Error("the save " + path_ + " is damaged (" + parsed.problem + ") and could not be kept aside (" + copyError +
               "); " + what + ", the save is left as it is and nothing will be saved in this run");
    return;
  }
  log_.Warning("the save " + path_ + " is damaged (" + parsed.problem + "); kept a copy as " + copyPath + " and " +
               what);
}

bool FilePrefStore::KeepAside(const std::string& content, std::string& copyPath, std::string& error) {
  // One copy of each damaged content: a save that stays damaged over several
  // starts is kept once.
  const std::string prefix = NameOf(path_) + ".bad-";
  if (DIR* dir = opendir(folder_.c_str())) {
    bool found = false;
    while (const dirent* item = readdir(dir)) {
      if (!std::string_view(item->d_name).starts_with(prefix)) continue;
      const std::string candidate = folder_ + "/" + item->d_name;
      std::string kept, why;
      std::time_t written = 0;
      if (ReadRegularFile(candidate, kept, written, why) == ReadOutcome::Read && kept == content) {
        copyPath = candidate;
        found = true;
        break;
      }
    }
    closedir(dir);
    if (found) return true;
  }
  const std::string base = path_ + ".bad-" + LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
  for (int n = 1; n <= 1000; ++n) {
    copyPath = n == 1 ? base : base + "-" + std::to_string(n);
    int err = 0;
    if (WriteNewFile(copyPath, content, err)) {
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

namespace {

// Gives the file at `from` a second name `to` (a hard link, so nothing is
// copied); on a file system without hard links, writes the file's text anew.
bool KeepAs(const std::string& from, const std::string& to, std::string_view text, int& err) {
  if (unlink(to.c_str()) != 0 && errno != ENOENT) {
    err = errno;
    return false;
  }
  if (link(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != ENOSYS) return false;
  return WriteNewFile(to, text, err);
}

}  // namespace

void FilePrefStore::KeepBackups() {
  std::string what;
  int err = 0;
  if (rename(backups_[0].c_str(), backups_[1].c_str()) != 0 && errno != ENOENT)
    what = "cannot rename " + backups_[0] + ": " + ErrnoText(errno);
  else if (!KeepAs(path_, backups_[0], savedText_, err))
    what = "cannot keep " + backups_[0] + ": " + ErrnoText(err);
  // The newer hourly backup becomes the older one once it is an hour old; a
  // clock set back counts as an hour gone.
  const std::time_t now = std::time(nullptr);
  const bool promote = hourNextTime_ != 0 && (now - hourNextTime_ >= kHourlyBackupAge || now < hourNextTime_);
  if (hourNextTime_ == 0 || promote) {
    if (promote && rename(backups_[2].c_str(), backups_[3].c_str()) != 0 && errno != ENOENT) {
      if (what.empty()) what = "cannot rename " + backups_[2] + ": " + ErrnoText(errno);
    } else if (!KeepAs(path_, backups_[2], savedText_, err)) {
      if (what.empty()) what = "cannot keep " + backups_[2] + ": " + ErrnoText(err);
    } else {
      struct stat st {};
      hourNextTime_ = stat(backups_[2].c_str(), &st) == 0 && st.st_mtime != 0 ? st.st_mtime : now;
    }
  }
  if (what.empty()) {
    backupFailureLogged_ = false;
  } else if (!backupFailureLogged_) {
    // The save itself still goes ahead; one line per run of failures.
    backupFailureLogged_ = true;
    log_.Warning("keeping a backup of the save failed: " + what);
  }
}

bool FilePrefStore::Commit() {
  bool skippedEmptyKey = false;
  if (std::find(suspect_.begin(), suspect_.end(), true) == suspect_.end()) {
    // Nothing left to filter: the text is written straight into the reused
    // buffer, which allocates nothing once it has grown to the save's size.
    WriteSaveText(memory_, text_, skippedEmptyKey);
  } else {
    PrefEntries entries;
    for (auto& [key, value] : memory_.Snapshot()) {
      if (key.empty()) {
        skippedEmptyKey = true;
        continue;
      }
      if (!gameKeys_.empty() && !gameKeys_.count(key)) {
        const Slot slot = memory_.SlotFor(key);
        if (slot < suspect_.size() && suspect_[slot]) continue;
      }
      entries.emplace_back(std::move(key), value);
    }
    text_ = FormatSaveText(entries);
  }
  if (skippedEmptyKey && !emptyKeyLogged_) {
    emptyKeyLogged_ = true;
    log_.Error("a value under an empty key cannot be saved in " + path_);
  }

  int err = 0;
  std::string what;
  struct stat st {};
  if (lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Something took the save's place since it was opened: a rename would
    // replace it, a device node or a link included.
    what = "the save " + path_ + " is now " + KindOf(st.st_mode) + ", which is not replaced";
  } else if (unlink(tmpPath_.c_str()) != 0 && errno != ENOENT) {
    what = "cannot remove " + tmpPath_ + ": " + ErrnoText(errno);
  } else if (!WriteNewFile(tmpPath_, text_, err)) {
    what = "cannot write " + tmpPath_ + ": " + ErrnoText(err);
    unlink(tmpPath_.c_str());
  } else {
    if (saveIsWhole_) KeepBackups();
    if (rename(tmpPath_.c_str(), path_.c_str()) != 0) {
      what = "cannot replace " + path_ + ": " + ErrnoText(errno);
      unlink(tmpPath_.c_str());
    } else {
      saveIsWhole_ = true;
      // The two buffers trade places, so both keep their storage.
      savedText_.swap(text_);
      if (!SyncFolder(folder_)) what = "cannot sync the folder " + folder_ + ": " + ErrnoText(errno);
    }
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
