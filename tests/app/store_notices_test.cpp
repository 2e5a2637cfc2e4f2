// What the save's store has to tell reaches the player through the host's
// notice board: the banner of the scene that shows, the script's notices,
// and the host's last word when the game closes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "app/host.h"
#include "platform/file_prefs.h"
#include "support/files.h"
#include "support/test_host.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(StoreNoticesTest, ADamagedSaveLoadedFromItsBackupIsToldInTheBannerOfTheMenu) {
  TempFolder folder("quarry-notices");
  const fs::path save = folder.Path() / "save.txt";
  WriteFile(save.string() + ".1",
            FormatSaveText({{"MoneyFile", PrefValue::OfFloat(500)}, {"Wiped", PrefValue::OfInt(1)}}));
  WriteFile(save, "quarry-save 2\nint Wiped 1\n");
  struct stat backup {};
  ASSERT_EQ(stat((save.string() + ".1").c_str(), &backup), 0);
  Host host;
  std::string error;
  ASSERT_TRUE(host.OpenStore(save.string(), error)) << error;
  host.Start();
  EXPECT_EQ(Lines(host, "frames 1\nactive NoticeBanner.Banner\nnotices"),
            "true\nwarning: Your save file was damaged, so its backup of " +
                LocalTimeText(backup.st_mtime, "%Y-%m-%d %H:%M:%S") +
                " was loaded. A copy of the damaged file was kept beside it.\n.\n");
  EXPECT_EQ(Lines(host, "load Game\nframes 1\nget MoneyScript.MoneyCount"), "500\n");
}

// The save cannot be written (no file may grow): the player is told once,
// the game plays on, and the host's close says the game was not saved.
TEST(StoreNoticesTest, AFailingCommitIsToldOnceAndTheCloseSaysTheGameWasNotSaved) {
  TempFolder folder("quarry-notices");
  const std::string save = (folder.Path() / "save.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    Host host;
    std::string error, out;
    if (!host.OpenStore(save, error)) _exit(11);
    host.Start();
    if (!host.RunLines("load Game\nframes 120\nnotices", out, error)) _exit(12);
    if (out !=
        "warning: The game could not be saved: there is no room for it on the disk. Free some space on the "
        "disk. The game keeps trying.\n.\n")
      _exit(13);
    const Host::Closing closing = host.Close();
    if (closing.saved || closing.problem != "the game was not saved: cannot write " + save + ".tmp: File too large")
      _exit(14);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace quarry
