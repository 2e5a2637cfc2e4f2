// What the desktop takes from the operating system: opening web addresses
// in the browser and the user's decimal separator.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace quarry::desktop {

// True for an http or https address without spaces or control characters.
bool IsWebAddress(std::string_view url);

// Hands web addresses to xdg-open (or the program given), started directly
// with the address as its one argument, no shell between; anything else is
// refused with a log line.
class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(Log& log, std::string program = "xdg-open") : log_(log), program_(std::move(program)) {}
  // Reaps the openers that have ended; one that still runs (it may stay
  // until the browser closes) is left to the system when the game ends.
  ~XdgUrlOpener() override;
  XdgUrlOpener(const XdgUrlOpener&) = delete;
  XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;
  void Open(std::string_view url) override;
  // Reaps the openers that have ended, without waiting; the frame loop calls
  // it, and it costs nothing while none runs.
  void Reap() {
    if (!children_.empty()) ReapEnded();
  }
  // Openers started and not reaped yet.
  size_t Running() const { return children_.size(); }

 private:
  void ReapEnded();

  Log& log_;
  std::string program_;
  std::vector<pid_t> children_;
};

// The decimal separator of the user's numeric locale ('.' when unknown).
char LocaleDecimalSeparator();

// Where the player's downloads go: XDG_DOWNLOAD_DIR from the environment,
// else from the user-dirs.dirs file (XDG_CONFIG_HOME, else ~/.config), else
// the home folder; a folder that does not exist counts as none. Empty when
// there is no home either.
std::string DownloadFolder();
// The same rule with what it reads passed in: the environment's variable
// (null when unset), the home folder and the text of user-dirs.dirs.
// exists tells whether a folder is there.
std::string DownloadFolderFrom(const char* environment, const char* home, std::string_view userDirs,
                               bool (*exists)(const std::string& folder));

}  // namespace quarry::desktop
