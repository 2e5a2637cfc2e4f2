// quarry-headless: the game without a screen, driven by a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "platform/file_prefs.h"
#include "platform/stop_signal.h"
#include "script/interpreter.h"

namespace {

void Usage(std::FILE* to) {
  std::fputs(
      "usage: quarry-headless [--seed N] [--store PATH] [SCRIPT]\n"
      "Runs the game without a screen. Commands are read one a line from SCRIPT,\n"
      "or from standard input when no file is given ('#' starts a comment).\n"
      "  --seed N       seed of the random source (default 1)\n"
      "  --store PATH   keep the save in this file (default: in memory only)\n"
      "  --help         show this text\n",
      to);
}

// --help: the options, then every command a script may use.
void Help() {
  Usage(stdout);
  std::fputs("Commands:\n", stdout);
  for (const std::string& usage : quarry::Interpreter::CommandUsages()) std::printf("  %s\n", usage.c_str());
}

// Passes store messages on to the session's log once it exists; until then
// keeps them, so that a warning about a damaged save is not lost.
class ForwardLog : public quarry::Log {
 public:
  void Write(quarry::LogLevel level, std::string_view text) override {
    if (target)
      target->Write(level, text);
    else
      early.Write(level, text);
  }
  quarry::RecordingLog early;
  quarry::Log* target = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string storePath, scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Help();
      return 0;
    } else if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      seed = std::strtoull(text, &end, 10);
      if (!*text || *end || text[0] == '-') {
        std::fprintf(stderr, "quarry-headless: --seed needs a whole number, got '%s'\n", text);
        return 2;
      }
    } else if (arg == "--store" && i + 1 < argc) {
      storePath = argv[++i];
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

  std::ifstream file;
  if (!scriptPath.empty()) {
    file.open(scriptPath);
    if (!file) {
      std::fprintf(stderr, "quarry-headless: cannot open script '%s'\n", scriptPath.c_str());
      return 2;
    }
  }
  ForwardLog storeLog;
  std::unique_ptr<quarry::FilePrefStore> store;
  if (!storePath.empty()) {
    std::string error;
    store = quarry::FilePrefStore::Open(storePath, storeLog, error);
    if (!store) {
      std::fprintf(stderr, "quarry-headless: %s\n", error.c_str());
      return 2;
    }
  }
  quarry::InstallStopSignalHandlers();
  quarry::Session session(seed, store.get());
  for (const auto& e : storeLog.early.Take()) session.recordingLog.Write(e.level, e.text);
  storeLog.target = &session.recordingLog;
  quarry::Interpreter interpreter(session);
  const bool ok = interpreter.Run(scriptPath.empty() ? std::cin : file, std::cout, std::cerr);
  if (quarry::StopRequested()) return 130;
  return ok ? 0 : 1;
}
