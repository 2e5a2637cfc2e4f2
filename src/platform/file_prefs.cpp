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
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/save_files.h"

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

// The lock of a file this process opened: refused while another open file
// holds it, and dropped by the system when its holder dies.
bool TakeLock(int fd) {
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A failed write as the player is told it: what happened, and what to do.
struct WriteFault {
  const char* cause;
  const char* advice;
};

WriteFault FaultOf(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {"there is no room for it on the disk", "Free some space on the disk."};
    case EACCES:
    case EPERM:
    case EROFS:
      return {"its folder or file cannot be written to", "Make the save's folder and file writable again."};
    case ENOENT:
    case ENOTDIR:
      return {"its folder is gone", "Check the disk and the save's folder."};
    default:
      return {"the disk refused it", "Check the disk and the save's folder."};
  }
}

}  // namespace

// One file of the save's generations as the load found it.
struct FilePrefStore::Candidate {
  enum class State : uint8_t { Missing, Read, TooLarge, Failed };
  std::string path;
  State state = State::Missing;
  std::string content;
  std::string why;  // why it could not be read
  std::time_t written = 0;
  off_t size = 0;
  ParsedSave parsed;

  bool Whole() const { return state == State::Read && parsed.problem.empty(); }
  bool Damaged() const { return state == State::TooLarge || (state == State::Read && !parsed.problem.empty()); }

  // Reads a regular file without waiting on a pipe or a device; one larger
  // than any save is not read at all.
  void Read(int fd, const UncheckedRule& unchecked) {
    struct stat st {};
    const bool statted = fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
      state = State::Failed;
      why = statted ? std::string("it is ") + KindOf(st.st_mode) : ErrnoText(errno);
      return;
    }
    written = st.st_mtime;
    size = st.st_size;
    char buffer[8192];
    for (;;) {
      if (content.size() > kMaxSaveBytes || static_cast<size_t>(st.st_size) > kMaxSaveBytes) {
        state = State::TooLarge;
        size = std::max<off_t>(st.st_size, static_cast<off_t>(content.size()));
        content.clear();
        parsed.problem = "it is " + std::to_string(size) + " bytes, far more than any save";
        return;
      }
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        content.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        state = State::Failed;
        why = ErrnoText(errno);
        return;
      }
    }
    state = State::Read;
    parsed = ParseSaveText(content, unchecked);
  }

  // A backup: read through a link, as it is only ever read.
  static Candidate Of(const std::string& path, const UncheckedRule& unchecked) {
    Candidate c;
    c.path = path;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      if (errno != ENOENT) {
        c.state = State::Failed;
        c.why = ErrnoText(errno);
      }
      return c;
    }
    c.Read(fd, unchecked);
    close(fd);
    return c;
  }

  std::string Written() const { return LocalTimeText(written, "%Y-%m-%d %H:%M:%S"); }
};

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

FilePrefStore::FilePrefStore(std::string path, std::string folder, Log& log, const FileStoreOptions& options)
    : CommittingStore(kCommitInterval, log, options.words),
      path_(std::move(path)),
      folder_(std::move(folder)),
      backups_(BackupPaths(path_)),
      tmpPath_(path_ + ".tmp"),
      nextBackupPath_(path_ + ".1-new"),
      asideTmpPath_(path_ + ".aside-tmp"),
      lockPath_(path_ + ".lock"),
      unchecked_(options.unchecked) {}

std::unique_ptr<FilePrefStore> FilePrefStore::Open(const std::string& path, Log& log, std::string& error,
                                                   FileStoreOptions options) {
  std::string file, folder;
  if (!ResolveSavePath(path, file, folder, error)) return nullptr;
  const size_t nameLength = NameOf(file).size();
  long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  if (nameLength + kLongestSuffix > static_cast<size_t>(nameMax)) {
    error = "the save's file name " + NameOf(file) + " is " + std::to_string(nameLength) +
            " bytes long; the backups beside it need " + std::to_string(kLongestSuffix) +
            " more, past the folder's limit of " + std::to_string(nameMax) + ": give a name of at most " +
            std::to_string(static_cast<size_t>(nameMax) - kLongestSuffix) + " bytes";
    return nullptr;
  }
  std::unique_ptr<FilePrefStore> store(new FilePrefStore(file, folder, log, options));
  if (!store->Lock(error)) return nullptr;
  Candidate save;
  save.path = store->path_;
  if (store->saveFd_ >= 0) {
    save.Read(store->saveFd_, store->unchecked_);
  } else if (errno != ENOENT) {
    save.state = Candidate::State::Failed;
    save.why = ErrnoText(errno);
  }
  if (!store->readOnly_) {
    // Left by a run that died mid-commit or mid-copy: never a save, nor a
    // copy, until renamed.
    for (const std::string* left : {&store->tmpPath_, &store->nextBackupPath_, &store->asideTmpPath_})
      unlink(left->c_str());
  }
  store->Load(std::move(save));
  return store;
}

bool FilePrefStore::Lock(std::string& error) {
  // A folder we cannot write to still lets the game play from its save.
  readOnly_ = access(folder_.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
  // Opened without following a link or waiting on a pipe: the lock file is
  // ours, and nothing else may stand in its place.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  lockFd_ = open(lockPath_.c_str(), readOnly_ ? O_RDONLY | flags : O_RDWR | O_CREAT | flags, 0600);
  if (lockFd_ < 0 && !(readOnly_ && errno == ENOENT)) {
    error = "cannot open the lock file " + lockPath_ + ": " + ErrnoText(errno);
    return false;
  }
  const std::string refusal = "another copy of Quarry is using the save " + path_ + "; close it first";
  if (lockFd_ >= 0) {
    struct stat st {};
    if (fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      error = "the lock file " + lockPath_ + " is not a regular file";
      return false;
    }
    // The lock belongs to this open file, so a second Open in the same
    // process is refused too.
    if (!TakeLock(lockFd_)) {
      error = errno == EWOULDBLOCK ? refusal : "cannot lock the save " + path_ + ": " + ErrnoText(errno);
      return false;
    }
  }
  // The save itself is locked too, so that a second name for it (a hard link
  // elsewhere, which has a lock file of its own) is refused as well.
  saveFd_ = open(path_.c_str(), O_RDONLY | flags);
  if (saveFd_ >= 0 && !TakeLock(saveFd_) && errno == EWOULDBLOCK) {
    error = refusal;
    return false;
  }
  return true;
}

FilePrefStore::~FilePrefStore() {
  Flush();
  if (saveFd_ >= 0) close(saveFd_);
  if (lockFd_ >= 0) close(lockFd_);
}

void FilePrefStore::DeclareKeys(std::span<const std::string_view> keys) {
  for (const std::string_view key : keys) gameKeys_.emplace(key);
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

void FilePrefStore::Load(Candidate save) {
  {
    struct stat st {};
    if (lstat(backups_[2].c_str(), &st) == 0 && S_ISREG(st.st_mode)) hourNextTime_ = st.st_mtime;
  }
  if (save.Whole()) {
    for (const auto& [key, value] : save.parsed.entries) memory_.Put(key, value);
    memory_.MarkClean();
    memory_.SetOrigin(PrefOrigin::Intact);
    saveIsWhole_ = true;
    savedText_ = std::move(save.content);
    if (readOnly_)
      Block("the folder " + folder_ + " cannot be written to; nothing will be saved in this run",
            "The folder of your " + std::string(words_.file) +
                " cannot be written to, so nothing will be saved in this run. Make the folder writable, then "
                "start the game again.");
    return;
  }

  // The save is missing, damaged or unreadable: its generations are looked
  // at, the newest whole backup is used, else the damaged file that yields
  // the most entries (the newest of those that yield as many).
  std::vector<Candidate> files;
  files.push_back(std::move(save));
  for (const std::string& backup : backups_) files.push_back(Candidate::Of(backup, unchecked_));
  const bool existed =
      std::any_of(files.begin(), files.end(), [](const Candidate& c) { return c.state != Candidate::State::Missing; });
  if (!existed) {
    memory_.SetOrigin(PrefOrigin::Fresh);
    if (readOnly_)
      Block("the folder " + folder_ + " cannot be written to; nothing will be saved in this run",
            "The folder of your " + std::string(words_.file) +
                " cannot be written to, so nothing will be saved in this run. Make the folder writable, then "
                "start the game again.");
    return;
  }
  const Candidate* used = nullptr;
  for (size_t i = 1; i < files.size() && !used; ++i)
    if (files[i].Whole()) used = &files[i];
  for (size_t i = 0; i < files.size() && !used; ++i)
    if (files[i].state == Candidate::State::Read) used = &files[i];
  if (used && !used->Whole())
    for (const Candidate& c : files)
      if (c.state == Candidate::State::Read && c.parsed.entries.size() > used->parsed.entries.size()) used = &c;

  // Every damaged file is kept aside once (the save's generations are never
  // rotated in this run, so a backup stays where it is too).
  const Candidate& first = files[0];
  std::string log;
  bool saveKept = true;
  int copies = 0;
  for (const Candidate& c : files) {
    const bool isSave = &c == &first;
    const std::string name = isSave ? "the save " + c.path : "the backup " + c.path;
    if (c.state == Candidate::State::Failed && isSave) {
      log += "cannot read the save " + c.path + ": " + c.why;
      continue;
    }
    if (!c.Damaged()) {
      if (isSave) log += "the save " + c.path + " is missing";
      continue;
    }
    std::string copyPath, copyError;
    const bool kept = !readOnly_ && KeepAside(c, copyPath, copyError);
    if (!readOnly_ && !kept) copyError = " and could not be kept aside (" + copyError + ")";
    if (isSave) saveKept = kept;
    copies += kept;
    log += (isSave ? "" : "; ") + name + " is damaged (" + c.parsed.problem + ")" +
           (kept ? (c.state == Candidate::State::TooLarge ? "; moved it aside as " : "; kept a copy as ") + copyPath
                 : copyError);
  }
  std::string notice = "Your " + std::string(words_.file) +
                       (first.state == Candidate::State::Missing  ? " was missing"
                        : first.state == Candidate::State::Failed ? " could not be read"
                                                                  : " was damaged");
  if (used && used->Whole()) {
    for (const auto& [key, value] : used->parsed.entries) memory_.Put(key, value);
    log += "; loaded the backup " + used->path + ", written " + used->Written();
    notice += ", so its backup of " + used->Written() + " was loaded.";
  } else if (used) {
    UseReadable(used->parsed.entries);
    const std::string entries = std::to_string(used->parsed.entries.size());
    if (used == &first) {
      log += " and using the " + entries + " entries that could be read";
      notice += "; what could be read of it was loaded.";
    } else {
      log += "; using the " + entries + " entries that could be read of the backup " + used->path + ", written " +
             used->Written();
      notice += " and its backups damaged; what could be read of the backup of " + used->Written() + " was loaded.";
    }
  } else {
    log += "; nothing could be read";
    notice += " and no backup could be read.";
  }
  if (copies > 0)
    notice += copies == 1 ? " A copy of the damaged file was kept beside it."
                          : " Copies of the damaged files were kept beside it.";
  BeginRepair();
  rotate_ = false;
  if (readOnly_) {
    Block(log + "; the folder " + folder_ + " cannot be written to and nothing will be saved in this run",
          notice +
              " Its folder cannot be written to, so nothing will be saved in this run. Make the folder "
              "writable, then start the game again.");
  } else if (first.state == Candidate::State::Failed) {
    // What we cannot read we cannot copy, so we must never replace it.
    Block(log + "; it is left as it is and nothing will be saved in this run",
          notice +
              " Nothing will be saved in this run, so that the file stays as it is. Check its permissions "
              "and the disk, then start the game again.");
  } else if (!saveKept) {
    Block(log + ", the save is left as it is and nothing will be saved in this run",
          notice +
              " No copy of it could be kept, so nothing will be saved in this run, to keep it as it is. Free "
              "some space on the disk, then start the game again.");
  } else {
    log_.Warning(log);
    Tell(NoticeKind::Warning, notice);
  }
}

bool FilePrefStore::KeepAside(const Candidate& file, std::string& copyPath, std::string& error) {
  // One copy of each damaged content: a file that stays damaged over several
  // starts is kept once.
  const std::string prefix = NameOf(path_) + ".bad-";
  const bool move = file.state == Candidate::State::TooLarge;
  if (DIR* dir = move ? nullptr : opendir(folder_.c_str())) {
    bool found = false;
    while (const dirent* item = readdir(dir)) {
      if (!std::string_view(item->d_name).starts_with(prefix)) continue;
      const Candidate kept = Candidate::Of(folder_ + "/" + item->d_name, {});
      if (kept.state == Candidate::State::Read && kept.content == file.content) {
        copyPath = kept.path;
        found = true;
        break;
      }
    }
    closedir(dir);
    if (found) return true;
  }
  // A copy is written under a name of its own and then linked to its final
  // name, so that a kill leaves no empty or partial copy; a file too large
  // for any save is moved, not copied.
  int err = 0;
  const std::string& source = move ? file.path : asideTmpPath_;
  if (!move) {
    unlink(asideTmpPath_.c_str());
    if (!WriteNewFile(asideTmpPath_, file.content, err)) {
      unlink(asideTmpPath_.c_str());
      error = "cannot write " + asideTmpPath_ + ": " + ErrnoText(err);
      return false;
    }
  }
  const std::string base = path_ + ".bad-" + LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
  bool named = false;
  for (int n = 1; n <= 1000 && !named; ++n) {
    copyPath = n == 1 ? base : base + "-" + std::to_string(n);
    if (link(source.c_str(), copyPath.c_str()) == 0) {
      named = true;
    } else if (errno != EEXIST) {
      err = errno;
      // A file system without hard links: a rename, once the name is free.
      struct stat st {};
      named = err != EEXIST && lstat(copyPath.c_str(), &st) != 0 && rename(source.c_str(), copyPath.c_str()) == 0;
      if (!named) break;
    }
  }
  if (!named) {
    if (!move) unlink(asideTmpPath_.c_str());
    error = err != 0 ? "cannot keep " + file.path + " as " + copyPath + ": " + ErrnoText(err)
                     : "too many earlier copies named " + base + "-N";
    return false;
  }
  unlink(source.c_str());
  if (!SyncFolder(folder_)) {
    error = "cannot sync the folder " + folder_ + ": " + ErrnoText(errno);
    return false;
  }
  return true;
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

std::string FilePrefStore::KeepBackups() {
  // The save that was replaced has its second name already; it becomes the
  // first backup, and the first the second.
  int err = 0;
  if (rename(backups_[0].c_str(), backups_[1].c_str()) != 0 && errno != ENOENT) {
    const std::string what = "cannot rename " + backups_[0] + ": " + ErrnoText(errno);
    unlink(nextBackupPath_.c_str());
    return what;
  }
  if (rename(nextBackupPath_.c_str(), backups_[0].c_str()) != 0)
    return "cannot rename " + nextBackupPath_ + ": " + ErrnoText(errno);
  // The newer hourly backup becomes the older one once it is an hour old; a
  // clock set back counts as an hour gone.
  const std::time_t now = std::time(nullptr);
  const bool promote = hourNextTime_ != 0 && (now - hourNextTime_ >= kHourlyBackupAge || now < hourNextTime_);
  if (hourNextTime_ != 0 && !promote) return {};
  if (promote && rename(backups_[2].c_str(), backups_[3].c_str()) != 0 && errno != ENOENT)
    return "cannot rename " + backups_[2] + ": " + ErrnoText(errno);
  // text_ holds the replaced save's text now.
  if (!KeepAs(backups_[0], backups_[2], text_, err)) return "cannot keep " + backups_[2] + ": " + ErrnoText(err);
  struct stat st {};
  hourNextTime_ = stat(backups_[2].c_str(), &st) == 0 && st.st_mtime != 0 ? st.st_mtime : now;
  return {};
}

bool FilePrefStore::StillOurs(std::string& why, std::string& notice) {
  struct stat now {};
  if (lstat(path_.c_str(), &now) == 0) {
    if (!S_ISREG(now.st_mode)) {
      // A rename would replace it, a device node or a link included.
      why = "the save " + path_ + " is now " + KindOf(now.st_mode) + ", which is not replaced";
      notice = FailureNotice("something that is not a save took the place of its file",
                             "Put the save file back where it was.");
      return false;
    }
    struct stat held {};
    if (saveFd_ < 0 || fstat(saveFd_, &held) != 0 || !SameFile(held, now)) {
      Block("the save " + path_ +
                " was written by another program while this one ran; this run saves no more, so that it overwrites "
                "nothing",
            "Your " + std::string(words_.file) +
                " was changed by another program or another copy of the game while this one ran. This copy "
                "saves no more, so that nothing is overwritten; start the game again to play on from the file.");
      why = Problem();
      return false;
    }
  } else if (errno != ENOENT) {
    const int err = errno;
    why = "cannot look at the save " + path_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    return false;
  }
  if (lockFd_ < 0) return true;
  struct stat lock {
  }, heldLock{};
  if (lstat(lockPath_.c_str(), &lock) == 0 && fstat(lockFd_, &heldLock) == 0 && SameFile(lock, heldLock)) return true;
  // The lock file was removed or replaced while the game ran: the one now
  // there is taken, or made anew, before anything is written.
  const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    const int err = errno;
    why = "cannot open the lock file " + lockPath_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    return false;
  }
  if (!TakeLock(fd)) {
    const int err = errno;
    close(fd);
    if (err != EWOULDBLOCK) {
      why = "cannot lock the save " + path_ + ": " + ErrnoText(err);
      notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
      return false;
    }
    Block("another copy of Quarry took the save " + path_ +
              " while this one ran; this run saves no more, so that it overwrites nothing",
          "Another copy of the game opened your " + std::string(words_.file) +
              " while this one ran. This copy saves no more, so that it overwrites nothing; close one of them.");
    why = Problem();
    return false;
  }
  close(lockFd_);
  lockFd_ = fd;
  return true;
}

void FilePrefStore::MakeText(std::string& out, bool& skippedEmptyKey) {
  skippedEmptyKey = false;
  if (std::find(suspect_.begin(), suspect_.end(), true) == suspect_.end()) {
    // Nothing left to filter: the text is written straight into the reused
    // buffer, which allocates nothing once it has grown to the save's size.
    WriteSaveText(memory_, out, skippedEmptyKey);
    return;
  }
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
  out = FormatSaveText(entries);
}

void FilePrefStore::WriteText(std::string& out) {
  bool skippedEmptyKey = false;
  MakeText(out, skippedEmptyKey);
}

std::vector<SaveCopy> FilePrefStore::Backups() const {
  std::vector<SaveCopy> out;
  for (const std::string& path : backups_) {
    Candidate c = Candidate::Of(path, unchecked_);
    if (!c.Whole()) continue;
    if (std::any_of(out.begin(), out.end(), [&c](const SaveCopy& kept) { return kept.text == c.content; })) continue;
    out.push_back(SaveCopy{SaveCopy::Source::Backup, NameOf(path), c.written, std::move(c.content)});
  }
  std::stable_sort(out.begin(), out.end(), [](const SaveCopy& a, const SaveCopy& b) { return a.written > b.written; });
  return out;
}

void FilePrefStore::Replaced() {
  suspect_.clear();
  repairPending_ = false;
  watchWrites_ = false;
  // A damaged load kept the backups as they were for the run; a replace
  // chosen by the player keeps the game it replaces instead.
  rotate_ = true;
}

bool FilePrefStore::Write(std::string& why, std::string& notice) {
  bool skippedEmptyKey = false;
  MakeText(text_, skippedEmptyKey);
  if (skippedEmptyKey && !emptyKeyLogged_) {
    emptyKeyLogged_ = true;
    log_.Error("a value under an empty key cannot be saved in " + path_);
  }
  if (!StillOurs(why, notice)) return false;

  int err = 0;
  if (unlink(tmpPath_.c_str()) != 0 && errno != ENOENT) {
    err = errno;
    why = "cannot remove " + tmpPath_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    return false;
  }
  const int fd = CreateSyncedFile(tmpPath_, text_, err);
  if (fd < 0) {
    why = "cannot write " + tmpPath_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    unlink(tmpPath_.c_str());
    return false;
  }
  TakeLock(fd);  // a new file: nobody else holds it
  // The save that is replaced gets a second name first; it becomes the first
  // backup only once the new save is on the disk, so that a failed commit
  // leaves every older generation as it was.
  std::string backupWhat;
  bool staged = false;
  if (saveIsWhole_ && rotate_) {
    staged = KeepAs(path_, nextBackupPath_, savedText_, err);
    if (!staged) backupWhat = "cannot keep " + nextBackupPath_ + ": " + ErrnoText(err);
  }
  if (rename(tmpPath_.c_str(), path_.c_str()) != 0) {
    err = errno;
    close(fd);
    unlink(tmpPath_.c_str());
    if (staged) unlink(nextBackupPath_.c_str());
    why = "cannot replace " + path_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    return false;
  }
  if (saveFd_ >= 0) close(saveFd_);
  saveFd_ = fd;
  saveIsWhole_ = true;
  // The two buffers trade places, so both keep their storage; text_ holds
  // the replaced save's text until the next commit.
  savedText_.swap(text_);
  if (!SyncFolder(folder_)) {
    err = errno;
    if (staged) unlink(nextBackupPath_.c_str());
    why = "cannot sync the folder " + folder_ + ": " + ErrnoText(err);
    notice = FailureNotice(FaultOf(err).cause, FaultOf(err).advice);
    return false;
  }
  if (staged) backupWhat = KeepBackups();
  if (backupWhat.empty()) {
    backupFailureLogged_ = false;
  } else if (!backupFailureLogged_) {
    // The save itself went ahead; one line per run of failures.
    backupFailureLogged_ = true;
    log_.Warning("keeping a backup of the save failed: " + backupWhat);
  }
  return true;
}

}  // namespace quarry
