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
