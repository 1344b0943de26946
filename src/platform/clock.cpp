// The monotonic system clock and the replaceable process clock.
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace solvenna {

namespace {
// Null while the system clock is in use.
std::atomic<Clock*> installedClock{nullptr};
}  // namespace

std::int64_t SystemClock::NowMs() const {
  // steady_clock is CLOCK_MONOTONIC on Linux: counted from boot, so it differs between runs.
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
}

Clock& DefaultClock() {
  static SystemClock systemClock;
  Clock* installed = installedClock.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : systemClock;
}

void SetDefaultClock(Clock* clock) { installedClock.store(clock, std::memory_order_release); }

}  // namespace solvenna
