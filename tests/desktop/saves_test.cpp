// The desktop's doors to the Saves panel: a file dropped on the window, the
// clipboard, the export where downloads go, and --export / --import without
// a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/app.h"
#include "desktop/options.h"
#include "desktop/system.h"
#include "support/files.h"
#include "support/test_host.h"

namespace quarry::desktop {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(SavesOptions, ExportAndImportGoAloneAndOneAtATime) {
  Options o;
  std::string error;
  // A store may go with an import, since it says which save the import is for.
  ASSERT_TRUE(ParseOptions({"--store", "s.txt", "--import", "in.txt"}, o, error)) << error;
  EXPECT_EQ(o.importPath, "in.txt");
  // The first three each pair an export or import with another job, and the last leaves out the
  // path its option needs.
  const std::vector<std::string_view> bad[] = {{"--export", "a", "--import", "b"},
                                               {"--import", "a", "--script", "s"},
                                               {"--export", "a", "--screenshot", "x"},
                                               {"--export"}};
  for (const auto& args : bad) {
    Options x;
    EXPECT_FALSE(ParseOptions(args, x, error)) << args[0];
  }
}

// These two answer for the disk when asked whether a folder is there, so the paths below need not
// exist on the machine running the test.
bool Always(const std::string&) { return true; }
bool Never(const std::string&) { return false; }

TEST(SavesOptions, DownloadsGoWhereTheUsersFoldersSay) {
  const std::string dirs =
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
  // The home folder takes the place of $HOME, the comment and the desktop line are passed over,
  // and the accented name comes through unchanged.
  EXPECT_EQ(DownloadFolderFrom(nullptr, "/home/p", dirs, Always), "/home/p/Téléchargements");
  EXPECT_EQ(DownloadFolderFrom("/mnt/dl", "/home/p", dirs, Always), "/mnt/dl");
  // A path that does not begin with $HOME is taken as it stands.
  EXPECT_EQ(DownloadFolderFrom(nullptr, "/home/p", "XDG_DOWNLOAD_DIR=\"/srv/in\"\n", Always), "/srv/in");
  EXPECT_EQ(DownloadFolderFrom(nullptr, "/home/p", dirs, Never), "/home/p") << "a folder that is not there";
  EXPECT_EQ(DownloadFolderFrom(nullptr, "/home/p", "", Always), "/home/p");
  // A relative path from the environment is not used, and without a home there is nothing to put
  // in place of $HOME or to fall back on.
  EXPECT_EQ(DownloadFolderFrom("relative", nullptr, dirs, Always), "");
}

class SavesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a value the caller's environment already has, so the suite can be
    // run on another driver. All of this must come before Init, when SDL picks its drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    // This one replaces any value already set, or the export would land in the real download
    // folder of whoever runs the tests.
    setenv("XDG_DOWNLOAD_DIR", downloads_.Path().c_str(), 1);
    Options o;
    o.scriptPath = "unused";  // the script's services; Run is never called
    o.storePath = (folder_.Path() / "save.txt").string();
    app_ = std::make_unique<App>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    // Level 21 is the mark the tests look for later, in the exported text and after an import.
    Lines(app_->GetHost(), "load Game\nframes 2\nset Spawner.LevelLvL 21\nframes 1");
  }
  void TearDown() override {
    // The app goes first, while the folders and the variable it was started with are still there.
    app_.reset();
    unsetenv("XDG_DOWNLOAD_DIR");
  }
  std::string Run(const std::string& lines) { return Lines(app_->GetHost(), lines); }

  // Both folders are declared before the app, so they are destroyed after it.
  TempFolder folder_{"quarry-desktop-saves"};
  TempFolder downloads_{"quarry-downloads"};
  std::unique_ptr<App> app_;
};

TEST_F(SavesWindowTest, ExportWritesWhereDownloadsGoAndPutsTheTextOnTheClipboard) {
  Run("press Settings.Toggle\nframes 1\npress SavesPanel.Toggle\nframes 1\npress SavesPanel.Export\nframes 1");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(downloads_.Path())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  // The sample name only lends its length, 31 characters, because the real date and time vary.
  EXPECT_EQ(name.size(), std::string("quarry-save-20240131-235959.txt").size()) << name;
  // The prefix takes places 0 to 11 and the date's eight digits 12 to 19, so the first character
  // that is no digit is the dash at 20.
  EXPECT_EQ(name.find_first_not_of("0123456789", 12), 20u) << name;
  EXPECT_TRUE(name.starts_with("quarry-save-") && name.ends_with(".txt") && name[20] == '-') << name;
  const std::string text = ReadFile(files[0]);
  // The save spells the key LevelLvl, while the script's field is LevelLvL.
  EXPECT_NE(text.find("int LevelLvl 21\n"), std::string::npos);
  // SDL hands out a copy that the caller must release with SDL_free.
  char* clip = SDL_GetClipboardText();
  EXPECT_EQ(std::string(clip), text);
  SDL_free(clip);
  EXPECT_EQ(Run("label SavesMessage"),
            "Your game was exported to " + files[0].string() + ", and its text copied to the clipboard.\n");
  EXPECT_EQ(Run("active SavesDropHint\nactive SavesOpenFile"), "true\nfalse\n") << "files come by drop here";
}

TEST_F(SavesWindowTest, AFileDroppedOnTheWindowAndAPasteShowTheirPreview) {
  std::string text;
  // The text is taken at level 21 and the running game then set to 3, so reading 21 at the end
  // proves that the import replaced the game.
  app_->GetHost().Store().WriteText(text);
  Run("set Spawner.LevelLvL 3\nframes 1");
  const fs::path file = folder_.Path() / "carried.txt";
  WriteFile(file, text);
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // Whoever handles a drop event frees its path with SDL_free, so the path must come from SDL's
  // own allocator.
  drop.drop.file = SDL_strdup(file.c_str());
  SDL_PushEvent(&drop);
  // Pushing only queues the drop, and the frames let the app take it up. Just label and get print,
  // hence two lines for five commands.
  EXPECT_EQ(Run("frames 2\nlabel SavesPreviewTitle\npress SavesPanel.Replace\nframes 2\nget Spawner.LevelLvL"),
            "Import this save?\n21\n");

  SDL_SetClipboardText("");
  // The drop needed no panel open, but Paste is a button on the Saves panel, so both toggles come
  // first.
  EXPECT_EQ(Run("press Settings.Toggle\nframes 1\npress SavesPanel.Toggle\nframes 1\npress "
                "SavesPanel.Paste\nframes 2\nlabel SavesPreviewText"),
            "There is nothing to import: the pasted text is empty.\n");
  // A paste may gain a blank line with a Windows ending at the front and lose its last character,
  // and must still be offered for import. The panel is still open from the step before.
  SDL_SetClipboardText(("\r\n" + text.substr(0, text.size() - 1)).c_str());
  EXPECT_EQ(Run("press SavesPanel.Paste\nframes 2\nlabel SavesPreviewTitle\nactive SavesReplace"),
            "Import this save?\ntrue\n");
}

// The game's own program, without a window: the status and the one line.
int Quarry(const std::string& args, std::string& out) {
  TempFolder folder("quarry-cli");
  // Both output streams go to one file, so the checks see errors as well as results. The arguments
  // are passed to the shell as they are, and callers quote their own paths.
  const std::string cmd =
      "'" + std::string(QUARRY_DESKTOP_EXE) + "' " + args + " > '" + (folder.Path() / "out").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  // The output has to be read before the folder's destructor runs on return.
  out = ReadFile(folder.Path() / "out");
  // An end other than a normal exit gives -1, which matches none of the statuses expected below.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SavesCommandLine, ExportAndImportWithoutAWindow) {
  TempFolder folder("quarry-cli-saves");
  const std::string save = (folder.Path() / "save.txt").string(), out = (folder.Path() / "out.txt").string();
  {
    // The inner block ends this host before the program opens the same save from a process of its
    // own.
    Host host{HostConfig{.files = &testing_support::TestHost::Files()}};
    std::string error;
    ASSERT_TRUE(host.OpenStore(save, error)) << error;
    host.Start();
    Lines(host, "load Game\nframes 1\nset Spawner.LevelLvL 8\nframes 1");
  }
  std::string said;
  EXPECT_EQ(Quarry("--store '" + save + "' --export '" + out + "'", said), 0) << said;
  // The whole output is compared, so a stray warning on either stream fails the test too.
  EXPECT_EQ(said, "quarry: exported the game in " + save + " to " + out + "\n");
  EXPECT_EQ(ReadFile(out), ReadFile(save));
  WriteFile(folder.Path() / "junk.txt", "not a save at all\n");
  // A refused import exits with 2, and its one line names the file and the reason.
  EXPECT_EQ(Quarry("--store '" + save + "' --import '" + (folder.Path() / "junk.txt").string() + "'", said), 2);
  EXPECT_EQ(said, "quarry: " + (folder.Path() / "junk.txt").string() +
                      ": This is not a Quarry save: it does not start as a save does.\n");
  // The earlier export serves as the copy of the save from before the refused import.
  EXPECT_EQ(ReadFile(out), ReadFile(save)) << "the save untouched";
  EXPECT_EQ(Quarry("--store '" + save + "' --import '" + out + "'", said), 0) << said;
  // Level 8 is the one set above, so the line describes the imported game. Only this part is
  // compared, leaving the rest of the line free.
  EXPECT_NE(said.find(": Level 8, money 0.00,"), std::string::npos) << said;
}

}  // namespace
}  // namespace quarry::desktop
