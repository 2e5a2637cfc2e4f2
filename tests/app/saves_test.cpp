// The player's saves through the host: an export that imports bit for bit,
// refusals that change nothing, the backups restored and each restore
// undone, the Saves panel's preview, and --export / --import.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/host.h"
#include "app/save_files.h"
#include "platform/file_prefs.h"
#include "platform/save_text.h"
#include "saves/save_check.h"
#include "support/files.h"
#include "support/test_host.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// A game on a save file; it commits when it goes.
struct SavedGame {
  explicit SavedGame(const fs::path& save) {
    std::string error;
    EXPECT_TRUE(host.OpenStore(save.string(), error)) << error;
    host.Start();
  }
  std::string Run(const std::string& lines) { return Lines(host, lines); }
  Host host{HostConfig{.files = &testing_support::TestHost::Files()}};
};

// Every file of the save's folder, by name, byte for byte.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

TEST(SavesTest, AnExportImportsWithEveryKeyBitForBit) {
  TempFolder folder("quarry-saves");
  const fs::path exported = folder.Path() / "export.txt";
  SavedGame from(folder.Path() / "a.txt");
  from.Run(
      "load Game\nframes 2\nset Spawner.LevelLvL 17\nset MoneyScript.MoneyCount 0.1\nset DMG.timer -0\n"
      "pref StatsTaps int 41\npref StatsBest float 3.25\nframes 1\nexport " +
      exported.string());
  SavedGame to(folder.Path() / "b.txt");
  to.Run("load Game\nframes 2\nset Spawner.LevelLvL 2\nframes 1");
  EXPECT_EQ(to.Run("import " + exported.string() + "\nscene"), "imported\nGame\n");
  EXPECT_EQ(to.Run("prefs"), from.Run("prefs"));
  EXPECT_EQ(ReadFile(folder.Path() / "b.txt"), ReadFile(exported)) << "the save on the disk is the export";
  EXPECT_EQ(to.Run("get Spawner.LevelLvL\nget DMG.timer\nnotices"),
            "17\n-0\ninfo: Your game is now the one from export.txt. The game before it was kept as a backup.\n.\n");
  EXPECT_EQ(to.Run("backups").substr(0, 8), "1 b.txt.") << "the game it replaced";
}

// With progress while away on, the time since a save that comes in was last
// seen went to another game: nothing of it is credited.
TEST(SavesTest, AnImportIsNoTimeAway) {
  TempFolder folder("quarry-saves");
  const fs::path exported = folder.Path() / "export.txt";
  SavedGame game(folder.Path() / "save.txt");
  game.Run("setting away on\nload Game\nframes 2\nset AutoClicker.PerS 300\nframes 1\nexport " + exported.string());
  const std::string trees = game.Run("get AchievementsCounter.TreesCounter");
  EXPECT_NE(game.Run("away 7200\nload Game\nframes 1\nreport"), ".\n") << "two hours away, credited";
  EXPECT_EQ(game.Run("import " + exported.string() + "\nframes 1\nreport\nget AchievementsCounter.TreesCounter"),
            "imported\n.\n" + trees);
}

TEST(SavesTest, ARefusedImportOrDropChangesNothing) {
  TempFolder folder("quarry-saves");
  const fs::path game = folder.Path() / "game";
  fs::create_directory(game);
  SavedGame saved(game / "save.txt");
  saved.Run(
      "load Game\nframes 2\nset Spawner.LevelLvL 9\nframes 1\nrestart\nload Game\nframes 2\nset Spawner.LevelLvL "
      "10\nframes "
      "1\nrestart");
  const auto files = Files(game);
  const std::string prefs = saved.Run("prefs");
  const std::string whole = ReadFile(game / "save.txt");
  ASSERT_EQ(files.size(), 5u) << "the save, its lock and three backups";
  const struct {
    const char* name;
    std::string text;
    const char* sentence;
  } refused[] = {
      {"empty.txt", "", "There is nothing to import: the file is empty."},
      {"junk.bin", std::string(10 << 20, '\x7f'), "This is not a Quarry save: it is far larger than any save."},
      {"future.txt", "quarry-save 9\nend 01234567\n",
       "This save comes from a newer version of Quarry: update the game to import it."},
      {"cut.txt", whole.substr(0, whole.size() - 20), "This save is cut short: its end is missing."},
  };
  // Nothing runs between the imports: no commit of play can change a file.
  for (const auto& r : refused) {
    const fs::path file = folder.Path() / r.name;
    WriteFile(file, r.text);
    EXPECT_EQ(saved.Run("import " + file.string()), "refused: " + std::string(r.sentence) + "\n") << r.name;
  }
  EXPECT_EQ(saved.Run("prefs"), prefs);
  EXPECT_EQ(Files(game), files);
  // Dropped, each shows its sentence and nothing to replace the game with.
  for (const auto& r : refused)
    EXPECT_EQ(saved.Run("load Game\ndrop " + (folder.Path() / r.name).string() +
                        "\nframes 1\nlabel SavesPreviewTitle\nlabel SavesPreviewText\nactive SavesReplace\n"
                        "press SavesPanel.Cancel\nframes 1\nactive SavesPreview\nget Spawner.LevelLvL"),
              "This save cannot be imported\n" + std::string(r.sentence) + "\nfalse\nfalse\n10\n")
        << r.name;
}

// After a damaged save was loaded from its backup, the backups stay as they
// are for the run, but a game the player replaces is kept all the same.
TEST(SavesTest, AfterADamagedLoadTheGameReplacedIsStillKept) {
  TempFolder folder("quarry-saves");
  const fs::path save = folder.Path() / "save.txt", exported = folder.Path() / "export.txt";
  {
    SavedGame first(save);
    first.Run(
        "load Game\nframes 1\nset Spawner.LevelLvL 3\nframes 1\nrestart\nload Game\nframes 1\nset "
        "Spawner.LevelLvL 9\nframes 1\nexport " +
        exported.string());
  }
  WriteFile(save, "quarry-save 2\nint Wiped 1\n");
  SavedGame game(save);
  EXPECT_EQ(game.Run("load Game\nframes 1\nget Spawner.LevelLvL\nset Spawner.LevelLvL 4\nframes 1\nimport " +
                     exported.string()),
            "3\nimported\n");
  EXPECT_EQ(game.Run("get Spawner.LevelLvL"), "9\n");
  const std::string listed = game.Run("backups");
  EXPECT_EQ(listed.find("1 save.txt.1 "), 0u) << listed;
  EXPECT_NE(listed.find("level 4 money"), std::string::npos) << listed;
}

// A store that cannot take the save (its first commit failed): the game
// plays on as it was.
TEST(SavesTest, AStoreThatCannotBeReplacedKeepsTheGame) {
  struct Refusing : MemoryPrefStore {
    bool Replace(const PrefEntries&, std::string& problem) override {
      problem = "cannot write save.txt.tmp: No space left on device";
      return false;
    }
  } store;
  TempFolder folder("quarry-saves");
  const fs::path exported = folder.Path() / "export.txt";
  testing_support::TestHost game(1, &store);
  Lines(game, "load Game\nframes 1\nexport " + exported.string() + "\nset Spawner.LevelLvL 6\nframes 1");
  EXPECT_EQ(Lines(game, "import " + exported.string() + "\nscene\nget Spawner.LevelLvL"),
            "refused: Nothing was replaced: the current game could not be saved first, so it could not be kept as a "
            "backup.\nGame\n6\n");
}

// Five runs, each a level higher, leave four distinct backups: levels 4, 3
// (the first two), 2 (the newer hourly one) and 1 (made an hour older).
void MakeGenerations(const fs::path& save) {
  for (int level = 1; level <= 5; ++level) {
    SavedGame run(save);
    run.Run("load Game\nframes 1\nset Spawner.LevelLvL " + std::to_string(level) + "\nframes 1");
    run.host.Close();
    if (level == 2) {
      const fs::path hourly = save.string() + ".hour-next";
      fs::last_write_time(hourly, fs::last_write_time(hourly) - std::chrono::hours(2));
    }
  }
}

TEST(SavesTest, EachBackupIsRestoredAndTheRestoreUndone) {
  for (int n = 1; n <= 4; ++n) {
    TempFolder folder("quarry-saves");
    const fs::path save = folder.Path() / "save.txt";
    MakeGenerations(save);
    SavedGame game(save);
    const std::string listed = game.Run("backups");
    for (const char* name : {"1 save.txt.1 ", "2 save.txt.2 ", "3 save.txt.hour-next ", "4 save.txt.hour "})
      EXPECT_NE(listed.find(name), std::string::npos) << listed;
    EXPECT_NE(listed.find("level " + std::to_string(5 - n) + " money"), std::string::npos) << listed;
    game.Run("load Game\nframes 1\nrestore " + std::to_string(n));
    EXPECT_EQ(game.Run("get Spawner.LevelLvL\nscene"), std::to_string(5 - n) + "\nGame\n") << "backup " << n;
    // The game it replaced is the newest backup now: restoring it undoes.
    EXPECT_EQ(game.Run("backups").find("1 save.txt.1 "), 0u);
    EXPECT_NE(game.Run("backups").find("level 5 money"), std::string::npos);
    game.Run("restore 1");
    EXPECT_EQ(game.Run("get Spawner.LevelLvL"), "5\n") << "undoing backup " << n;
  }
}

TEST(SavesTest, ThePanelPreviewsABackupOrAFileBeforeAnythingChanges) {
  TempFolder folder("quarry-saves");
  const fs::path save = folder.Path() / "save.txt";
  MakeGenerations(save);
  SavedGame game(save);
  // The first frame commits the game, which is the newest backup then: the
  // list is levels 5, 4, 2 (the newer hourly one) and 1.
  game.Run("load Game\nframes 1\npress Settings.Toggle\nframes 1\npress SavesPanel.Toggle\nframes 1");
  const SaveCopy newest = game.host.Store().Backups().front();
  EXPECT_EQ(game.Run("active SavesPanel\nlabel SavesBackup1\nactive SavesBackup4\nactive SavesNoBackups"),
            "true\n" + SaveDateText(newest.written) + ": level 5, money 0.00\ntrue\nfalse\n");
  EXPECT_EQ(game.Run("press SavesPanel.Restore3\nframes 1\nlabel SavesPreviewTitle\nlabel SavesPreviewText"),
            "Restore this backup?\nLevel 2, money 0.00, 0 rebuild points, 1 of 36 skins, played 0 s.\nSaved " +
                SaveDateText(game.host.Store().Backups()[2].written) +
                ".\nReplace your current game? It will be kept as a backup.\n");
  EXPECT_EQ(game.Run("get Spawner.LevelLvL"), "5\n") << "nothing changes before the player says so";
  game.Run("press SavesPanel.Replace\nframes 2");
  EXPECT_EQ(game.Run("get Spawner.LevelLvL\nscene\nactive SavesPanel"), "2\nGame\nfalse\n");

  // A file dropped on the window opens the panel with its preview, from the
  // start menu too.
  const fs::path file = folder.Path() / "quarry-save-1.txt";
  WriteFile(file, newest.text);
  EXPECT_EQ(
      game.Run("load Menu\nframes 1\ndrop " + file.string() + "\nframes 1\nactive SavesPanel\nlabel SavesPreviewTitle"),
      "true\nImport this save?\n");
  game.Run("press SavesPanel.Replace\nframes 2");
  EXPECT_EQ(game.Run("scene\nload Game\nframes 1\nget Spawner.LevelLvL"), "Menu\n5\n");
}

TEST(SavesTest, ExportAndImportWithoutAWindowSayWhatTheyDid) {
  TempFolder folder("quarry-saves");
  const fs::path save = folder.Path() / "save.txt", out = folder.Path() / "out.txt";
  NullLog log;
  std::string message;
  EXPECT_EQ(ExportSaveFile(save.string(), out.string(), log, message), 2);
  EXPECT_EQ(message, "there is no saved game in " + save.string() + " to export");
  MakeGenerations(save);
  EXPECT_EQ(ExportSaveFile(save.string(), out.string(), log, message), 0) << message;
  EXPECT_EQ(ReadFile(out), ReadFile(save));

  WriteFile(folder.Path() / "bad.txt", "quarry-save 2\n");
  const auto files = Files(folder.Path());
  EXPECT_EQ(ImportSaveFile(save.string(), (folder.Path() / "bad.txt").string(), log, message), 2);
  EXPECT_EQ(message, (folder.Path() / "bad.txt").string() + ": This save is cut short: its end is missing.");
  EXPECT_EQ(ImportSaveFile(save.string(), (folder.Path() / "none.txt").string(), log, message), 2);
  EXPECT_EQ(Files(folder.Path()), files) << "the save untouched";
  {
    // A game that plays on the save holds it.
    SavedGame playing(save);
    EXPECT_EQ(ImportSaveFile(save.string(), out.string(), log, message), 2);
    EXPECT_NE(message.find("another copy of Quarry is using the save"), std::string::npos) << message;
  }

  SavedGame earlier(folder.Path() / "earlier.txt");
  earlier.Run("load Game\nframes 1\nset Spawner.LevelLvL 30\nframes 1\nexport " + out.string());
  earlier.host.Close();
  const std::string replaced = ReadFile(save);
  EXPECT_EQ(ImportSaveFile(save.string(), out.string(), log, message), 0) << message;
  EXPECT_EQ(message, "imported " + out.string() + " into " + save.string() +
                         ": Level 30, money 0.00, 0 rebuild points, 1 of 36 skins, played 0 s. The game it replaced "
                         "is kept as a backup.");
  EXPECT_EQ(ReadFile(save), ReadFile(out));
  EXPECT_EQ(ReadFile(save.string() + ".1"), replaced);
}

}  // namespace
}  // namespace quarry
