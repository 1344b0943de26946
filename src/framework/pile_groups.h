// Pile groups as data: a family declares its piles as a small table of groups (kind, count, pile
// class, flags, empty marker) and Game::AddPileGroups numbers, sets up and registers them in
// table order, the transit pile last. Kind codes are `group + index`, with the group in the bits
// above kIndexBits, so one mask answers "which group, which index" for every family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/pile.h"

namespace solvenna {

namespace pilegroup {
constexpr int kIndexBits = 0xFF;    // the pile's index within its group
constexpr int kMask = ~kIndexBits;  // the group's kind code
}  // namespace pilegroup

// The class of the piles of a group: a plain stack, a fan, or a waste.
enum class PileClass : std::uint8_t { kPile, kFanned, kWaste };

template <class P>
constexpr PileClass PileClassOf() {
  if constexpr (std::is_base_of_v<WastePile, P>) {
    return PileClass::kWaste;
  } else if constexpr (std::is_base_of_v<FannedPile, P>) {
    return PileClass::kFanned;
  } else {
    return PileClass::kPile;
  }
}

// One row of a family's pile table. Pile i of the group gets kind `kind + i`, `flags`,
// `emptyMarker` and `role`.
struct PileGroup {
  int kind = 0;
  int count = 1;
  PileClass pileClass = PileClass::kPile;
  int flags = pileflag::kDefault;
  int emptyMarker = -1;
  PileRole role = PileRole::kOther;
};

// The family's own storage for one group (its member array or single pile), given to
// AddPileGroups in the order of the table. The family keeps its typed, named members; the table
// says what they are.
class PileSlots {
 public:
  template <class P, std::size_t N>
  PileSlots(P (&group)[N])  // NOLINT(google-explicit-constructor): read as a list of members
      : pileClass(PileClassOf<P>()) {
    for (P& p : group) piles.push_back(&p);
  }
  template <class P>
  requires std::is_base_of_v<Pile, P> PileSlots(P& single)  // NOLINT(google-explicit-constructor)
      : pileClass(PileClassOf<P>()) {
    piles.push_back(&single);
  }

  std::vector<Pile*> piles;
  PileClass pileClass;
};

// Where a pile sits: its group's kind code and its index in the group.
struct PilePlace {
  int group = 0;
  int index = -1;
};

constexpr int GroupOf(int kind) { return kind & pilegroup::kMask; }
inline PilePlace PlaceOf(const Pile* pile) {
  if (pile == nullptr) return {};
  return {GroupOf(pile->kind), pile->kind & pilegroup::kIndexBits};
}
// Is `pile` (possibly null) one of group `group`?
inline bool InGroup(const Pile* pile, int group) {
  return pile != nullptr && GroupOf(pile->kind) == group;
}

// The piles of a member array as the list deal and move helpers take (the first `count`).
template <class P, std::size_t N>
std::vector<Pile*> PilesOf(P (&group)[N], int count = static_cast<int>(N)) {
  std::vector<Pile*> out;
  for (int i = 0; i < count && i < static_cast<int>(N); ++i) out.push_back(&group[i]);
  return out;
}

}  // namespace solvenna
