// The script driver as a program: its options, exit codes and error lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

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
  EXPECT_EQ(RunDriver("--seed 7", "echo ok\\n").status, 0);
}

TEST(HeadlessCli, MissingScriptFileIsReported) {
  const Result r = RunDriver("/nonexistent/script.qs", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("cannot open script"), std::string::npos);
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

}  // namespace
