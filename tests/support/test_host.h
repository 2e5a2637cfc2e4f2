// A started host without a screen, with the scripted services: the game as
// the script driver runs it.
#pragma once

#include <cstdint>

#include "app/host.h"

namespace quarry::testing_support {

class TestHost : public Host {
 public:
  // store: one the test keeps and looks into; in memory without one.
  explicit TestHost(uint64_t seed = 1, PrefStore* store = nullptr) : Host(HostConfig{.seed = seed}) {
    if (store) BorrowStore(*store);
    Start();
  }
};

}  // namespace quarry::testing_support
