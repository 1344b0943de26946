// Foundation placement; builds are checked inline in the header.
#include "model/rules.h"

#include "model/pile.h"

namespace solvenna {

bool Foundation::Accepts(const Pile& foundation, const Card& card, int firstBase) const {
  if (foundation.IsEmpty()) {
    if (base != kFirstCard) return card.Rank() == base;
    return firstBase < 0 || card.Rank() == firstBase;
  }
  return build.Follows(*foundation.TopCard(), card);
}

}  // namespace solvenna
