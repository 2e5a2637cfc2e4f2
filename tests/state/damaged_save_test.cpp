// A real save on disk, damaged every way one cut or one flipped bit can: the
// game never takes it for a fresh install, and with a backup nothing is lost.
// Also the load-time repair of stored values that would stop the game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/bits.h"
#include "platform/file_prefs.h"
#include "state/save_script.h"
#include "support/files.h"
#include "support/game_fixture.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The 46 keys as the store holds them, as "Key=value" texts in table order.
// After the first frame the store holds exactly what the game loaded: the
// save component writes first, before any other component changes a field.
std::vector<std::string> Stored(PrefStore& store) {
  std::vector<std::string> out;
  for (const SaveKey& k : SaveKeys()) {
    const std::string value = k.kind == SaveKind::Int ? std::to_string(store.GetInt(k.key, -12345))
                                                      : std::to_string(FloatBits(store.GetFloat(k.key, -12345.0f)));
    out.push_back(std::string(k.key) + "=" + value);
  }
  return out;
}

class DamagedSaveTest : public testing::Test {
 protected:
  // Plays a game that makes progress in every persisted field and returns
  // what the save then holds, field by field.
  std::vector<std::string> PlayAndSave(int rounds) {
    NullLog log;
    std::string error;
    auto store = FilePrefStore::Open(save_.string(), log, error);
    EXPECT_NE(store, nullptr) << error;
    std::vector<std::string> saved;
    for (int round = 1; round <= rounds; ++round) {
      testing_support::TestHost session(1, store.get());
      Run(session, "load Game\nframes 2");
      int i = 0;
      for (const SaveKey& k : SaveKeys()) {
        ++i;
        if (k.intField) *k.intField(session.GetGame().State()) = round * 100 + i;
        if (k.floatField) *k.floatField(session.GetGame().State()) = static_cast<float>(round * 100 + i) + 0.5f;
      }
      Run(session, "frames 1");
      saved = Stored(*store);
      // Leaving the session commits the store.
    }
    return saved;
  }

  // Starts the game on the save as it now is, opened as the host opens it;
  // returns what it loaded, and the save component's Wiped.
  std::vector<std::string> Start(int32_t& wiped) {
    RecordingLog log;
    std::string error;
    auto store = FilePrefStore::Open(save_.string(), log, error, FileStoreOptions{kSaveWords, UncheckedSaveProblem});
    EXPECT_NE(store, nullptr) << error;
    if (!store) return {};
    testing_support::TestHost session(1, store.get());
    Run(session, "load Game\nframes 1");
    wiped = std::stoi(Run(session, "get SaveScript.Wiped"));
    return Stored(*store);
  }

  static std::string Run(Host& session, const std::string& lines) {
    std::string out, error;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
      EXPECT_TRUE(session.Execute(line, out, error)) << line << ": " << error;
    return out;
  }

  // What the game loads from the first backup, the save left as it is.
  std::vector<std::string> BackupFields() {
    const std::string whole = ReadFile(save_);
    WriteFile(save_, ReadFile(save_.string() + ".1"));
    int32_t wiped = 0;
    auto fields = Start(wiped);
    WriteFile(save_, whole);
    return fields;
  }

  void RemoveBackupsAndCopies() {
    for (const std::string& backup : FilePrefStore::BackupPaths(save_.string())) fs::remove(backup);
    RemoveCopies();
  }
  void RemoveCopies() {
    for (const auto& item : fs::directory_iterator(root_))
      if (item.path().filename().string().starts_with("save.txt.bad-")) fs::remove(item.path());
  }

  testing_support::TempFolder folder_{"quarry-damaged"};
  const fs::path root_ = folder_.Path();
  const fs::path save_ = root_ / "save.txt";
};

// The text with each bit of its "int Wiped 1" line flipped in turn.
std::vector<std::string> WipedLineFlips(const std::string& text) {
  std::vector<std::string> out;
  const size_t line = text.find("\nint Wiped 1\n");
  EXPECT_NE(line, std::string::npos);
  for (size_t bit = (line + 1) * 8; line != std::string::npos && bit < (line + 13) * 8; ++bit) {
    out.push_back(text);
    out.back()[bit / 8] = static_cast<char>(text[bit / 8] ^ (1 << (bit % 8)));
  }
  return out;
}

// The fields whose lines lie whole in the text kept; the rest read their
// defaults. Neither may show the full reset.
std::vector<std::string> Readable(const std::vector<std::string>& saved, const std::vector<std::string>& fresh,
                                  const std::string& text) {
  const ParsedSave parsed = ParseSaveText(text);
  std::vector<std::string> out;
  size_t row = 0;
  for (const SaveKey& k : SaveKeys()) {
    bool found = k.key == "Wiped";  // a damaged save counts as wiped
    for (const auto& [key, value] : parsed.entries) found = found || key == k.key;
    out.push_back(found ? saved[row] : fresh[row]);
    ++row;
  }
  return out;
}

// Each cut starts a game twice, so the cuts are dealt out over a few tests
// that can run side by side.
constexpr int kCutSlices = 8;
class CutSaveTest : public DamagedSaveTest, public testing::WithParamInterface<int> {};

TEST_P(CutSaveTest, ASaveCutAnywhereIsNeverWipedAndWithABackupLosesNothing) {
  const std::vector<std::string> saved = PlayAndSave(2);
  const std::string whole = ReadFile(save_);
  const std::vector<std::string> backup = BackupFields();
  ASSERT_NE(backup, saved) << "the backup holds the round before";

  int failures = 0;
  const auto first = static_cast<size_t>(GetParam());
  for (size_t cut = first; cut < whole.size() && failures < 5; cut += kCutSlices) {
    WriteFile(save_, whole.substr(0, cut));
    int32_t wiped = 0;
    const auto loaded = Start(wiped);
    RemoveCopies();
    if (loaded != backup || wiped != 1) {
      ++failures;
      ADD_FAILURE() << "cut at byte " << cut << " of " << whole.size() << " lost progress, Wiped " << wiped;
    }
  }

  // Without any backup, whatever was readable is used and nothing is wiped.
  RemoveBackupsAndCopies();
  std::vector<std::string> defaults;
  {
    fs::remove(save_);
    int32_t wiped = 0;
    defaults = Start(wiped);
    RemoveBackupsAndCopies();
  }
  for (size_t cut = first; cut < whole.size() && failures < 10; cut += kCutSlices) {
    const std::string part = whole.substr(0, cut);
    WriteFile(save_, part);
    int32_t wiped = 0;
    const auto loaded = Start(wiped);
    RemoveBackupsAndCopies();
    if (loaded != Readable(saved, defaults, part) || wiped != 1) {
      ++failures;
      ADD_FAILURE() << "without a backup, the cut at byte " << cut << " was wiped or misread, Wiped " << wiped;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Slices, CutSaveTest, testing::Range(0, kCutSlices));

// Without a backup: the flip is caught by the checksum, so the save counts as
// damaged whatever the line now says, and the lines that stay whole load.
TEST_F(DamagedSaveTest, NoFlippedBitOfTheWipedLineWipesTheGame) {
  const std::vector<std::string> saved = PlayAndSave(1);
  RemoveBackupsAndCopies();
  const std::string whole = ReadFile(save_);
  fs::remove(save_);
  int32_t freshWiped = 0;
  const std::vector<std::string> defaults = Start(freshWiped);
  RemoveBackupsAndCopies();
  int failures = 0;
  const std::vector<std::string> flips = WipedLineFlips(whole);
  for (size_t bit = 0; bit < flips.size() && failures < 5; ++bit) {
    const std::string& flipped = flips[bit];
    WriteFile(save_, flipped);
    int32_t wiped = 0;
    auto loaded = Start(wiped);
    RemoveBackupsAndCopies();
    // "int Wiped 3" is still a readable line, and a Wiped other than 0 or 1
    // is kept as it is; only 0 would mean the reset.
    auto expected = Readable(saved, defaults, flipped);
    loaded.front() = expected.front();
    if (loaded != expected || wiped == 0) {
      ++failures;
      ADD_FAILURE() << "bit " << bit << " of the Wiped line flipped: the game was wiped or misread, Wiped " << wiped;
    }
  }
}

// A version 1 save has no checksum: a flip in its "Wiped" line that still
// reads is caught by the game's rule (progress without Wiped 1), so the whole
// backup is loaded, as for version 2, and the full reset never runs.
TEST_F(DamagedSaveTest, NoFlippedBitOfTheWipedLineOfAVersion1SaveWipesTheGame) {
  PlayAndSave(2);
  const std::vector<std::string> backup = BackupFields();
  const std::string v2 = ReadFile(save_);
  const std::string v1 = "quarry-save 1" + v2.substr(13, v2.rfind("end ") - 13) + "end\n";
  int failures = 0;
  const std::vector<std::string> flips = WipedLineFlips(v1);
  for (size_t bit = 0; bit < flips.size() && failures < 5; ++bit) {
    const std::string& flipped = flips[bit];
    WriteFile(save_, flipped);
    int32_t wiped = 0;
    const auto loaded = Start(wiped);
    RemoveCopies();
    if (loaded != backup || wiped != 1) {
      ++failures;
      ADD_FAILURE() << "bit " << bit << " of the Wiped line flipped: not the backup, Wiped " << wiped;
    }
  }
}

TEST_F(DamagedSaveTest, AnIntactSaveWithoutWipedIsStillWipedOnce) {
  WriteFile(save_, FormatSaveText({{"LevelLvl", PrefValue::OfInt(7)}, {"MoneyFile", PrefValue::OfFloat(500)}}));
  int32_t wiped = 0;
  const auto loaded = Start(wiped);
  EXPECT_EQ(wiped, 1);
  fs::remove(save_);
  RemoveBackupsAndCopies();
  int32_t freshWiped = 0;
  EXPECT_EQ(loaded, Start(freshWiped)) << "the first start on this store resets the game";
}

// The store a test replaces between games, made before the fixture's host.
struct MemoryStoreHolder {
  MemoryPrefStore memory_;
};

class HostileValueTest : protected MemoryStoreHolder, public GameFixture {
 protected:
  HostileValueTest() : GameFixture(&memory_) {}
  void SetUp() override {}
};

// Values the game never produces that would stop it: each goes back to its
// key's default at load with one warning naming the key; every other field,
// and values that still leave the game playable, load unchanged.
TEST_F(HostileValueTest, ValuesThatWouldStopTheGameAreRepairedAtLoadAndNamed) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* key;
    float stored;
    bool repaired;
  } cases[] = {
      {"MoneyFile", nan, true},      {"MoneyFile", -kInf, true},      {"MoneyFile", -3.0f, false},
      {"MoneyFile", kInf, false},    {"WoodCount", nan, true},        {"WoodCount", -0.5f, true},
      {"BricksCount", -kInf, true},  {"SteelCount", nan, true},       {"SteelCount", kInf, true},
      {"MoneyMulti", nan, true},     {"MoneyMulti", -1.0f, true},     {"MoneyMulti", kInf, true},
      {"RMulti", nan, true},         {"RMulti", kInf, true},          {"RMulti", 1e30f, false},
      {"PickaxeLvL", nan, true},     {"PickaxeLvL", 0.0f, true},      {"PickaxeLvL", -2.0f, true},
      {"PickaxeLvL", 1e-30f, false}, {"DMGBonuss", nan, true},        {"DMGBonuss", -1.0f, true},
      {"DMGtimer", nan, false},      {"CostLvL", nan, true},          {"CostLvL", -21.0f, true},
      {"CostLvL", kInf, false},      {"AutoClickerCost", 0.0f, true}, {"MoneyPrec", -kInf, true},
      {"ResourcePrec", nan, true},   {"ResourcePrec", 1e-30f, false}, {"PerS", nan, true},
      {"PerS", -kInf, true},         {"PerS", -5.0f, true},           {"PerS", kInf, false},
      {"PerS", 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
    memory_ = MemoryPrefStore();
    session_.recordedLog.Take();
    char stored[32];
    std::snprintf(stored, sizeof stored, "%.9g", static_cast<double>(c.stored));
    Run("restart\npref Wiped int 1\npref " + std::string(c.key) + " float " + stored);
    StartGame();
    const SaveKey* row = nullptr;
    for (const SaveKey& k : SaveKeys())
      if (k.key == c.key) row = &k;
    ASSERT_NE(row, nullptr);
    const float loaded = *row->floatField(S());
    std::vector<std::string> warnings;
    for (const auto& e : session_.recordedLog.Take())
      if (e.level != LogLevel::Info) warnings.push_back(e.text);
    if (c.repaired) {
      EXPECT_EQ(loaded, row->defaultValue);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_TRUE(warnings[0].starts_with("the save's " + std::string(c.key) + " held ")) << warnings[0];
      EXPECT_EQ(session_.Store().GetFloat(c.key, -7.0f), row->defaultValue) << "the repair is saved";
    } else {
      EXPECT_EQ(std::memcmp(&loaded, &c.stored, sizeof loaded), 0) << "loaded as " << loaded;
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
  }
}

// A damaged store that holds no "Wiped" is a save that lost the line, not a
// fresh install; an intact one without it is wiped as the first start.
TEST_F(HostileValueTest, OnlyAnUndamagedStoreWithoutWipedRunsTheFirstStartReset) {
  for (const PrefOrigin origin : {PrefOrigin::Fresh, PrefOrigin::Intact, PrefOrigin::Damaged}) {
    SCOPED_TRACE(static_cast<int>(origin));
    memory_ = MemoryPrefStore();
    memory_.SetOrigin(origin);
    Run("restart\npref MoneyFile float 500\npref LevelLvl int 7");
    StartGame();
    EXPECT_EQ(Query("get SaveScript.Wiped"), "1");
    EXPECT_EQ(S().MoneyScript.MoneyCount, origin == PrefOrigin::Damaged ? 500.0f : 0.0f);
    EXPECT_EQ(S().Spawner.LevelLvL, origin == PrefOrigin::Damaged ? 7 : 1);
  }
}

}  // namespace
}  // namespace quarry
