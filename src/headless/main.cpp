// quarry-headless: the game without a screen, driven by a script.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "app/host.h"
#include "platform/stop_signal.h"

namespace {

void Usage(std::FILE* to) {
  std::fputs(
      "usage: quarry-headless [--seed N] [--store PATH] [--settings PATH] [SCRIPT]\n"
      "Runs the game without a screen. Commands are read one a line from SCRIPT,\n"
      "or from standard input when no file is given ('#' starts a comment).\n"
      "  --seed N       seed of the random source (default 1)\n"
      "  --store PATH   keep the save in this file (default: in memory only)\n"
      "  --settings PATH\n"
      "                 keep the player's settings in this file (default: in memory only)\n"
      "  --help         show this text\n"
      "One 'frames' line runs at most 1000000 frames; the log keeps its last 10000 lines.\n",
      to);
}

// --help: the options, then every command a script may use.
void Help() {
  Usage(stdout);
  std::fputs("Commands:\n", stdout);
  for (const std::string& usage : quarry::Interpreter::CommandUsages()) std::printf("  %s\n", usage.c_str());
}

// The script, read straight from its file descriptor so that a stop signal ends a read that waits on a pipe
// or a terminal: a file stream of the standard library retries the interrupted read and waits on.
class StoppableInput : public std::streambuf {
 public:
  StoppableInput(int fd, bool owned) : fd_(fd), owned_(owned) {}
  // The error that ended the input early, 0 when it ended at its end.
  int ReadError() const { return readError_; }
  ~StoppableInput() override {
    if (owned_) close(fd_);
  }
  StoppableInput(const StoppableInput&) = delete;
  StoppableInput& operator=(const StoppableInput&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() == egptr()) {
      const ssize_t n = ReadSome();
      if (n <= 0) return traits_type::eof();
      setg(buffer_, buffer_, buffer_ + n);
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  // The stop signals stay blocked from the look at the flag until ppoll, which unblocks them while it waits,
  // so a signal that comes in between ends the wait instead of slipping past it.
  ssize_t ReadSome() {
    const sigset_t stops = quarry::StopSignals();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &stops, &old);
    const sigset_t waiting = quarry::LettingStopsThrough(old);
    ssize_t n = -1;
    while (!quarry::StopRequested()) {
      pollfd ready{fd_, POLLIN, 0};
      if (ppoll(&ready, 1, nullptr, &waiting) < 0) {
        if (errno == EINTR) continue;
        readError_ = errno;
        break;
      }
      n = read(fd_, buffer_, sizeof buffer_);
      if (n >= 0 || errno != EINTR) {
        if (n < 0) readError_ = errno;
        break;
      }
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return n;
  }

  int fd_;
  bool owned_;
  int readError_ = 0;
  char buffer_[4096];
};

}  // namespace

int main(int argc, char** argv) {
  quarry::BlockStopSignals();
  uint64_t seed = 1;
  std::string storePath, settingsPath, scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Help();
      return 0;
    } else if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      errno = 0;
      seed = std::strtoull(text, &end, 10);
      if (!*text || *end || text[0] == '-' || errno == ERANGE) {
        std::fprintf(stderr, "quarry-headless: --seed needs a whole number below 2^64, got '%s'\n", text);
        return 2;
      }
    } else if (arg == "--store" && i + 1 < argc) {
      storePath = argv[++i];
    } else if (arg == "--settings" && i + 1 < argc) {
      settingsPath = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "quarry-headless: unknown option '%s'\n", arg.c_str());
      Usage(stderr);
      return 2;
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      std::fprintf(stderr, "quarry-headless: only one script file, got '%s' too\n", arg.c_str());
      Usage(stderr);
      return 2;
    }
  }

  int scriptFd = STDIN_FILENO;
  if (!scriptPath.empty()) {
    scriptFd = open(scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (scriptFd < 0) {
      std::fprintf(stderr, "quarry-headless: cannot open script '%s': %s\n", scriptPath.c_str(), std::strerror(errno));
      return 2;
    }
    struct stat st {};
    if (fstat(scriptFd, &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fprintf(stderr, "quarry-headless: the script '%s' is a folder\n", scriptPath.c_str());
      close(scriptFd);
      return 2;
    }
  }
  StoppableInput scriptInput(scriptFd, scriptFd != STDIN_FILENO);
  quarry::SaveFiles files;
  quarry::Host host(quarry::HostConfig{.seed = seed, .files = &files});
  std::string error;
  if ((!storePath.empty() && !host.OpenStore(storePath, error)) ||
      (!settingsPath.empty() && !host.OpenSettings(settingsPath, error))) {
    std::fprintf(stderr, "quarry-headless: %s\n", error.c_str());
    return 2;
  }
  quarry::InstallStopSignalHandlers();
  host.Start();
  std::istream script(&scriptInput);
  const bool ok = host.RunScript(script, std::cout, std::cerr);
  // The last commit: a save that could not be written fails the run.
  const quarry::Host::Closing closing = host.Close();
  if (!closing.saved) std::fprintf(stderr, "quarry-headless: %s\n", closing.problem.c_str());
  if (quarry::StopRequested()) return 130;
  if (ok && scriptInput.ReadError() != 0) {
    // What was not read did not run; the game played so far is kept.
    std::fprintf(stderr, "quarry-headless: cannot read the script: %s\n", std::strerror(scriptInput.ReadError()));
    return 2;
  }
  return ok && closing.saved ? 0 : 1;
}
