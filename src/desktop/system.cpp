// Opening web addresses and reading the numeric locale.
#include "desktop/system.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/stop_signal.h"

extern char** environ;

namespace quarry::desktop {

bool IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

void XdgUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log_.Warning("not opening '" + std::string(url) + "': only http and https addresses are opened");
    return;
  }
  const std::string address(url);
  // posix_spawnp, not fork: the process has audio and loader threads, and a
  // forked child keeps only the forking one, with the locks the others held
  // still taken. The child starts with the stop signals the game blocks for
  // itself let through, as any program expects.
  char* const argv[] = {program_.data(), const_cast<char*>(address.c_str()), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  mask = LettingStopsThrough(mask);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int err = posix_spawnp(&child, program_.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (err != 0) {
    log_.Warning("cannot open " + address + ": " + program_ + ": " + std::strerror(err));
    return;
  }
  // The opener may stay until the browser closes: it is reaped once it has
  // ended, from the frame loop, so that it neither holds up the game nor is
  // left a zombie.
  children_.push_back(child);
  ReapEnded();
}

void XdgUrlOpener::ReapEnded() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(child, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // Ended and reaped, or not ours to wait for any more.
    return done != 0;
  });
}

XdgUrlOpener::~XdgUrlOpener() { Reap(); }

char LocaleDecimalSeparator() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  // A separator of more than one byte cannot be shown as one char; keep '.'.
  char sep = (radix && radix[0] && !radix[1]) ? radix[0] : '.';
  freelocale(user);
  return sep;
}

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// XDG_DOWNLOAD_DIR="$HOME/Downloads" or ="/abs/path", as xdg-user-dirs
// writes it; empty when the file has no such line.
std::string DownloadLine(std::string_view text, const std::string& home) {
  constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
  std::string found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    line = line.substr(1, line.size() - 2);
    if (line.starts_with("$HOME")) {
      found = home + std::string(line.substr(5));
    } else if (line.starts_with("/")) {
      found = std::string(line);
    }
  }
  return found;
}

}  // namespace

std::string DownloadFolderFrom(const char* environment, const char* home, std::string_view userDirs,
                               bool (*exists)(const std::string& folder)) {
  const std::string homeFolder = home && home[0] == '/' ? home : "";
  if (environment && environment[0] == '/' && exists(environment)) return environment;
  const std::string listed = homeFolder.empty() ? "" : DownloadLine(userDirs, homeFolder);
  if (!listed.empty() && exists(listed)) return listed;
  return homeFolder;
}

std::string DownloadFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file;
  if (config && config[0] == '/')
    file = std::string(config) + "/user-dirs.dirs";
  else if (home && home[0] == '/')
    file = std::string(home) + "/.config/user-dirs.dirs";
  std::ostringstream text;
  if (!file.empty()) {
    std::ifstream in(file);
    text << in.rdbuf();
  }
  return DownloadFolderFrom(std::getenv("XDG_DOWNLOAD_DIR"), home, text.str(), IsFolder);
}

}  // namespace quarry::desktop
