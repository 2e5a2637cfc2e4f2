// Tests of the file-backed preference store: the file format, the save lock,
// crash safety, damaged saves, backups, the path's rules and failed commits.
#include "platform/file_prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/bits.h"
#include "platform/stop_signal.h"
#include "support/files.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

// Gathers entries in the order ForEach visits them, which is byte order of the keys. The tests
// compare this list with ==, so an expected list must be sorted by key as well.
Entries EntriesOf(const PrefStore& store) {
  Entries out;
  store.ForEach([&out](std::string_view key, PrefValue value) { out.emplace_back(std::string(key), value); });
  return out;
}

PrefValue Int(int32_t v) { return PrefValue::OfInt(v); }
// Builds the value from its raw bits without passing it through a float, so a NaN's payload or the
// sign of a zero reaches the comparison untouched.
PrefValue Bits(uint32_t bits) { return PrefValue{PrefKind::Float, bits}; }

// Writes through the store's two setters and leaves committing to the caller: either Flush, or the
// store's destructor when the caller lets it go.
void Store(PrefStore& store, const Entries& entries) {
  for (const auto& [key, value] : entries) {
    if (value.kind == PrefKind::Int)
      store.SetInt(key, value.AsInt());
    else
      store.SetFloat(key, BitsFloat(value.bits));
  }
}

// Runs body in a child process and returns its id; the child exits with the
// body's result and never returns into the test framework.
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = fork();
  // _exit skips the atexit handlers and stdio buffers copied from the parent. Objects local to
  // body are still destroyed when it returns, so a store opened in there closes normally. Objects
  // the parent holds are not destroyed in the child.
  if (pid == 0) _exit(body());
  return pid;
}

// Blocks until the child has ended and reaps it. A child killed by a signal gives 128 plus the
// signal's number, so SIGKILL, which is 9, gives 137 and cannot be taken for the small codes the
// bodies return.
int ExitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Gives each test a folder of its own. folder_ is declared first because root_ and save_ are
// initialised from it, in the order of declaration.
class FilePrefStoreTest : public testing::Test {
 protected:
  // A failed open is reported here, but the null pointer is still returned, because an ASSERT
  // cannot be used in a function that returns a value. Callers that go on to use the store need it
  // to be non-null.
  std::unique_ptr<FilePrefStore> Open(Log& log, const fs::path& path) {
    std::string error;
    auto store = FilePrefStore::Open(path.string(), log, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  std::unique_ptr<FilePrefStore> Open(Log& log) { return Open(log, save_); }

  // Finds the copies kept aside by their name alone, "save.txt.bad-" and whatever follows. They
  // are looked for beside save_, not in nested folders.
  std::set<fs::path> BadCopies() const {
    std::set<fs::path> out;
    for (const auto& item : fs::directory_iterator(root_))
      if (item.path().filename().string().starts_with("save.txt.bad-")) out.insert(item.path());
    return out;
  }

  // Loads a damaged save and checks that it was kept aside byte for byte
  // and reported in exactly one warning; returns what was loaded.
  Entries LoadDamaged(const std::string& content) {
    WriteFile(save_, content);
    // Copies from earlier calls stay in the folder, so only the difference from this snapshot
    // counts. Since equal content is kept aside just once, a second call with the same content in
    // one test would find no new copy and fail.
    const auto before = BadCopies();
    RecordingLog log;
    auto store = Open(log);
    if (!store) return {};
    std::vector<fs::path> added;
    for (const auto& copy : BadCopies())
      if (!before.count(copy)) added.push_back(copy);
    EXPECT_EQ(added.size(), 1u);
    if (added.size() == 1) {
      EXPECT_EQ(ReadFile(added[0]), content);
      EXPECT_EQ(log.Entries().size(), 1u);
      if (!log.Entries().empty()) {
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].text.find(save_.string()), std::string::npos) << log.Entries()[0].text;
        EXPECT_NE(log.Entries()[0].text.find(added[0].string()), std::string::npos) << log.Entries()[0].text;
      }
    }
    EXPECT_FALSE(store->CommitsBlocked());
    // The store closes on return with nothing set, so no commit takes place and save_ still holds
    // the damaged text.
    return EntriesOf(*store);
  }

  testing_support::TempFolder folder_{"quarry-store"};
  const fs::path root_ = folder_.Path();
  const fs::path save_ = root_ / "save.txt";
};

TEST_F(FilePrefStoreTest, EveryIntAndFloatBitPatternReadsBackExactly) {
  // The values cover both ends of the int range, both zeros, infinities, quiet and signalling NaNs
  // and denormals. A format that printed floats as decimals, or compared them as floats, would
  // lose some of these.
  const Entries cases = {
      {"Zero", Int(0)},
      {"MinusOne", Int(-1)},
      {"IntMin", Int(INT32_MIN)},
      {"IntMax", Int(INT32_MAX)},
      {"PlusZero", Bits(0x00000000)},
      {"MinusZero", Bits(0x80000000)},
      {"PlusInf", Bits(0x7f800000)},
      {"MinusInf", Bits(0xff800000)},
      {"QuietNaNPayload", Bits(0x7fc12345)},
      {"NegativeQuietNaN", Bits(0xffc00001)},
      {"SignallingNaN", Bits(0x7f800001)},
      {"SignallingNaNHighPayload", Bits(0xffbfffff)},
      {"SmallestDenormal", Bits(0x00000001)},
      {"LargestDenormal", Bits(0x807fffff)},
      {"FltMax", Bits(FloatBits(FLT_MAX))},
      {"Twentysix", Bits(FloatBits(26.0f))},
      // Keys the game never uses but that must not break a line.
      {"with space", Int(1)},
      {"tab\tand\nnewline", Int(2)},
      {"100%", Int(3)},
      {std::string("nul\0byte", 8), Int(4)},
      {"caf\xc3\xa9", Int(5)},
  };
  RecordingLog log;
  // The temporary store is destroyed at the end of this statement. That commits the entries and
  // releases the lock, without which the next Open would be refused.
  Store(*Open(log), cases);
  auto reopened = Open(log);
  Entries expected = cases;
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(EntriesOf(*reopened), expected);
  EXPECT_TRUE(log.Entries().empty());
  const std::string text = ReadFile(save_);
  // The 21 entries plus the header and the end line make 23 line breaks. A newline left unescaped
  // in a key would add one more.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(cases.size()) + 2);
}

TEST_F(FilePrefStoreTest, WritesSortedTextLinesIntoAPrivateFolder) {
  const fs::path nested = root_ / "data" / "quarry" / "save.txt";
  RecordingLog log;
  {
    auto store = Open(log, nested);
    store->SetInt("Trees", 12);
    store->SetFloat("MoneyFile", 26.0f);
    store->SetInt("a b", -3);
  }
  // The keys come out in byte order, capitals before small letters, so "a b" is last although it
  // sorts first in a dictionary. Its space is written as %20 because a space separates the fields,
  // and 26.0f is written as its bits, 0x41d00000.
  EXPECT_EQ(ReadFile(nested),
            "quarry-save 2\n"
            "float MoneyFile 0x41d00000\n"
            "int Trees 12\n"
            "int a%20b -3\n"
            "end c3f2a58f\n");
  // Both folders were missing and were made by Open. They must be open to their owner alone, mode
  // 0700, whatever the umask of the run would have given.
  for (const fs::path& folder : {root_ / "data", root_ / "data" / "quarry"})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  EXPECT_FALSE(fs::exists(nested.string() + ".tmp"));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilePrefStoreTest, OpenReportsWhatStopsIt) {
  WriteFile(root_ / "file", "x");
  // An empty path and one that ends in a slash have no file name. In the third, a regular file
  // stands where a folder is needed. Each must give a null store and a reason in error.
  const std::pair<std::string, std::string> cases[] = {
      {"", "does not name a file"},
      {(root_ / "folder" / "").string(), "does not name a file"},
      {(root_ / "file" / "quarry" / "save.txt").string(), "cannot create the folder " + (root_ / "file").string()},
  };
  for (const auto& [path, message] : cases) {
    RecordingLog log;
    std::string error;
    EXPECT_EQ(FilePrefStore::Open(path, log, error), nullptr) << path;
    EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
  }
}

TEST_F(FilePrefStoreTest, SecondOpenIsRefusedUntilTheHolderDies) {
  const std::string refusal = "another copy of Quarry is using the save " + save_.string() + "; close it first";
  // The store this opens is dropped before the lambda returns, so a success does not go on holding
  // the lock. The caller gets the outcome and, on a refusal, the message.
  auto openElsewhere = [this](std::string& error) {
    NullLog log;
    return FilePrefStore::Open(save_.string(), log, error) != nullptr;
  };
  {
    RecordingLog log;
    auto holder = Open(log);
    std::string error;
    // The refusal must work inside one process too. A lock owned by the process as a whole, as
    // fcntl record locks are, would let this second open through.
    EXPECT_FALSE(openElsewhere(error));
    EXPECT_EQ(error, refusal);

    // The forked child inherits the parent's open descriptors, and must still be refused when it
    // opens the save afresh. Its copy of holder is not destroyed, since the child leaves through
    // _exit.
    const pid_t child = Spawn([&] {
      std::string childError;
      return !openElsewhere(childError) && childError == refusal ? 0 : 1;
    });
    EXPECT_EQ(ExitCodeOf(child), 0) << "a child process was not refused";
  }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = Spawn([&] {
    NullLog log;
    std::string error;
    auto store = FilePrefStore::Open(save_.string(), log, error);
    if (!store) return 1;
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) return 1;
    for (;;) pause();
  });
  // The parent gives up its own write end, so if the child exits without writing, the read below
  // returns 0 instead of waiting for ever.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open the store";
  close(ready[0]);
  std::string error;
  EXPECT_FALSE(openElsewhere(error));
  EXPECT_EQ(error, refusal);
  // SIGKILL cannot be caught, so no destructor runs in the holder and the lock has to go with the
  // process. The wait on the next line must come before the last open, or the child might still be
  // alive and holding it.
  kill(holder, SIGKILL);
  EXPECT_EQ(ExitCodeOf(holder), 128 + SIGKILL);
  EXPECT_TRUE(openElsewhere(error)) << error;
}

// A child commits states 1, 2, 3, ... as fast as it can and is killed at a
// random moment. Each state sets every key from its number, so a save that
// mixes two states, or lacks keys, shows a commit that was not atomic.
TEST_F(FilePrefStoreTest, KilledWhileCommittingLeavesACompleteSave) {
  constexpr int kInts = 29, kFloats = 17;
  auto key = [](int i) { return std::string("K").append(std::to_string(i)); };
  auto writeState = [&](PrefStore& store, int32_t state) {
    // The factor 64 leaves room for the 29 offsets, so K0 divided by 64 gives the state back.
    // State 5 writes K0 = 320 up to K28 = 348, and 320 / 64 is 5.
    for (int i = 0; i < kInts; ++i) store.SetInt(key(i), state * 64 + i);
    for (int i = 0; i < kFloats; ++i)
      store.SetFloat(key(kInts + i), static_cast<float>(state) + 0.25f * static_cast<float>(i));
  };
  // Builds the expected entries by running the same writes against a store in memory. Comparing
  // whole lists catches a missing or extra key as well as a value from another state.
  auto matchesState = [&](const PrefStore& store, int32_t state) {
    MemoryPrefStore memory;
    writeState(memory, state);
    return EntriesOf(store) == EntriesOf(memory);
  };
  {
    // Commits state 0 first, so that the first child already has a complete save to replace and
    // lastState starts from a state that is on disk.
    NullLog log;
    writeState(*Open(log), 0);
  }

  // The fixed seed repeats the same series of delays in each run. Where in a commit the kill lands
  // still depends on the machine, which is why there are many rounds.
  std::mt19937 random(20240611);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int32_t lastState = 0;
  int rounds = 0;
  for (; rounds < 60 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = Spawn([&] {
      NullLog log;
      std::string error;
      auto store = FilePrefStore::Open(save_.string(), log, error);
      if (!store) return 2;
      // Goes on from the state the last round left on disk, so the numbers rise over the rounds.
      // If K0 were missing, the default 0 would start again at state 1.
      for (int32_t state = store->GetInt("K0", 0) / 64 + 1;; ++state) {
        writeState(*store, state);
        if (!store->Flush()) return 3;
        // The byte is sent once, after the first successful Flush. From then on the parent knows
        // that at least one new state was committed, and the kill falls into one of the later
        // commits or between them.
        if (ready[1] >= 0) {
          char byte = 1;
          if (write(ready[1], &byte, 1) != 1) return 4;
          close(ready[1]);
          ready[1] = -1;
        }
      }
    });
    // Without this close, a child that stopped early would leave the parent's read waiting on its
    // own write end.
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
    kill(child, SIGKILL);
    const int code = ExitCodeOf(child);
    ASSERT_TRUE(started) << "the child stopped before its first commit, exit code " << code;

    RecordingLog log;
    auto store = Open(log);
    ASSERT_TRUE(log.Entries().empty()) << "round " << rounds << ": " << log.Entries()[0].text;
    // A missing K0 gives -1 / 64, which is 0 in integer division. State 0 then fails the
    // comparison below, because every state sets K0.
    const int32_t state = store->GetInt("K0", -1) / 64;
    ASSERT_TRUE(matchesState(*store, state)) << "round " << rounds << " left a mixed or partial save";
    // The child began at lastState + 1 and reported a commit before it was killed, so the save
    // must hold at least that state. An equal or lower one means a commit that was reported done
    // did not last.
    ASSERT_GT(state, lastState) << "round " << rounds << " lost a commit";
    lastState = state;
  }
  // The loop ends after 60 rounds or 40 seconds. On a slow machine the time can end it first, and
  // fewer than 50 rounds count as too little evidence.
  EXPECT_GE(rounds, 50);
  EXPECT_TRUE(BadCopies().empty());
}

TEST_F(FilePrefStoreTest, ASaveCutAtAnyByteIsKeptAsideAndItsWholeLinesUsed) {
  const Entries original = {
      {"Alpha", Int(7)}, {"Beta", Bits(0x3fc00000)}, {"Gam ma", Int(-12)}, {"Omega", Bits(0x80000000)}};
  {
    NullLog log;
    Store(*Open(log), original);
  }
  // This save was committed once, over nothing, so there is no backup to load. What comes back
  // from each cut is therefore read out of the damaged file itself.
  const std::string whole = ReadFile(save_);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    const std::string part = whole.substr(0, cut);
    const long wholeLines = std::count(part.begin(), part.end(), '\n');
    // The header takes one of the whole lines, and the end line holds no entry, hence the clamp. A
    // cut at byte 0 gives 0 - 1, clamped to 0. A cut just before the last newline leaves 5 whole
    // lines and so all 4 entries.
    const auto used = static_cast<size_t>(std::clamp(wholeLines - 1, 0L, static_cast<long>(original.size())));
    EXPECT_EQ(LoadDamaged(part), Entries(original.begin(), original.begin() + static_cast<long>(used)));
  }
}

TEST_F(FilePrefStoreTest, DamagedLinesAreSkippedAndTheRestUsed) {
  const std::string head = "quarry-save 1\n";
  // Each case pairs a damaged text with the entries that survive. For a repeated key the first
  // value stays. Ints must fit 32 bits without a plus sign, and floats need a small 0x and exactly
  // eight hex digits. Broken % escapes and raw control characters drop the line. Lines after an
  // end line still count, while a last line without its newline does not.
  const struct {
    std::string content;
    Entries used;
  } cases[] = {
      {"quarry-save 2\nint A 1\nend\n", {{"A", Int(1)}}},
      {head + "int A 1\ndouble B 0x00000000\nint C 3\nend\n", {{"A", Int(1)}, {"C", Int(3)}}},
      {head + "int A 2147483648\nint B -2147483648\nint C 1x\nint D +1\nint E \nend\n", {{"B", Int(INT32_MIN)}}},
      {head + "float A 0x4000000\nfloat B 0x400000000\nfloat C 0x4000000g\nfloat D 40000000xx\nfloat E 0X40000000\n"
              "float F 0x40000000\nend\n",
       {{"F", Bits(0x40000000)}}},
      {head + "int A 1\nint A 2\nend\n", {{"A", Int(1)}}},
      {head + "int %4 1\nint a%2 1\nint %zz 1\nint b%20c 5\nint \x01 1\nend\n", {{"b c", Int(5)}}},
      {head + "int A\nint B 1 2\nint  C 1\n\nint D 4\nend\n", {{"D", Int(4)}}},
      {"quarry-save 2\r\nint A 1\r\nend 00000000\r\n", {{"A", Int(1)}}},
      {head + "int A 1\n", {{"A", Int(1)}}},
      {head + "int A 1\nend\nint B 2\nend\n", {{"A", Int(1)}, {"B", Int(2)}}},
      {head + "int A 1\nint B 2", {{"A", Int(1)}}},
      {std::string("quarry-save 1\n\0\0\n", 17) + "int A 1\nend\n", {{"A", Int(1)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    EXPECT_EQ(LoadDamaged(c.content), c.used);
    // Once the game writes, the next start finds a whole file holding what
    // was kept and the write.
    {
      // Nothing flushes here: the write makes the store dirty, and closing it commits. This
      // replaces the damaged save, whose text LoadDamaged has already seen kept aside.
      RecordingLog log;
      auto store = Open(log);
      store->SetInt("Written", 1);
    }
    RecordingLog log;
    auto store = Open(log);
    EXPECT_TRUE(log.Entries().empty());
    Entries expected = c.used;
    expected.emplace_back("Written", Int(1));
    // The new key is not always last. "b c" sorts after "Written", since small letters follow
    // capitals in byte order.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(EntriesOf(*store), expected);
    EXPECT_EQ(store->Origin(), PrefOrigin::Intact);
    // The store must let go of the save and its lock before the file is removed and the next case
    // opens the same path.
    store.reset();
    fs::remove(save_);
  }
}

TEST_F(FilePrefStoreTest, RandomBytesAreKeptAsideByteForByte) {
  std::mt19937 random(7);
  for (const size_t size : {1u, 13u, 4096u, 100000u}) {
    SCOPED_TRACE(size);
    std::string garbage(size, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // What random bytes happen to yield as entries does not matter, so the result is dropped. The
    // checks on the copy and the single warning are made inside LoadDamaged.
    LoadDamaged(garbage);
  }
  EXPECT_EQ(BadCopies().size(), 4u);
}

// Root ignores file permissions but not the file size limit, so a copy that
// cannot be written is one larger than the limit (in a child, which is the
// limit's only victim).
TEST_F(FilePrefStoreTest, ADamagedSaveThatCannotBeKeptAsideIsNeverReplaced) {
  // This text is 227 bytes long, well over the limit of 64 bytes set in the child, so no complete
  // copy can be written there.
  const std::string damaged = "quarry-save 2\nint A 1\n" + std::string(200, 'x') + "\nend\n";
  WriteFile(save_, damaged);
  const pid_t child = Spawn([&] {
    // A write beyond the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, and the store gets to handle it.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    RecordingLog log;
    {
      std::string error;
      auto store = FilePrefStore::Open(save_.string(), log, error);
      if (!store) return 11;
      // Each check in the child has an exit code of its own, so a failure in the parent names the
      // step. Here the one entry must be an error, where a save that could be kept aside gives a
      // warning.
      if (log.Entries().size() != 1 || log.Entries()[0].level != LogLevel::Error) return 12;
      if (log.Entries()[0].text.find(save_.string()) == std::string::npos) return 13;
      // The entries that could be read are still there for the game, but commits are blocked: the
      // file on disk is the sole copy of the damaged text, and replacing it would lose it.
      if (!store->CommitsBlocked() || store->GetInt("A", 0) != 1) return 14;
      store->SetInt("A", 2);
      store->Update(10.0);
      if (store->Flush() || store->Commits() != 0) return 15;
    }
    // Read after the store has closed, so a commit tried by the destructor with A still unsaved
    // would show here as a second log entry.
    return log.Entries().size() == 1 ? 0 : 16;
  });
  EXPECT_EQ(ExitCodeOf(child), 0);
  EXPECT_EQ(ReadFile(save_), damaged);
  EXPECT_TRUE(BadCopies().empty());
  EXPECT_FALSE(fs::exists(save_.string() + ".tmp"));
}

// Both faults also stop root, who ignores file permissions.
TEST_F(FilePrefStoreTest, AFailedCommitKeepsTheOldSaveLogsOnceAndRetries) {
  // cause brings the fault about by renaming things away, and cure puts them back, so the old save
  // can be read at away, a path below root_, while the fault lasts.
  struct Fault {
    const char* name;
    std::function<void(const fs::path&folder, const fs::path&save)> cause, cure;
    const char* away;  // where the old save sits while the fault lasts
  };
  const Fault faults[] = {
      {"folder replaced by a file",
       [](const fs::path& folder, const fs::path&) {
         fs::rename(folder, folder.string() + ".away");
         WriteFile(folder, "not a folder");
       },
       [](const fs::path& folder, const fs::path&) {
         fs::remove(folder);
         fs::rename(folder.string() + ".away", folder);
       },
       "game.away/save.txt"},
      {"save replaced by a folder, so the rename fails",
       [](const fs::path&, const fs::path& save) {
         fs::rename(save, save.string() + ".away");
         fs::create_directories(save / "inside");
       },
       [](const fs::path&, const fs::path& save) {
         fs::remove_all(save);
         fs::rename(save.string() + ".away", save);
       },
       "game/save.txt.away"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const fs::path folder = root_ / "game";
    const fs::path save = folder / "save.txt";
    RecordingLog log;
    auto store = Open(log, save);
    ASSERT_NE(store, nullptr);
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Flush());
    const std::string old = ReadFile(save);

    fault.cause(folder, save);
    store->SetInt("A", 2);
    constexpr double kI = FilePrefStore::kCommitInterval;
    // Three tries fail here: this Update, the Flush, and the Update one and a half intervals
    // later. Together they may log one line, and the store must stay dirty so that the value is
    // not forgotten.
    store->Update(10.0);
    EXPECT_FALSE(store->Flush());
    store->Update(10.0 + 1.5 * kI);
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(store->Commits(), 1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(ReadFile(root_ / fault.away), old);
    EXPECT_FALSE(fs::exists(root_ / "game.away" / "save.txt.tmp"));
    EXPECT_FALSE(fs::exists(save.string() + ".tmp"));

    fault.cure(folder, save);
    // A failed try starts the interval as a successful one does. The last was at 10 + 1.5
    // intervals, so at 10 + 2.0 it is too early even though the fault is gone, and at 10 + 2.5 the
    // commit goes through.
    store->Update(10.0 + 2.0 * kI);
    EXPECT_EQ(store->Commits(), 1) << "retried sooner than the interval";
    store->Update(10.0 + 2.5 * kI);
    EXPECT_EQ(store->Commits(), 2);
    EXPECT_FALSE(store->Dirty());
    EXPECT_NE(ReadFile(save).find("int A 2\n"), std::string::npos);

    // After a success, the next failure is worth a line again.
    fault.cause(folder, save);
    store->SetInt("A", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Entries().size(), 2u);
    fault.cure(folder, save);
    // The fault is cured but A = 3 has not been saved yet. Closing the store makes the last try,
    // and the reopened store shows that it worked.
    store.reset();
    auto reopened = Open(log, save);
    EXPECT_EQ(reopened->GetInt("A", 0), 3);
    reopened.reset();
    fs::remove_all(folder);
  }
}

// A child loads a large damaged save and is killed at a random moment of
// keeping it aside: no round leaves an empty or partial copy, and the next
// start keeps it once.
TEST_F(FilePrefStoreTest, KilledWhileKeepingACopyAsideLeavesNoPartialCopy) {
  // The bulk of about 900 KB makes the copying take long enough for a random kill to land in the
  // middle of it.
  const std::string damaged = "quarry-save 2\nint A 1\n" + std::string(900 * 1024, 'x') + "\n";
  std::mt19937 random(20240612);
  int partial = 0, midCopy = 0;
  for (int round = 0; round < 40; ++round) {
    // Clears what the last round kept. Otherwise the store would find this content already aside
    // and have nothing to copy.
    for (const auto& copy : BadCopies()) fs::remove(copy);
    WriteFile(save_, damaged);
    const pid_t child = Spawn([&] {
      NullLog log;
      std::string error;
      return FilePrefStore::Open(save_.string(), log, error) ? 0 : 1;
    });
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    // The code is ignored, because the child may have finished before the kill. The call still
    // matters: it reaps the child and makes sure it no longer touches the folder.
    ExitCodeOf(child);
    for (const auto& copy : BadCopies()) partial += ReadFile(copy) != damaged;
    // A leftover under this temporary name means the child died while copying. The count is
    // printed and not checked, since it depends on timing.
    midCopy += fs::exists(save_.string() + ".aside-tmp");
  }
  EXPECT_EQ(partial, 0) << "copies aside that are not the damaged save";
  std::printf("killed while copying in %d of 40 rounds\n", midCopy);
  NullLog log;
  Open(log).reset();
  // Holds whether or not the last killed child had finished its copy: a complete one is recognised
  // and not made again, and a leftover temporary file is cleared away.
  EXPECT_EQ(BadCopies().size(), 1u);
  EXPECT_FALSE(fs::exists(save_.string() + ".aside-tmp"));
}

// The lock follows the save itself: a second name for it (a hard link) is
// refused while the game runs, and a lock file deleted under a running game
// lets no second copy overwrite the other's progress.
TEST_F(FilePrefStoreTest, NeitherAHardLinkNorADeletedLockLetsASecondWriterIn) {
  const fs::path other = root_ / "other.txt";
  RecordingLog log;
  {
    auto first = Open(log);
    first->SetInt("A", 1);
    ASSERT_TRUE(first->Flush());
    fs::create_hard_link(save_, other);
    std::string error;
    // other.txt has a different name and so a different lock file beside it. The refusal has to
    // come from a lock on the save itself, which both names share.
    EXPECT_EQ(FilePrefStore::Open(other.string(), log, error), nullptr);
    EXPECT_NE(error.find("another copy of Quarry is using the save " + other.string()), std::string::npos) << error;
    // Removing the name frees it, so a newcomer could create and lock a new file there. The lock
    // held on the save is what still refuses it.
    fs::remove(save_.string() + ".lock");
    EXPECT_EQ(FilePrefStore::Open(save_.string(), log, error), nullptr) << "the save's own lock held";
    first->SetInt("A", 2);
    EXPECT_TRUE(first->Flush()) << "the lock file is made anew";
    EXPECT_TRUE(fs::exists(save_.string() + ".lock"));
  }
  // With no save yet only the lock file stands guard; once deleted, a second
  // copy gets in, and the first saves no more when it finds it.
  for (const auto& item : fs::directory_iterator(root_)) fs::remove(item.path());
  auto first = Open(log);
  fs::remove(save_.string() + ".lock");
  // The folder is empty apart from lock files, so there is no save to hold a lock on. The second
  // store makes a new lock file, and both stores now believe the path is theirs.
  auto second = Open(log);
  ASSERT_NE(second, nullptr);
  second->SetInt("B", 2);
  ASSERT_TRUE(second->Flush());
  NoticeBoard board;
  // The board is attached before the failing commit, so that the notice about it can be counted
  // below.
  first->ReportTo(board);
  first->SetInt("B", 1);
  // By now the second store has committed. The first finds that the lock file is no longer its
  // own, refuses the write and blocks its commits from then on.
  EXPECT_FALSE(first->Flush());
  EXPECT_TRUE(first->CommitsBlocked());
  EXPECT_EQ(ParseSaveText(ReadFile(save_)).entries, (Entries{{"B", Int(2)}}))
      << "the second's progress was overwritten";
  const auto told = board.TakeNew();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].text.find("This copy saves no more"), std::string::npos) << told[0].text;
  // And a save replaced behind the store's back is not written over either.
  second->SetInt("B", 3);
  WriteFile(root_ / "by-hand.txt", FormatSaveText({{"B", Int(9)}}));
  // The rename puts a different, perfectly whole file under the save's name. The store must notice
  // that it is not the file it last wrote; that its text is valid is no reason to overwrite it.
  fs::rename(root_ / "by-hand.txt", save_);
  EXPECT_FALSE(second->Flush());
  EXPECT_EQ(ParseSaveText(ReadFile(save_)).entries, (Entries{{"B", Int(9)}}));
}

// A save far larger than any real one is not read whole, nor copied: it is
// moved aside and the backup loaded, at once and in little memory.
TEST_F(FilePrefStoreTest, ASaveLargerThanAnySaveIsMovedAsideUnread) {
  {
    NullLog log;
    // Two commits leave A = 2 in the save and A = 1 in the first backup, so the value loaded later
    // tells which file it came from.
    auto store = Open(log);
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("A", 2);
    ASSERT_TRUE(store->Flush());
  }
  // Growing the file adds a hole of zeros: 1 << 30 gives the 1073741824 bytes named in the
  // warning, with hardly any disk space used.
  fs::resize_file(save_, std::uintmax_t{1} << 30);  // sparse
  struct stat big {};
  ASSERT_EQ(stat(save_.c_str(), &big), 0);
  RecordingLog log;
  const auto start = std::chrono::steady_clock::now();
  auto store = Open(log);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(EntriesOf(*store), (Entries{{"A", Int(1)}}));
  EXPECT_EQ(store->Origin(), PrefOrigin::Damaged);
  const auto copies = BadCopies();
  ASSERT_EQ(copies.size(), 1u);
  struct stat moved {};
  ASSERT_EQ(stat(copies.begin()->c_str(), &moved), 0);
  // A rename keeps the inode and a copy gets a new one, so equal numbers prove that the gigabyte
  // was moved and not written again.
  EXPECT_EQ(moved.st_ino, big.st_ino) << "copied, not moved";
  EXPECT_FALSE(fs::exists(save_));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("1073741824 bytes, far more than any save); moved it aside as"),
            std::string::npos)
      << log.Entries()[0].text;
}

// Every file beside the save adds to its name; a name that leaves no room
// for the longest is refused before anything is written.
TEST_F(FilePrefStoreTest, ANameTooLongForItsBackupsIsRefused) {
  // 255 bytes is the usual limit for one file name on Linux. What remains after the longest suffix
  // is the longest save name for which every companion file can still be created.
  const size_t longest = 255 - FilePrefStore::kLongestSuffix;
  NullLog log;
  std::string error;
  EXPECT_EQ(FilePrefStore::Open((root_ / std::string(longest + 1, 's')).string(), log, error), nullptr);
  EXPECT_NE(error.find("give a name of at most " + std::to_string(longest) + " bytes"), std::string::npos) << error;
  // Not even a lock file may be left, so the length has to be checked before the lock is taken.
  EXPECT_TRUE(fs::is_empty(root_));
  const fs::path save = root_ / std::string(longest, 's');
  auto store = Open(log, save);
  ASSERT_NE(store, nullptr);
  // Three commits at the longest permitted name create the save and the backups .1 and .2, which
  // proves that those names fit.
  for (int i = 0; i < 3; ++i) {
    store->SetInt("A", i);
    ASSERT_TRUE(store->Flush());
  }
  // The store is still open but has nothing unsaved, so closing it on the next line leaves the
  // damaged text in place. The next open then has to make a copy aside under its longer name.
  WriteFile(save, "damaged");
  store.reset();
  RecordingLog damaged;
  Open(damaged, save).reset();
  ASSERT_EQ(damaged.Entries().size(), 1u);
  EXPECT_NE(damaged.Entries()[0].text.find("kept a copy as"), std::string::npos) << damaged.Entries()[0].text;
  EXPECT_TRUE(fs::exists(save.string() + ".2"));
}

TEST_F(FilePrefStoreTest, CommitsOnlyChangesAndAtMostOnceAnInterval) {
  RecordingLog log;
  {
    auto store = Open(log);
    store->Update(0.0);
    EXPECT_FALSE(fs::exists(save_)) << "committed with nothing to save";
    store->SetInt("A", 1);
    // A NaN is unequal to itself, so a store that compared floats by value would see a change each
    // time the same NaN was written. The second write below must leave the store clean, which
    // takes a comparison of bits.
    store->SetFloat("B", BitsFloat(0x7fc00001u));
    store->Update(0.0);
    EXPECT_EQ(store->Commits(), 1);
    store->SetInt("A", 1);
    store->SetFloat("B", BitsFloat(0x7fc00001u));
    EXPECT_FALSE(store->Dirty()) << "writing the same values marked the store changed";
    constexpr double kI = FilePrefStore::kCommitInterval;
    store->Update(kI);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->Commits(), 1);

    store->SetInt("A", 2);
    // With the last commit at 0, this is more than one interval later and saves at once. It also
    // moves the start of the next interval to kI + 1.
    store->Update(kI + 1.0);
    EXPECT_EQ(store->Commits(), 2);
    store->SetInt("A", 3);
    // Half an interval after the last commit the change has to wait. At 2 * kI + 1 a full interval
    // has passed since kI + 1, and the third commit is made.
    store->Update(kI + 1.0 + 0.5 * kI);
    EXPECT_EQ(store->Commits(), 2) << "committed twice within the interval";
    store->Update(2.0 * kI + 1.0);
    EXPECT_EQ(store->Commits(), 3);
  }
  struct stat before {};
  ASSERT_EQ(stat(save_.c_str(), &before), 0);
  {
    auto store = Open(log);
    EXPECT_EQ(store->GetInt("A", 0), 3);
    EXPECT_FALSE(store->Dirty());
  }
  struct stat after {};
  ASSERT_EQ(stat(save_.c_str(), &after), 0);
  // A commit puts a new file in the save's place, which changes the inode. The same number after a
  // load and close means that nothing was written.
  EXPECT_EQ(after.st_ino, before.st_ino) << "a load with no change rewrote the save";
  EXPECT_TRUE(log.Entries().empty());
}

// A save as the game leaves it: its 29 integers and 17 floats. `state`
// changes every value, so two states differ in every line.
Entries GameSave(int32_t state) {
  static const char* const ints[] = {"ADPoints",      "Bricks",        "BossHP14",     "BossHP25",     "BossHP4",
                                     "BossHP9",       "DMG20",         "DMG3",         "DMG5",         "DMG7",
                                     "IdleDMG10",     "IdleDMG20",     "IdleDMG30",    "IdleDMG40",    "LevelLvl",
                                     "MinMonsters5",  "MinMonsters7",  "MinMonsters8", "MinMonsters9", "RebuildPlus10",
                                     "RebuildPlus20", "RebuildPlus30", "RebuildPlus5", "RebuildReady", "RebuildsTotal",
                                     "Sellected",     "Steels",        "Trees",        "Wiped"};
  static const char* const floats[] = {"AutoClickerCost", "BricksCount", "CostLvL",      "DMGBonuss", "DMGtimer",
                                       "MoneyFile",       "MoneyMulti",  "MoneyPrec",    "Music",     "PerS",
                                       "PickaxeLvL",      "RMulti",      "ResourcePrec", "Sound",     "SpendTime",
                                       "SteelCount",      "WoodCount"};
  Entries out;
  int i = 0;
  // The counter runs on from the ints into the floats. State 2 gives 2001 to 2029 for the ints,
  // then 3 + 30 = 33 up to 3 + 46 = 49 for the floats, so each key has a value of its own.
  for (const char* key : ints) out.emplace_back(key, Int(state * 1000 + ++i));
  for (const char* key : floats) out.emplace_back(key, PrefValue::OfFloat(static_cast<float>(state) * 1.5f + ++i));
  // Sorted by key so that the list can be compared directly with what EntriesOf returns or what
  // ParseSaveText reads from a committed save.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// The generations as they stand: each file's text and inode.
std::vector<std::pair<std::string, ino_t>> Generations(const fs::path& save) {
  std::vector<std::pair<std::string, ino_t>> out;
  for (const std::string& path : {save.string(), save.string() + ".1", save.string() + ".2"}) {
    struct stat st {};
    out.emplace_back(fs::exists(path) ? ReadFile(path) : "-", stat(path.c_str(), &st) == 0 ? st.st_ino : 0);
  }
  return out;
}

// Returns false when chattr is missing, lacks the privilege or meets a file system without the
// flag, with its message hidden, so that the caller can skip the case. The flag stops root too,
// which permissions do not.
bool Immutable(const fs::path& path, bool on) {
  return std::system(("chattr " + std::string(on ? "+i '" : "-i '") + path.string() + "' 2>/dev/null").c_str()) == 0;
}

// Each fault as a player meets it: the commit fails, the notice says what
// happened and what to do, every generation stays as it was (no retry pushes
// one out), and once the fault is gone the game saves and says so. Each runs
// in a child, as a full disk is a limit of the process and a read-only
// folder needs a user whom permissions stop.
TEST_F(FilePrefStoreTest, EachDiskFaultIsToldOnScreenAndLosesNothing) {
  const struct {
    const char* name;
    const char* notice;  // what the warning says
    bool cured;          // the fault ends within the run
  } faults[] = {
      {"a full disk", "there is no room for it on the disk. Free some space on the disk.", true},
      {"an immutable save", "its folder or file cannot be written to. Make the save's folder and file writable again.",
       true},
      {"a read-only folder", "cannot be written to, so nothing will be saved in this run. Make the folder writable",
       false},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    for (const auto& item : fs::directory_iterator(root_)) fs::remove(item.path());
    {
      NullLog log;
      auto store = Open(log);
      // Leaves state 3 in the save, 2 in .1 and 1 in .2. Since each generation is different, one
      // that is lost or shifted by a failed commit shows up below.
      for (int32_t state = 1; state <= 3; ++state) {
        Store(*store, GameSave(state));
        ASSERT_TRUE(store->Flush());
      }
    }
    const auto before = Generations(save_);
    const std::string name = fault.name;
    if (name == "an immutable save" && !Immutable(save_, true)) {
      std::printf("skipped: chattr +i is not available here\n");
      continue;
    }
    if (name == "a read-only folder" && getuid() == 0) {
      // Root ignores permissions: the child plays as nobody.
      ASSERT_EQ(chown(root_.c_str(), 65534, 65534), 0);
      // The files must belong to the user the child becomes, otherwise it could neither change the
      // folder's mode nor use the existing files as their owner.
      for (const auto& item : fs::directory_iterator(root_)) ASSERT_EQ(chown(item.path().c_str(), 65534, 65534), 0);
    }
    const pid_t child = Spawn([&] {
      if (name == "a full disk") {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit alone. A process may raise its soft limit again up to the hard
        // one, which is how the fault is cured later in the same child.
        limit.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
      }
      if (name == "a read-only folder") {
        // The group has to be changed first, because after setuid the process no longer has the
        // right to do it.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 11;
        if (chmod(root_.c_str(), 0500) != 0) return 12;
      }
      RecordingLog log;
      NoticeBoard board;
      std::string error;
      auto store = FilePrefStore::Open(save_.string(), log, error);
      if (!store) return 13;
      store->ReportTo(board);
      if (EntriesOf(*store) != GameSave(3)) return 14;  // the game plays on from the save
      // Each round sets different values, states 4, 5 and 6, so each Flush has something to write
      // and must fail. The three failures together may post just one notice.
      for (int retry = 0; retry < 3; ++retry) {
        Store(*store, GameSave(4 + retry));
        if (store->Flush()) return 15;
      }
      const auto told = board.TakeNew();
      if (told.size() != 1 || told[0].kind != NoticeKind::Warning ||
          told[0].text.find(fault.notice) == std::string::npos)
        return 16;
      // A read-only folder lasts for the whole run, so that child ends here, after checking that
      // the store still reports a problem.
      if (!fault.cured) return store->Problem().empty() ? 17 : 0;
      if (name == "a full disk") {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_FSIZE, &limit);
      } else if (!Immutable(save_, false)) {
        return 18;
      }
      // The values of state 6 are still waiting in the store, so the first Flush after the cure
      // writes them, and one notice says that saving works again.
      if (!store->Flush()) return 19;
      const auto again = board.TakeNew();
      return again.size() == 1 && again[0].text == "The game is saved again." ? 0 : 20;
    });
    EXPECT_EQ(ExitCodeOf(child), 0);
    // Undoes in the parent what the child left behind, also when the child stopped early.
    // Otherwise the next case and the removal of the temporary folder could fail.
    chmod(root_.c_str(), 0700);
    Immutable(save_, false);
    if (!fault.cured) {
      EXPECT_EQ(Generations(save_), before) << "a failed commit changed a generation";
    } else {
      const auto after = Generations(save_);
      // The one successful commit shifts the generations by a single step: the save holds state 6,
      // .1 holds 3 and .2 holds 2. Had each failed try shifted them as well, the older states
      // would be gone.
      EXPECT_EQ(after[1].first, before[0].first) << "the save before the faults is the first backup";
      EXPECT_EQ(after[2].first, before[1].first) << "a failed retry pushed a backup out";
      // Three different inodes show that each generation is a file of its own, so changing one
      // cannot change another.
      EXPECT_TRUE(after[0].second != after[1].second && after[1].second != after[2].second);
    }
  }
}

TEST_F(FilePrefStoreTest, Version1SavesStillLoadAndTheNextCommitWritesVersion2) {
  // Version 1 ends in a bare end line, where version 2 has eight hex digits after the word. The
  // capital D in the float shows that hex digits are read in either case.
  const std::string v1 = "quarry-save 1\nfloat MoneyFile 0x41D00000\nint Trees 12\nend\n";
  WriteFile(save_, v1);
  RecordingLog log;
  {
    auto store = Open(log);
    EXPECT_EQ(store->Origin(), PrefOrigin::Intact);
    EXPECT_EQ(EntriesOf(*store), (Entries{{"MoneyFile", Bits(0x41d00000)}, {"Trees", Int(12)}}));
    store->SetInt("Trees", 13);
  }
  EXPECT_TRUE(log.Entries().empty());
  const ParsedSave now = ParseSaveText(ReadFile(save_));
  EXPECT_TRUE(now.problem.empty()) << now.problem;
  EXPECT_TRUE(ReadFile(save_).starts_with("quarry-save 2\n"));
  // Byte for byte the old text, capital hex digit included, so the replaced save is kept as it was
  // and not formatted anew.
  EXPECT_EQ(ReadFile(save_.string() + ".1"), v1) << "the version 1 save is the first backup";
}

TEST_F(FilePrefStoreTest, OriginSaysWhetherASaveExistedAndWasWhole) {
  const std::string whole = FormatSaveText({{"A", Int(1)}});
  // An empty file counts as damaged, not as a fresh start, and so does a missing save beside a
  // backup: in both cases a game existed. Dropping just the last byte, the final newline, is
  // damage too.
  const struct {
    const char* name;
    std::string save, backup;  // "-" for no file
    PrefOrigin origin;
  } cases[] = {
      {"no save, no backup", "-", "-", PrefOrigin::Fresh},
      {"a whole save", whole, "-", PrefOrigin::Intact},
      {"an empty save", "", "-", PrefOrigin::Damaged},
      {"a damaged save", whole.substr(0, whole.size() - 1), "-", PrefOrigin::Damaged},
      {"a damaged save with a backup", "x\n", whole, PrefOrigin::Damaged},
      {"no save but a backup", "-", whole, PrefOrigin::Damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(save_);
    fs::remove(save_.string() + ".1");
    for (const auto& copy : BadCopies()) fs::remove(copy);
    if (c.save != "-") WriteFile(save_, c.save);
    if (c.backup != "-") WriteFile(save_.string() + ".1", c.backup);
    NullLog log;
    EXPECT_EQ(Open(log)->Origin(), c.origin);
  }
}

// The store's promise: whatever one cut or one flipped bit does to a save, the
// game comes back as the backup holds it, with one warning that names the
// damaged save, where it was kept (byte for byte) and the backup used. Each
// damaged save costs a synced copy, so the cases are dealt out over a few
// tests that can run side by side.
constexpr int kDamageSlices = 8;
// The parameter is the number of the slice, from 0 to 7. Each instance has its own folder through
// the fixture, so the slices can run at the same time.
class EveryDamageTest : public FilePrefStoreTest, public testing::WithParamInterface<int> {};

TEST_P(EveryDamageTest, EveryCutAndEveryFlippedBitOfASaveLoadsTheBackup) {
  {
    NullLog log;
    auto store = Open(log);
    // State 1 becomes the backup and state 2 the save, so loading state 1 proves that nothing was
    // taken from the damaged file.
    Store(*store, GameSave(1));
    ASSERT_TRUE(store->Flush());
    Store(*store, GameSave(2));
    ASSERT_TRUE(store->Flush());
  }
  const std::string whole = ReadFile(save_);
  const std::string backup = save_.string() + ".1";
  ASSERT_EQ(ParseSaveText(ReadFile(backup)).entries, GameSave(1));
  // The cuts come first and then eight flips for each byte, so a save of n bytes gives 9n cases.
  // An index below n is a cut, and otherwise index - n is the number of the flipped bit, which the
  // failure message relies on.
  std::vector<std::string> damaged;
  for (size_t cut = 0; cut < whole.size(); ++cut) damaged.push_back(whole.substr(0, cut));
  for (size_t bit = 0; bit < whole.size() * 8; ++bit) {
    std::string flipped = whole;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    damaged.push_back(flipped);
  }
  int failures = 0;
  // Slice k takes the cases k, k + 8, k + 16 and so on, so the eight slices together cover each
  // case once. A slice gives up after five failures to keep its output short.
  for (size_t i = static_cast<size_t>(GetParam()); i < damaged.size() && failures < 5; i += kDamageSlices) {
    const std::string& content = damaged[i];
    WriteFile(save_, content);
    RecordingLog log;
    Entries loaded;
    PrefOrigin origin;
    {
      auto store = Open(log);
      loaded = EntriesOf(*store);
      origin = store->Origin();
    }
    const auto copies = BadCopies();
    const std::string warning = log.Entries().size() == 1 ? log.Entries()[0].text : "";
    // The last condition is that loading by itself leaves the damaged save in place, since the
    // store here is closed without a write.
    const bool ok = loaded == GameSave(1) && origin == PrefOrigin::Damaged && copies.size() == 1 &&
                    ReadFile(*copies.begin()) == content && log.Entries().size() == 1 &&
                    log.Entries()[0].level == LogLevel::Warning && warning.find(save_.string()) != std::string::npos &&
                    warning.find(copies.begin()->string()) != std::string::npos &&
                    warning.find("backup " + backup) != std::string::npos && ReadFile(save_) == content;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << (i < whole.size() ? "cut at byte " + std::to_string(i)
                                         : "bit " + std::to_string(i - whole.size()) + " flipped")
                    << ": " << (log.Entries().empty() ? "no warning" : warning);
    }
    // Removed so that the next case again has exactly one copy to find.
    for (const auto& copy : copies) fs::remove(copy);
  }
  EXPECT_EQ(ReadFile(backup), FormatSaveText(GameSave(1))) << "loading never touches a backup";
}
INSTANTIATE_TEST_SUITE_P(Slices, EveryDamageTest, testing::Range(0, kDamageSlices));

// Every way the save and its four backups can stand, each file missing,
// whole, cut, with a flipped bit, empty or a link to a whole save elsewhere
// (6^5 mixes): the game starts fresh only when no file existed, loads the
// save or the newest whole backup when there is one, else the damaged file
// that yields the most (the newest of equals), and once it has saved again
// every text any file held is still in the folder, the damaged ones as
// copies kept aside. The mixes are dealt out over slices that run side by
// side.
enum class FileState : uint8_t { Missing, Whole, Cut, Flipped, Empty, Linked };
constexpr int kFileStates = 6;
constexpr int kMixSlices = 8;
// Six states for each of five files make 7776 mixes, 972 in each of the eight slices.
constexpr int kMixes = kFileStates * kFileStates * kFileStates * kFileStates * kFileStates;
class EveryMixTest : public FilePrefStoreTest, public testing::WithParamInterface<int> {};

TEST_P(EveryMixTest, EveryMixOfSaveAndBackupsLoadsTheMostAndLosesNothing) {
  // Thousands of synced files: on a memory file system where there is one.
  const testing_support::TempFolder memory("quarry-mix", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
  const fs::path root = memory.Path();
  const fs::path save = root / "save.txt";
  std::vector<std::string> paths = {save.string()};
  // The index into paths is the generation: 0 for the save, then the backups in the order
  // BackupPaths gives them, newest first. The expectations below depend on that order.
  for (const std::string& b : FilePrefStore::BackupPaths(save.string())) paths.push_back(b);
  // Generation g is GameSave(10 + g): newer files hold other values.
  auto textOf = [&](size_t g, FileState state) -> std::string {
    const std::string whole = FormatSaveText(GameSave(static_cast<int32_t>(10 + g)));
    switch (state) {
      case FileState::Cut:  // cut after a number of lines that differs by file
        // The cut falls just after a newline, and later generations are cut further on, so they
        // may yield more entries than newer ones. That gives the rule about the most entries
        // something to decide.
        return whole.substr(0, whole.find('\n', whole.size() / 3 + 40 * g) + 1);
      case FileState::Flipped: {
        std::string flipped = whole;
        flipped[whole.size() / 2 + 7 * g] ^= 0x10;
        return flipped;
      }
      case FileState::Empty:
        return "";
      default:
        return whole;
    }
  };
  int failures = 0;
  for (int mix = GetParam(); mix < kMixes && failures < 5; mix += kMixSlices) {
    std::vector<FileState> states;
    // Reads the mix as a number in base 6 with the save as the lowest digit. Mix 8 is 2 + 1 * 6:
    // the save is cut, the first backup is whole and the other three files are missing.
    for (int m = mix, i = 0; i < 5; ++i, m /= kFileStates) states.push_back(static_cast<FileState>(m % kFileStates));
    for (const auto& item : fs::directory_iterator(root)) fs::remove(item.path());
    std::multiset<std::string> held;  // every text some file held
    for (size_t g = 0; g < paths.size(); ++g) {
      if (states[g] == FileState::Missing) continue;
      const std::string text = textOf(g, states[g]);
      held.insert(text);
      if (states[g] != FileState::Linked) {
        WriteFile(paths[g], text);
      } else {
        // The text lies in a file of its own in the same folder, and the generation's name is a
        // relative link to it.
        WriteFile(root / ("elsewhere-" + std::to_string(g)), text);
        fs::create_symlink("elsewhere-" + std::to_string(g), paths[g]);
      }
    }
    // What the rule says is loaded.
    const bool saveWhole = states[0] == FileState::Whole || states[0] == FileState::Linked;
    const bool none = std::all_of(states.begin(), states.end(), [](FileState st) { return st == FileState::Missing; });
    Entries expected;
    int expectedFrom = -1;
    // The first whole file in order wins, which means the save if it is whole and otherwise the
    // newest whole backup. For mix 8 that is the first backup, with the entries of GameSave(11).
    for (size_t g = 0; g < paths.size() && expectedFrom < 0; ++g)
      if ((g == 0 && saveWhole) || (g > 0 && (states[g] == FileState::Whole || states[g] == FileState::Linked)))
        expectedFrom = static_cast<int>(g);
    if (expectedFrom < 0) {
      size_t most = 0;
      for (size_t g = 0; g < paths.size(); ++g) {
        if (states[g] == FileState::Missing) continue;
        const size_t n = ParseSaveText(textOf(g, states[g])).entries.size();
        // The strict comparison keeps the newer file when two yield equally many entries. The test
        // for a negative value lets the first existing file win even if it yields none, as an
        // empty one does.
        if (expectedFrom < 0 || n > most) {
          expectedFrom = static_cast<int>(g);
          most = n;
        }
      }
    }
    if (expectedFrom >= 0) {
      expected =
          ParseSaveText(textOf(static_cast<size_t>(expectedFrom), states[static_cast<size_t>(expectedFrom)])).entries;
      std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    RecordingLog log;
    NoticeBoard board;
    Entries loaded;
    PrefOrigin origin{};
    bool blocked = true;
    {
      auto store = Open(log, save);
      if (!store) return;
      // The board is attached after the load, yet a damaged start must still leave one notice on
      // it, counted further down.
      store->ReportTo(board);
      loaded = EntriesOf(*store);
      origin = store->Origin();
      // A value that no generation holds, so the store is dirty in every mix and the Flush below
      // has to write a new save.
      store->SetInt("Trees", 4242);  // the game writes, and the store commits
      blocked = !store->Flush();
    }
    const PrefOrigin expectedOrigin = none ? PrefOrigin::Fresh : saveWhole ? PrefOrigin::Intact : PrefOrigin::Damaged;
    std::multiset<std::string> now;
    // Links are passed over because the files they point to are listed in the same folder and are
    // read there.
    for (const auto& item : fs::directory_iterator(root))
      if (!fs::is_symlink(item.path())) now.insert(ReadFile(item.path()));
    bool kept = true;
    // The check is made when the save itself was not whole. That is when the load has to fall back
    // on other files and the first commit replaces something damaged.
    if (!saveWhole)
      for (const std::string& text : held) kept = kept && now.count(text) > 0;
    const size_t notices = board.TakeNew().size();
    // A damaged start gives one log line and one notice, however many of the five files are
    // damaged. Fresh and intact starts say nothing, even when a backup is bad.
    const bool told = origin == PrefOrigin::Damaged ? log.Entries().size() == 1 && notices == 1
                                                    : log.Entries().empty() && notices == 0;
    if (loaded != expected || origin != expectedOrigin || blocked || !kept || !told) {
      ++failures;
      std::string name;
      // Spells the mix with one letter for each file, the save first: mix 8 reads "CW---".
      for (const FileState st : states) name += "-WCFEL"[static_cast<int>(st)];
      ADD_FAILURE() << "save and backups " << name << ": " << (loaded != expected ? "loaded other entries; " : "")
                    << (origin != expectedOrigin ? "wrong origin; " : "") << (blocked ? "the commit failed; " : "")
                    << (!kept ? "a text was lost; " : "") << (!told ? "not told once; " : "")
                    << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Slices, EveryMixTest, testing::Range(0, kMixSlices));

TEST_F(FilePrefStoreTest, BackupsKeepTheLastTwoSavesAndOneAnHourOld) {
  const auto contents = [this](const char* suffix) { return ParseSaveText(ReadFile(save_.string() + suffix)).entries; };
  NullLog log;
  {
    auto store = Open(log);
    for (int32_t state = 1; state <= 3; ++state) {
      Store(*store, GameSave(state));
      ASSERT_TRUE(store->Flush());
    }
  }
  EXPECT_EQ(contents(""), GameSave(3));
  EXPECT_EQ(contents(".1"), GameSave(2));
  EXPECT_EQ(contents(".2"), GameSave(1));
  // The first commit had nothing to replace. The second replaced state 1 and kept it here too, and
  // the third left it alone because it was not yet an hour old.
  EXPECT_EQ(contents(".hour-next"), GameSave(1)) << "the first save that was replaced";
  EXPECT_FALSE(fs::exists(save_.string() + ".hour"));

  // An hour later the newer hourly backup becomes the older one.
  const std::string hourNext = save_.string() + ".hour-next";
  const timespec twoHoursAgo{std::time(nullptr) - 7200, 0};
  // The pair sets access and modification time. The store judges the age of the hourly backup by
  // its file time, so this stands in for a wait of two hours.
  const timespec times[2] = {twoHoursAgo, twoHoursAgo};
  ASSERT_EQ(utimensat(AT_FDCWD, hourNext.c_str(), times, 0), 0);
  {
    auto store = Open(log);
    Store(*store, GameSave(4));
    ASSERT_TRUE(store->Flush());
    Store(*store, GameSave(5));
    ASSERT_TRUE(store->Flush());
  }
  // The commit of state 4 found the hourly backup old enough, moved it to .hour and kept state 3,
  // which it was replacing, as the new .hour-next. The commit of state 5 then found a young one
  // and changed neither.
  EXPECT_EQ(contents(".hour"), GameSave(1));
  EXPECT_EQ(contents(".hour-next"), GameSave(3));
  EXPECT_EQ(contents(".1"), GameSave(4));
  EXPECT_EQ(contents(".2"), GameSave(3));
  struct stat st {};
  ASSERT_EQ(stat((save_.string() + ".hour").c_str(), &st), 0);
  // The file keeps its old time when it is moved, so its age still says how old the game in it is.
  EXPECT_GE(std::time(nullptr) - st.st_mtime, FilePrefStore::kHourlyBackupAge);
}

TEST_F(FilePrefStoreTest, AMissingOrDamagedSaveLoadsTheNewestWholeBackup) {
  const std::string b1 = save_.string() + ".1", b2 = save_.string() + ".2", hour = save_.string() + ".hour";
  // "-" means that the file is not there, while an empty string writes an empty file. A backup
  // that is empty or has nothing but a header is passed over like a missing one.
  const struct {
    const char* name;
    std::string save;  // "-" for none
    std::string b1, b2, hour;
    const char* used;
    Entries loaded;
  } cases[] = {
      {"missing save", "-", FormatSaveText(GameSave(2)), FormatSaveText(GameSave(1)), "-", ".1", GameSave(2)},
      {"missing save, first backup damaged", "-", "quarry-save 2\n", FormatSaveText(GameSave(1)), "-", ".2",
       GameSave(1)},
      {"damaged save, only the hourly backup whole", "junk", "", "-", FormatSaveText(GameSave(7)), ".hour",
       GameSave(7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : {save_.string(), b1, b2, hour}) fs::remove(path);
    for (const auto& copy : BadCopies()) fs::remove(copy);
    const std::pair<std::string, std::string> files[] = {
        {save_.string(), c.save}, {b1, c.b1}, {b2, c.b2}, {hour, c.hour}};
    for (const auto& [path, content] : files)
      if (content != "-") WriteFile(path, content);
    RecordingLog log;
    {
      auto store = Open(log);
      EXPECT_EQ(EntriesOf(*store), c.loaded);
      EXPECT_EQ(store->Origin(), PrefOrigin::Damaged);
      store->SetInt("Trees", 99);
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    // The comma after the path makes the match exact: without it, a message that named .hour-next
    // would also pass for .hour.
    EXPECT_NE(log.Entries()[0].text.find("backup " + save_.string() + c.used + ","), std::string::npos)
        << log.Entries()[0].text;
    // The game wrote, so the save is whole again and holds the backup's game.
    const ParsedSave now = ParseSaveText(ReadFile(save_));
    EXPECT_TRUE(now.problem.empty()) << now.problem;
    Entries expected = c.loaded;
    // GameSave already contains Trees, so its value is replaced where it stands and the list stays
    // sorted.
    for (auto& [key, value] : expected)
      if (key == "Trees") value = Int(99);
    EXPECT_EQ(now.entries, expected);
  }
}

TEST_F(FilePrefStoreTest, ADamagedSaveIsKeptAsideOncePerContent) {
  const std::string damaged = "quarry-save 2\nnot an entry\n";
  WriteFile(save_, damaged);
  std::string firstCopy;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    RecordingLog log;
    Open(log).reset();  // a run that never reaches the game writes nothing
    const auto copies = BadCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The later starts make no new copy, but their warnings must still name this first one, so the
    // player can find it however often the game was started.
    if (start == 0) firstCopy = copies.begin()->string();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("kept a copy as " + firstCopy), std::string::npos) << log.Entries()[0].text;
    EXPECT_EQ(ReadFile(save_), damaged) << "the damaged save is replaced only once the game writes";
  }
  WriteFile(save_, damaged + "more damage\n");
  NullLog log;
  Open(log).reset();
  EXPECT_EQ(BadCopies().size(), 2u) << "other damage is kept too";
}

TEST_F(FilePrefStoreTest, KeysTheGameDoesNotKnowAreDroppedFromADamagedSaveOnly) {
  const std::string_view known[] = {"Trees", "Bricks"};
  // A flipped bit turned "Bricks" into "Bricls": the damaged save's junk key
  // goes at the next commit, while an intact save keeps every key (a later
  // build may have added some).
  WriteFile(save_, "quarry-save 1\nint Bricls 5\nint Trees 3\nint Later 1\n");
  RecordingLog log;
  {
    auto store = Open(log);
    // After a damaged load, a key that is neither declared here nor written in this run is dropped
    // at the next commit. So Bricls goes, Trees stays because it is declared, and Later stays
    // because it is written below.
    store->DeclareKeys(known);
    store->SetInt("Bricks", 0);
    store->SetInt("Later", 2);  // written in this run, so it stays
  }
  EXPECT_EQ(ParseSaveText(ReadFile(save_)).entries,
            (Entries{{"Bricks", Int(0)}, {"Later", Int(2)}, {"Trees", Int(3)}}));
  // This save is whole, so the undeclared key Newer has to survive the same steps.
  WriteFile(save_, FormatSaveText({{"Newer", Int(4)}, {"Trees", Int(3)}}));
  {
    auto store = Open(log);
    store->DeclareKeys(known);
    store->SetInt("Trees", 4);
  }
  EXPECT_EQ(ParseSaveText(ReadFile(save_)).entries, (Entries{{"Newer", Int(4)}, {"Trees", Int(4)}}));
}

// A path that names a device, a pipe or a folder is refused before anything
// is opened or written, a pipe without waiting for a writer.
TEST_F(FilePrefStoreTest, APathThatIsNotARegularFileIsRefused) {
  fs::create_directory(root_ / "folder");
  ASSERT_EQ(mkfifo((root_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", root_ / "to-null");
  fs::create_symlink("pipe", root_ / "to-pipe");
  // For a link, the message names the file it leads to and not the link itself, which tells the
  // player what is really in the way.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/null", "/dev/null is a character device, not a regular file"},
      {(root_ / "to-null").string(), "/dev/null is a character device, not a regular file"},
      {(root_ / "folder").string(), "is a folder, not a regular file"},
      {(root_ / "pipe").string(), (root_ / "pipe").string() + " is a named pipe, not a regular file"},
      {(root_ / "to-pipe").string(), (root_ / "pipe").string() + " is a named pipe, not a regular file"},
  };
  std::set<fs::path> before;
  for (const auto& item : fs::directory_iterator(root_)) before.insert(item.path());
  for (const auto& c : cases) {
    const std::string& path = c.first;
    const std::string& message = c.second;
    SCOPED_TRACE(path);
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    // Opened in a child because opening a named pipe can block until someone opens its other end.
    // The parent can then stop waiting and kill the child, and gets the message through a pipe.
    const pid_t child = Spawn([&] {
      NullLog log;
      std::string error;
      const bool opened = FilePrefStore::Open(path, log, error) != nullptr;
      const std::string report = (opened ? "opened" : error) + "\n";
      return write(result[1], report.data(), report.size()) > 0 ? 0 : 1;
    });
    close(result[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) usleep(1000);
    // If the loop has already reaped the child, this call fails with -1 and the branch is skipped.
    // A result of 0 means that the child is still running after five seconds.
    if (waitpid(child, &status, WNOHANG) == 0) {
      kill(child, SIGKILL);
      ExitCodeOf(child);
      ADD_FAILURE() << "Open waited on the path";
    }
    char buffer[512];
    // The child has ended and the parent closed its write end, so this read cannot hang: it
    // returns the message, or 0 if none was written.
    const ssize_t n = read(result[0], buffer, sizeof buffer);
    close(result[0]);
    const std::string report(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_NE(report.find(message), std::string::npos) << report;
  }
  std::set<fs::path> after;
  for (const auto& item : fs::directory_iterator(root_)) after.insert(item.path());
  EXPECT_EQ(after, before) << "a refused path left a file behind";
  EXPECT_FALSE(fs::exists("/dev/null.lock"));
}

// The save is written where a link points, the link stays, and every way to
// the same file meets the same lock.
TEST_F(FilePrefStoreTest, LinksAreFollowedToTheSaveAndShareItsLock) {
  fs::create_directories(root_ / "real");
  const fs::path target = root_ / "real" / "save.txt";
  fs::create_symlink("real/save.txt", root_ / "link.txt");
  // Two links in a row, both relative, so each has to be resolved from the folder that it lies in.
  fs::create_symlink("link.txt", root_ / "chain.txt");
  fs::create_symlink("real", root_ / "folder-link");
  fs::create_symlink("loop-b", root_ / "loop-a");
  fs::create_symlink("loop-a", root_ / "loop-b");
  RecordingLog log;
  {
    auto store = Open(log, root_ / "chain.txt");  // dangling until the first commit
    // The path is resolved when the store opens, even though the file at the end of the chain does
    // not exist yet.
    EXPECT_EQ(store->Path(), target.string());
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("A", 2);
    ASSERT_TRUE(store->Flush());
    // Three other ways to the same file: its real path, the first link, and a path through a
    // linked folder. Each is refused with the resolved path in the message.
    for (const fs::path& other : {target, root_ / "link.txt", root_ / "folder-link" / "save.txt"}) {
      std::string error;
      EXPECT_EQ(FilePrefStore::Open(other.string(), log, error), nullptr) << other;
      EXPECT_NE(error.find("another copy of Quarry is using the save " + target.string()), std::string::npos) << error;
    }
  }
  EXPECT_TRUE(fs::is_symlink(root_ / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(root_ / "chain.txt"));
  EXPECT_EQ(ParseSaveText(ReadFile(target)).entries, (Entries{{"A", Int(2)}}));
  // The backup lies beside the real save, not beside the link that was opened.
  EXPECT_EQ(ParseSaveText(ReadFile(target.string() + ".1")).entries, (Entries{{"A", Int(1)}}));
  EXPECT_TRUE(log.Entries().empty());
  std::string error;
  EXPECT_EQ(FilePrefStore::Open((root_ / "loop-a").string(), log, error), nullptr);
  EXPECT_NE(error.find("too many symbolic links"), std::string::npos) << error;
}

TEST_F(FilePrefStoreTest, ASaveReplacedByADeviceWhileOpenIsNotReplaced) {
  RecordingLog log;
  auto store = Open(log);
  store->SetInt("A", 1);
  ASSERT_TRUE(store->Flush());
  fs::remove(save_);
  // The swap happens after the store has opened and committed, so the checks made by Open cannot
  // catch it. The commit itself has to look again at what stands under the save's name.
  fs::create_symlink("/dev/null", save_);
  store->SetInt("A", 2);
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(fs::is_symlink(save_));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("is now a symbolic link"), std::string::npos) << log.Entries()[0].text;
  fs::remove(save_);
}

TEST(StorePathTest, FollowsXdgDataHomeThenHome) {
  // The two values are passed in as arguments, so the test does not have to change its own
  // environment. A relative or empty XDG value falls back to HOME, and without an absolute HOME
  // the path is empty.
  const struct {
    const char* xdg;
    const char* home;
    std::string path;
  } cases[] = {
      {"/d", "/h", "/d/quarry/save.txt"},
      {nullptr, "/h", "/h/.local/share/quarry/save.txt"},
      {"", "/h", "/h/.local/share/quarry/save.txt"},
      {"relative/data", "/h", "/h/.local/share/quarry/save.txt"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
      {"", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StorePathFrom(c.xdg, c.home), c.path)
        << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

TEST(StopSignalTest, InterruptTerminateAndHangUpOnlyRequestAStop) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // Handlers and the stop request belong to the whole process, so each signal is tried in a
    // fresh child. If one were not handled, the child would die of it and give 128 plus its
    // number, not 0.
    const pid_t child = Spawn([sig] {
      InstallStopSignalHandlers();
      if (StopRequested()) return 1;
      raise(sig);
      // raise returns after the handler has run in this thread, so the request must be visible at
      // once, without waiting.
      if (!StopRequested()) return 2;
      ClearStopRequest();
      return StopRequested() ? 3 : 0;
    });
    EXPECT_EQ(ExitCodeOf(child), 0) << "signal " << sig;
  }
}

// Blocked before any thread starts, a stop sent to the process reaches none of its other threads (they inherit
// the mask) and is taken on the main thread within a few milliseconds, with no handler running anywhere.
TEST(StopSignalTest, BlockedStopsAreTakenOnTheMainThreadOnly) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    const pid_t child = Spawn([sig] {
      // Comes before the thread is created, because a new thread copies the mask of the one that
      // starts it.
      BlockStopSignals();
      InstallStopSignalHandlers();
      bool workerBlocks = false;
      std::thread worker([&] {
        sigset_t mask;
        // With no new set given, the call changes nothing and just reads the worker's mask.
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        workerBlocks = sigismember(&mask, SIGINT) && sigismember(&mask, SIGTERM) && sigismember(&mask, SIGHUP);
        // Sent to the process and not to one thread. As both threads block the signal it stays
        // pending, until the main thread takes it while asking StopRequested.
        kill(getpid(), sig);
      });
      worker.join();
      if (!workerBlocks) return 1;
      // Asks up to 100 times, 2 milliseconds apart, so a stop that is not noticed costs about a
      // fifth of a second and does not hang the test.
      for (int i = 0; i < 100 && !StopRequested(); ++i) usleep(2000);
      return StopRequested() ? 0 : 2;
    });
    EXPECT_EQ(ExitCodeOf(child), 0) << "signal " << sig << "; 1: the worker could take it, 2: the main thread did not";
  }
}

// A read that waits is not restarted after the signal: it fails with EINTR, so whoever waits sees the stop.
TEST(StopSignalTest, AStopEndsAReadThatWaits) {
  const pid_t child = Spawn([] {
    InstallStopSignalHandlers();
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t waiter = getpid();
    // Signals for two seconds, so that one comes while the read waits, then ends the read itself.
    const pid_t signaller = Spawn([&] {
      // 100 signals 20 milliseconds apart last about two seconds, so one that arrives before the
      // read has begun is followed by others. The parent check ends the loop early if the waiter
      // is gone.
      for (int i = 0; i < 100 && getppid() == waiter; ++i) {
        usleep(20000);
        kill(waiter, SIGINT);
      }
      const char byte = 0;
      return write(fds[1], &byte, 1) == 1 ? 0 : 1;
    });
    char byte;
    const ssize_t n = read(fds[0], &byte, 1);
    // Saved at once, because the calls that follow may change errno.
    const int readError = errno;
    kill(signaller, SIGKILL);
    ExitCodeOf(signaller);
    // One byte read means that the signals did not end the wait and the signaller's final write
    // did, as happens when an interrupted read is restarted.
    if (n == 1) return 3;
    return n == -1 && readError == EINTR && StopRequested() ? 0 : 2;
  });
  EXPECT_EQ(ExitCodeOf(child), 0) << "2: the read failed otherwise; 3: it went on waiting until the writer wrote";
}

}  // namespace
}  // namespace quarry
