// Setting up a family's pile table, and the face-down top turn every column game makes.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/game.h"
#include "framework/moves.h"

namespace solvenna {

namespace {

// Registers a game's piles from a table, pairing each row with the member piles at the same
// position and aborting through TableMismatch when the two disagree. A pile gets its kind, flags
// and role before AddPile receives it, and the transit pile follows the groups.
[[noreturn]] void TableMismatch(int kind, const char* what) {
  // A programming error in a family: its table and its members cannot both be right.
  std::fprintf(stderr, "solvenna: pile group 0x%x: %s\n", static_cast<unsigned>(kind), what);
  std::abort();
}

}  // namespace

void Game::AddPileGroups(std::span<const PileGroup> groups, std::initializer_list<PileSlots> slots,
                         Pile& transitPile, int transitKind) {
  AddPileGroups(groups, slots);
  transitPile.kind = transitKind;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void Game::AddPileGroups(std::span<const PileGroup> groups,
                         std::initializer_list<PileSlots> slots) {
  // Equal sizes let the loop below advance slot once per row without testing for its end.
  if (groups.size() != slots.size()) TableMismatch(0, "table rows and member groups differ");
  auto slot = slots.begin();
  for (const PileGroup& group : groups) {
    if (group.count < 0 || group.count > static_cast<int>(slot->piles.size())) {
      TableMismatch(group.kind, "more piles than members");
    }
    if (group.count > pilegroup::kIndexBits + 1) TableMismatch(group.kind, "too many piles");
    if (slot->pileClass != group.pileClass) TableMismatch(group.kind, "pile class differs");
    if ((group.kind & pilegroup::kIndexBits) != 0) TableMismatch(group.kind, "kind has index bits");
    for (int i = 0; i < group.count; ++i) {
      Pile* pile = slot->piles[static_cast<std::size_t>(i)];
      // The checks above keep the index within bits that group.kind leaves clear, so the third
      // pile gets group.kind + 2 and the group part survives.
      pile->kind = group.kind + i;
      pile->flags = group.flags;
      pile->emptyMarker = static_cast<std::int16_t>(group.emptyMarker);
      pile->role = group.role;
      AddPile(pile);
    }
    ++slot;
  }
}

// Queues a flip for the first matching pile only, and returns null when no top card in the group
// is face down.
FlipMove* Game::TurnUpFaceDownTop(int group) {
  for (Pile* p : piles) {
    if (!InGroup(p, group) || p->IsEmpty() || !p->TopCard()->IsFaceDown()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({p}, 1);
    // Taken before std::move leaves turn null; the caller does not own the move.
    FlipMove* queued = turn.get();
    QueueMove(std::move(turn));
    return queued;
  }
  return nullptr;
}

}  // namespace solvenna
