// The interpreter's own limits: a long run's log and sounds stay bounded and
// say what they dropped.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_host.h"

namespace quarry {
namespace {

// The log and the list of sounds alike: a long run keeps the last entries
// and says first how many older ones went.
TEST(InterpreterTest, TheLogAndTheSoundsKeepTheirLastEntriesAndSayHowManyWentFirst) {
  const struct {
    const char* query;
    const char* kept;  // each entry as the query prints it
    const char* what;  // the dropped entries' name in the warning
    void (*write)(testing_support::TestHost&);
  } cases[] = {
      {"log", "info: CreateFloatingText", "lines",
       [](testing_support::TestHost& s) { s.recordedLog.Info("CreateFloatingText"); }},
      {"sounds", "hit", "sounds", [](testing_support::TestHost& s) { s.recordedSounds.PlayOneShot("hit"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    testing_support::TestHost session(1);
    session.recordedLog.Take();
    session.recordedSounds.Take();
    for (int i = 0; i < 25000; ++i) c.write(session);
    std::string out, error;
    ASSERT_TRUE(session.Execute(c.query, out, error)) << error;
    std::istringstream lines(out);
    std::string first;
    std::getline(lines, first);
    size_t kept = 0;
    for (std::string line; std::getline(lines, line) && line != ".";) {
      EXPECT_EQ(line, c.kept);
      ++kept;
    }
    EXPECT_LE(kept, Interpreter::kLogLines);
    EXPECT_EQ(first, "warning: " + std::to_string(25000 - kept) + " earlier " + c.what + " were dropped; the " +
                         (std::string(c.query) == "log" ? "log" : "list") + " keeps the last " +
                         std::to_string(Interpreter::kLogLines));
    out.clear();
    ASSERT_TRUE(session.Execute(c.query, out, error));
    EXPECT_EQ(out, ".\n") << "nothing dropped since";
  }
}

}  // namespace
}  // namespace quarry
