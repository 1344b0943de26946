// The deal generator, with the constants of the classic C-library rand().
#include "platform/random.h"

namespace solvenna {

int DealRandom::Next() {
  state_ = state_ * 214013u + 2531011u;  // uint32 arithmetic wraps mod 2^32
  return static_cast<int>((state_ >> 16) & kMax);
}

}  // namespace solvenna
