// The interpreter's own limits: a long run's log stays bounded and says what
// it dropped.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_host.h"

namespace quarry {
namespace {

TEST(InterpreterTest, TheLogKeepsItsLastLinesAndSaysHowManyWentFirst) {
  testing_support::TestHost session(1);
  session.recordedLog.Take();
  for (int i = 0; i < 25000; ++i) session.recordedLog.Info("CreateFloatingText");
  std::string out, error;
  ASSERT_TRUE(session.Execute("log", out, error)) << error;
  std::istringstream lines(out);
  std::string first;
  std::getline(lines, first);
  size_t kept = 0;
  for (std::string line; std::getline(lines, line) && line != ".";) {
    EXPECT_EQ(line, "info: CreateFloatingText");
    ++kept;
  }
  EXPECT_LE(kept, Interpreter::kLogLines);
  EXPECT_EQ(first, "warning: " + std::to_string(25000 - kept) + " earlier lines were dropped; the log keeps the last " +
                       std::to_string(Interpreter::kLogLines));
  out.clear();
  ASSERT_TRUE(session.Execute("log", out, error));
  EXPECT_EQ(out, ".\n") << "nothing dropped since";
}

}  // namespace
}  // namespace quarry
