// The deal generator's sequence and the replaceable process clock.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/random.h"

namespace solvenna {
namespace {

// Pins the deal generator to known numbers and checks that the process-wide clock can be swapped
// for a hand-driven one and put back.
TEST(DealRandomTest, SeedOneGivesTheClassicSequence) {
  DealRandom random(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(random.Next(), expected);
}

TEST(DealRandomTest, ReseedingRestartsTheSequence) {
  DealRandom random;  // seed 1
  const int first = random.Next();
  random.Next();
  random.Seed(1);
  EXPECT_EQ(random.Next(), first);
}

TEST(ClockTest, DefaultClockCanBeReplacedAndRestored) {
  ManualClock manual(5000);
  SetDefaultClock(&manual);
  manual.Advance(30);
  EXPECT_EQ(DefaultClock().NowMs(), 5030);
  // Null brings the system clock back. Without this the default would keep pointing at the local
  // manual clock after the test returns.
  SetDefaultClock(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&DefaultClock()), nullptr);
}

TEST(ClockTest, SystemClockIsMonotonicAndNonNegative) {
  SystemClock clock;
  const std::int64_t a = clock.NowMs();
  const std::int64_t b = clock.NowMs();
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
}

}  // namespace
}  // namespace solvenna
