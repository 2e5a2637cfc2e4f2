// Runs every scenario script under scenarios/ and compares what it prints
// with the expected output beside it (NAME.qs and NAME.out).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "support/test_host.h"

namespace quarry {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// Runs when gtest registers the tests, before any of them starts. Other files in the folder, such
// as the .out files, are passed over.
std::vector<fs::path> Scenarios() {
  std::vector<fs::path> out;
  const fs::path dir = fs::path(QUARRY_TEST_DATA) / "script" / "scenarios";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".qs") out.push_back(e.path());
  // directory_iterator promises no order, so sorting keeps the tests in the same order on every
  // machine.
  std::sort(out.begin(), out.end());
  return out;
}

class ScenarioTest : public testing::TestWithParam<fs::path> {};

TEST_P(ScenarioTest, PrintsTheExpectedOutput) {
  const fs::path script = GetParam();
  fs::path expectedPath = script;
  expectedPath.replace_extension(".out");
  // A script without its .out file stops here, before it is run.
  ASSERT_TRUE(fs::exists(expectedPath)) << "missing " << expectedPath;
  testing_support::TestHost session(1);
  std::ifstream in(script);
  std::ostringstream out, err;
  const bool ok = session.RunScript(in, out, err);
  // EXPECT rather than ASSERT, so a script that fails still has its output compared.
  EXPECT_TRUE(ok) << err.str();
  EXPECT_EQ(out.str(), ReadFile(expectedPath)) << "script " << script.filename();
}

// gtest allows only letters, digits and underscores in these names, so a-b.qs runs as a_b. Names
// must also be unique: a-b.qs beside a_b.qs would clash.
INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace quarry
