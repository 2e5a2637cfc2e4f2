// The stop-signal flag, the handlers that set it and the look at the signals
// that wait while blocked.
#include "platform/stop_signal.h"

#include <time.h>

#include <atomic>
#include <cstdint>

namespace quarry {

namespace {

// Lock-free, so the handler may set it; atomic, so that it is no race to read
// it where the handler did not run.
std::atomic<int> stopRequested{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Set by BlockStopSignals; then StopRequested takes the pending signals. Only
// the main thread touches these.
bool blocked = false;
int64_t nextLookNs = 0;
// A look is a system call of about a microsecond, as long as a whole frame
// of a script: one look every 10 ms costs nothing to see, and a stop waits
// no longer than a frame of the window.
constexpr int64_t kLookEveryNs = 10'000'000;

void OnStopSignal(int) { stopRequested.store(1, std::memory_order_relaxed); }

int64_t CoarseNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

sigset_t StopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  // A closed terminal asks the same: stop and keep the game.
  sigaddset(&stops, SIGHUP);
  return stops;
}

sigset_t LettingStopsThrough(sigset_t mask) {
  sigdelset(&mask, SIGINT);
  sigdelset(&mask, SIGTERM);
  sigdelset(&mask, SIGHUP);
  return mask;
}

void BlockStopSignals() {
  const sigset_t stops = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  blocked = true;
}

void InstallStopSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read that waits on a pipe or a terminal returns, so a driver blocked on its input sees
  // the request at once instead of when the writer closes.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool StopRequested() {
  if (stopRequested.load(std::memory_order_relaxed) != 0) return true;
  if (!blocked) return false;
  const int64_t now = CoarseNowNs();
  if (now < nextLookNs) return false;
  nextLookNs = now + kLookEveryNs;
  const sigset_t stops = StopSignals();
  const timespec noWait{};
  while (sigtimedwait(&stops, nullptr, &noWait) > 0) stopRequested.store(1, std::memory_order_relaxed);
  return stopRequested.load(std::memory_order_relaxed) != 0;
}

void ClearStopRequest() { stopRequested.store(0, std::memory_order_relaxed); }

}  // namespace quarry
