// Fuzzes the script driver. The input is a script. Every line either runs
// or answers "error: line N: ..." on one line and nothing else, after which
// the script stops; nothing crashes, and no line runs long (frames are
// capped low here to keep each run quick).
#include <cstdint>
#include <sstream>
#include <string>

#include "check.h"
#include "support/test_host.h"

namespace {

using quarry::fuzz::Check;

// The game with few frames a line, and no file read or written by a line.
class QuickSession : public quarry::testing_support::TestHost {
 public:
  void RunFrames(int count, float dt) override { TestHost::RunFrames(count < 20 ? count : 20, dt); }
  bool WriteScriptFile(const std::string&, std::string_view, std::string& error) override {
    error = "no files here";
    return false;
  }
  bool ReadScriptFile(const std::string&, quarry::SaveCopy&, std::string& error) override {
    error = "no files here";
    return false;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  QuickSession session;

  // Line by line, as Run reads them.
  std::istringstream lines(script);
  std::string line, output, error;
  int number = 0;
  bool failed = false;
  while (std::getline(lines, line) && number < 200) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    output.clear();
    if (session.Execute(line, output, error)) {
      Check(output.empty() || output.back() == '\n', "line " + std::to_string(number) + " printed a partial line");
      continue;
    }
    Check(output.empty(), "line " + std::to_string(number) + " printed output before its error");
    Check(!error.empty() && error.find('\n') == std::string::npos,
          "line " + std::to_string(number) + " gave an empty or multi-line error: " + error);
    failed = true;
    break;
  }

  // The same script through Run, on a fresh game, says the same.
  if (number < 200) {
    QuickSession fresh;
    std::istringstream in(script);
    std::ostringstream out, err;
    const bool ok = fresh.RunScript(in, out, err);
    Check(ok == !failed, "Run and Execute disagree");
    if (failed)
      Check(err.str() == "error: line " + std::to_string(number) + ": " + error + "\n", "error text");
    else
      Check(err.str().empty(), "a good script wrote to the error stream");
  }
  return 0;
}
