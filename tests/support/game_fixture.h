// A headless game on the mining screen with recording services, driven the
// way the script driver drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/widgets.h"
#include "support/test_host.h"

namespace quarry::testing_support {

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(PrefStore* store = nullptr) : session_(1, store) {}

  void SetUp() override { StartGame(); }

  // Loads the mining screen and runs its first frame.
  void StartGame() {
    Run("load Game");
    Frames(1);
  }

  World& W() { return session_.GetGame().GetWorld(); }
  GameState& S() { return session_.GetGame().State(); }
  void Frames(int n, float dt = 1.0f / 60.0f) { session_.RunFrames(n, dt); }

  // Runs script lines; returns what they printed (fails the test on an error).
  std::string Run(const std::string& lines) {
    std::string out, error, all;
    size_t start = 0;
    while (start <= lines.size()) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      out.clear();
      EXPECT_TRUE(session_.Execute(lines.substr(start, end - start), out, error)) << error;
      all += out;
      start = end + 1;
    }
    return all;
  }
  // A one-line query, without its newline.
  std::string Query(const std::string& line) {
    std::string out = Run(line);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Whether the named object (Class or Class.field) is itself active: the script's `active`.
  bool Active(const std::string& what) { return Query("active " + what) == "true"; }
  void Press(const std::string& handler) {
    Run("press " + handler);
    Frames(1);
  }
  void Show(const char* objectName, bool active = true) {
    Object* o = W().FindByName(objectName);
    ASSERT_NE(o, nullptr) << objectName;
    o->SetActive(active);
  }

  TestHost session_;
};

}  // namespace quarry::testing_support
