// quarry-headless: the game without a screen, driven by a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string storePath, scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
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
  if (!storePath.empty()) {
    std::fprintf(stderr, "quarry-headless: --store is not available in this build\n");
    return 2;
  }

  std::ifstream file;
  if (!scriptPath.empty()) {
    file.open(scriptPath);
    if (!file) {
      std::fprintf(stderr, "quarry-headless: cannot open script '%s'\n", scriptPath.c_str());
      return 2;
    }
  }
  quarry::Session session(seed);
  quarry::Interpreter interpreter(session);
  const bool ok = interpreter.Run(scriptPath.empty() ? std::cin : file, std::cout, std::cerr);
  return ok ? 0 : 1;
}
