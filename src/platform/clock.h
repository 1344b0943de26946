// Millisecond tick clock behind an interface, so tests set the time.
#pragma once

#include <cstdint>

namespace solvenna {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed point (boot for the system clock); never negative.
  virtual std::int64_t NowMs() const = 0;
};

// The monotonic system clock, counted from boot so that tick-derived numbers differ between runs.
class SystemClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t start = 0) : now_(start) {}
  std::int64_t NowMs() const override { return now_; }
  void Set(std::int64_t ms) { now_ = ms; }
  void Advance(std::int64_t ms) { now_ += ms; }

 private:
  std::int64_t now_;
};

// The process clock: the system clock unless a test or the program installs another (not owned;
// null restores the system clock).
Clock& DefaultClock();
void SetDefaultClock(Clock* clock);

}  // namespace solvenna
