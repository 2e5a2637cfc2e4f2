// A started host without a screen, with the scripted services: the game as
// the script driver runs it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/host.h"

namespace quarry::testing_support {

class TestHost : public Host {
 public:
  // store: one the test keeps and looks into; in memory without one.
  explicit TestHost(uint64_t seed = 1, PrefStore* store = nullptr) : Host(HostConfig{.seed = seed, .files = &Files()}) {
    if (store) BorrowStore(*store);
    Start();
  }

  // The disk's files, for the script's save commands.
  static SaveFiles& Files() {
    static SaveFiles files;
    return files;
  }
};

// Runs a script's lines, failing the test on an error; returns what they
// printed.
inline std::string Lines(Host& host, const std::string& lines) {
  std::string out, error;
  EXPECT_TRUE(host.RunLines(lines, out, error)) << error;
  return out;
}

}  // namespace quarry::testing_support
