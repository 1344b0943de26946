// The deal generator: the classic C-library linear congruential generator, so that a game number
// gives the same deal on every machine.
#pragma once

#include <cstdint>

namespace solvenna {

class DealRandom {
 public:
  static constexpr int kMax = 0x7FFF;

  explicit DealRandom(std::uint32_t seed = 1) : state_(seed) {}
  void Seed(std::uint32_t seed) { state_ = seed; }
  // Next value in 0..kMax: state = state * 214013 + 2531011 (mod 2^32), result (state >> 16) &
  // kMax.
  int Next();

 private:
  std::uint32_t state_;
};

}  // namespace solvenna
