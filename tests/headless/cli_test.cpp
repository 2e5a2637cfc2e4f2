// The script driver as a program: its options, exit codes and error lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Result {
  int status;
  std::string out;
};

// Runs the driver with a script on standard input; stderr joins stdout.
Result RunDriver(const std::string& args, const std::string& script) {
  const std::string cmd = "printf '" + script + "' | " + QUARRY_HEADLESS + " " + args + " 2>&1";
  Result r{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, {}};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(HeadlessCli, BadLineNamesTheLineAndExitsOne) {
  const Result r = RunDriver("", "echo one\\nfrobnicate\\necho never\\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "one\nerror: line 2: unknown command 'frobnicate'\n");
}

TEST(HeadlessCli, UnknownOptionPrintsUsageAndExitsTwo) {
  const Result r = RunDriver("--frobnicate", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("unknown option '--frobnicate'"), std::string::npos);
  EXPECT_NE(r.out.find("usage: quarry-headless"), std::string::npos);
}

TEST(HeadlessCli, HelpListsTheCommands) {
  const Result r = RunDriver("--help", "");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: quarry-headless"), std::string::npos);
  for (const char* usage : {"\n  frames N [DT]\n", "\n  pref KEY int|float VALUE\n", "\n  echo TEXT\n"})
    EXPECT_NE(r.out.find(usage), std::string::npos) << "no line '" << usage << "' in\n" << r.out;
}

TEST(HeadlessCli, BadSeedIsRefused) {
  EXPECT_EQ(RunDriver("--seed x", "").status, 2);
  EXPECT_EQ(RunDriver("--seed 18446744073709551616", "").status, 2) << "beyond 64 bits";
  EXPECT_EQ(RunDriver("--seed 18446744073709551615", "echo ok\\n").status, 0);
  EXPECT_EQ(RunDriver("--seed 7", "echo ok\\n").status, 0);
}

TEST(HeadlessCli, MissingScriptFileIsReported) {
  const Result r = RunDriver("/nonexistent/script.qs", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("cannot open script"), std::string::npos);
}

TEST(HeadlessCli, AFolderIsNoScript) {
  std::string folder = "'";  // built in steps: GCC 12 warns wrongly about "'" + std::string at -O3
  folder += testing::TempDir();
  folder += "'";
  const Result named = RunDriver(folder, "");
  EXPECT_EQ(named.status, 2);
  EXPECT_NE(named.out.find("is a folder"), std::string::npos) << named.out;
  const std::string cmd = std::string(QUARRY_HEADLESS) + " < " + folder + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  const size_t n = fread(buf, 1, sizeof buf, p);
  const int status = pclose(p);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << std::string(buf, n);
  EXPECT_NE(std::string(buf, n).find("cannot read the script"), std::string::npos) << std::string(buf, n);
}

// Once the game has quit a line changes nothing, but a bad one is still an
// error; so is a frame count above the cap. A scene that does not exist is
// no error: loading it changes nothing, as a scene button's would.
TEST(HeadlessCli, BadLinesAreErrorsWhetherTheGameRunsOrHasQuit) {
  const std::string quit =
      "key down back\nframes 1 0.25\nkey up back\nframes 1 0.25\nkey down back\nframes 1 0.25\nrunning\n";
  ASSERT_EQ(RunDriver("", quit).out, "false\n");
  const struct {
    const char* line;
    const char* error;  // what follows "error: line N: "; empty: accepted
  } cases[] = {
      {"set Nope.Nope x", "no component or object named 'Nope'"},
      {"set Spawner.LevelLvL x", "'x' is not an int"},
      {"load", "usage: load INDEX|NAME"},
      {"frames 1000001", "frame count must be a whole number from 0 to 1000000"},
      {"set Spawner.LevelLvL 3", ""},
      {"load Game", ""},
      {"load garbage", ""},
      {"load 2", ""},
      {"frames 1000000", ""},
  };
  for (const auto& c : cases) {
    for (const bool quitFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.line) + (quitFirst ? " after quitting" : ""));
      const std::string script = (quitFirst ? quit : std::string()) + "echo go\n" + c.line + "\n";
      const Result r = RunDriver("", script);
      const std::string before = (quitFirst ? "false\n" : "") + std::string("go\n");
      if (*c.error == '\0') {
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, before);
      } else {
        EXPECT_EQ(r.status, 1);
        // The line number counts the quitting lines too.
        const std::string expected = before + "error: line " + (quitFirst ? "9" : "2") + ": " + c.error;
        EXPECT_TRUE(r.out.starts_with(expected)) << r.out;
      }
    }
  }
}

TEST(HeadlessCli, HelpSaysTheFrameCap) {
  EXPECT_NE(RunDriver("--help", "").out.find("at most 1000000 frames"), std::string::npos);
}

// A path that is no regular file is refused before anything is written, a
// named pipe without waiting for a writer.
TEST(HeadlessCli, AStoreThatIsNotARegularFileIsRefused) {
  std::string dir = testing::TempDir() + "quarry-cli-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/null"), dir + "/pipe", dir}) {
    SCOPED_TRACE(path);
    const Result r = RunDriver("--store '" + path + "'", "echo never\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("never"), std::string::npos);
  }
  EXPECT_FALSE(access("/dev/null.lock", F_OK) == 0);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

TEST(HeadlessCli, FormatsFromStandardInput) {
  const Result r =
      RunDriver("", "format Price 999.995\\nformat Damage 1000000\\nformat Counter 999.5\\nnumber F2 1.005\\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1000.00\n1000K\n1000\t\n1.01\n");
}

TEST(HeadlessCli, StoreKeepsTheGameAcrossRuns) {
  const std::string dir = testing::TempDir() + "quarry-cli-store";
  std::system(("rm -rf '" + dir + "'").c_str());
  const std::string store = "--store '" + dir + "/save.txt'";
  EXPECT_EQ(RunDriver(store, "load Game\\nframes 2\\nset MoneyScript.MoneyCount 321.5\\nframes 1\\n").status, 0);
  const Result again = RunDriver(store, "load Game\\nframes 1\\nget MoneyScript.MoneyCount\\n");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "321.5\n");
}

// Every commit fails (no file may grow past 0 bytes): the run says so in one
// line and exits 1, whatever the script did.
TEST(HeadlessCli, ASaveThatCannotBeWrittenAtExitFailsTheRunInOneLine) {
  const std::string dir = testing::TempDir() + "quarry-cli-full";
  std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
  const std::string cmd = "printf 'load Game\\nframes 30\\n' | sh -c \"trap '' XFSZ; ulimit -f 0; exec " +
                          std::string(QUARRY_HEADLESS) + " --store '" + dir + "/save.txt'\" 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 4096> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << out;
  EXPECT_EQ(out, "quarry-headless: the game was not saved: cannot write " + dir + "/save.txt.tmp: File too large\n");
}

}  // namespace

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Reads the child's output until it holds `until` or `seconds` have passed.
std::string ReadUntil(int fd, const std::string& until, double seconds) {
  std::string got;
  const double end = Now() + seconds;
  while (got.find(until) == std::string::npos && Now() < end) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// The exit status of the child, or -1 if it has not ended within `seconds` (it is then killed).
int WaitExit(pid_t child, double seconds) {
  const double end = Now() + seconds;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(2000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Ctrl-C (or SIGTERM, or a closed terminal's SIGHUP) while the driver waits for more script on a pipe that stays
// open: it stops at once and commits the game it has, whether the script comes on standard input or from a named
// pipe.
TEST(HeadlessCli, InterruptWhileWaitingForInputCommitsTheSaveAndExits) {
  const std::string game = "load Game\nframes 5\nset MoneyScript.MoneyCount 321.5\nframes 1\n";
  // The store the run should leave, as the same script shows it in memory.
  const Result expected = RunDriver("", game + "prefs\n");
  ASSERT_EQ(expected.status, 0) << expected.out;
  ASSERT_NE(expected.out.find("\nMoneyFile float 321.5\n"), std::string::npos) << expected.out;
  ASSERT_NE(expected.out.find("\nWiped int 1\n"), std::string::npos) << expected.out;
  // The last line is not finished when the stop comes, and must not run.
  const std::string sent = game + "echo waiting\necho cut short";

  const std::pair<bool, int> runs[] = {{false, SIGINT}, {true, SIGINT}, {false, SIGTERM}, {false, SIGHUP}};
  for (const auto& [namedPipe, stopSignal] : runs) {
    SCOPED_TRACE(std::string(namedPipe ? "script from a named pipe" : "script on standard input") + ", signal " +
                 std::to_string(stopSignal));
    std::string dir = testing::TempDir() + "quarry-cli-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string save = dir + "/save.txt", fifo = dir + "/script";
    int input[2], output[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    std::vector<const char*> argv = {QUARRY_HEADLESS, "--store", save.c_str()};
    if (namedPipe) {
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      argv.push_back(fifo.c_str());
    }
    argv.push_back(nullptr);

    const double start = Now();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(input[0], STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      execv(argv[0], const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    const int writer = namedPipe ? open(fifo.c_str(), O_WRONLY | O_CLOEXEC) : input[1];
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    EXPECT_EQ(ReadUntil(output[0], "waiting\n", 20), "waiting\n");
    // Let it settle into waiting for the rest of the line.
    const double waited = Now() - start;
    if (waited < 0.5) usleep(static_cast<useconds_t>((0.5 - waited) * 1e6));

    const double signalled = Now();
    kill(child, stopSignal);
    const int status = WaitExit(child, 5);
    const double took = Now() - signalled;
    EXPECT_EQ(status, 130);
    EXPECT_LT(took, 1.0) << "the driver went on waiting for input";
    EXPECT_EQ(ReadUntil(output[0], "\n", 0.1), "") << "the unfinished line ran";
    if (writer != input[1]) close(writer);
    close(input[1]);
    close(output[0]);

    const Result saved = RunDriver("--store '" + save + "'", "prefs\n");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, expected.out) << "the save does not hold the game at the stop";
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

}  // namespace
