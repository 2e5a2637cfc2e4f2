// Fuzzes the save's parser and the store's loading. The input is a save
// file's content. Whatever it holds: the entries read format and read back as
// a whole save; a whole save loads silently as it is; any other content loads
// its readable entries with exactly one warning and is kept aside byte for
// byte, once.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "platform/file_prefs.h"
#include "support/files.h"

namespace {

using quarry::FilePrefStore;
using quarry::PrefEntries;
using quarry::fuzz::Check;
using quarry::testing_support::ReadFile;
using quarry::testing_support::WriteFile;

// A folder for the runs, on a memory file system where there is one, so
// that the syncs cost nothing.
const std::string& Folder() {
  static const std::string folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    static std::string pattern = std::string(base) + "/quarry-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a folder for the runs");
    // Each run sweeps up after itself, so the folder is empty at the end.
    std::atexit([] { rmdir(pattern.c_str()); });
    return pattern;
  }();
  return folder;
}

// Removes every file the run left; returns the kept copies' contents.
std::vector<std::string> Sweep() {
  std::vector<std::string> copies;
  DIR* dir = opendir(Folder().c_str());
  Check(dir != nullptr, "cannot list the folder");
  while (const dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = Folder() + "/" + name;
    if (name.starts_with("save.txt.bad-")) copies.push_back(ReadFile(path));
    unlink(path.c_str());
  }
  closedir(dir);
  return copies;
}

PrefEntries Sorted(PrefEntries entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const quarry::ParsedSave parsed = quarry::ParseSaveText(content);

  // What was read writes out as a whole save that reads back the same.
  const PrefEntries sorted = Sorted(parsed.entries);
  const quarry::ParsedSave again = quarry::ParseSaveText(quarry::FormatSaveText(sorted));
  Check(again.problem.empty(), "a written save reads as damaged: " + again.problem);
  Check(again.entries == sorted, "a written save reads back other entries");

  const std::string save = Folder() + "/save.txt";
  WriteFile(save, content);
  quarry::RecordingLog log;
  PrefEntries loaded;
  {
    std::string error;
    auto store = FilePrefStore::Open(save, log, error);
    Check(store != nullptr, "the store did not open: " + error);
    store->ForEach([&](std::string_view key, quarry::PrefValue value) { loaded.emplace_back(key, value); });
    Check(!store->CommitsBlocked(), "commits blocked");
    Check(store->Origin() == (parsed.problem.empty() ? quarry::PrefOrigin::Intact : quarry::PrefOrigin::Damaged),
          "the wrong origin");
  }
  Check(loaded == sorted, "the store loaded other entries than the parser read");
  Check(ReadFile(save) == content, "a load without a write changed the save");
  const std::vector<std::string> copies = Sweep();
  if (parsed.problem.empty()) {
    Check(log.Entries().empty(), "a whole save was reported: " + (log.Entries().empty() ? "" : log.Entries()[0].text));
    Check(copies.empty(), "a whole save was kept aside");
  } else {
    Check(log.Entries().size() == 1 && log.Entries()[0].level == quarry::LogLevel::Warning,
          "a damaged save gave other than one warning");
    Check(copies.size() == 1 && copies[0] == content, "the damaged save was not kept aside byte for byte, once");
  }
  return 0;
}
