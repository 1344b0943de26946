// Landing, triangle and alternating deals.
#include "framework/deal_moves.h"

#include "model/pile.h"

namespace solvenna {

namespace {
// Reaches the dealt card as the pile's top card, so it must run before another card lands there. A
// null or empty pile is left alone.
void SetTopFace(Pile* pile, int faceDown) {
  if (pile == nullptr || pile->IsEmpty()) return;
  pile->TopCard()->faceDown = faceDown;
  pile->MarkDirty();
}
}  // namespace

LandingDealMove::LandingDealMove() : LandingDealMove(movekind::kLandingDeal) {}

LandingDealMove::LandingDealMove(int moveKind) : DealMove(moveKind) {
  // Game::OnMoveFinished starts the clock when this move ends, so the time spent dealing is not
  // counted.
  startsClock = true;
  isUndo = false;
  // A deal is never recorded: undo right after a deal does nothing.
  SetFlag(moveflag::kRecord, false);
}

void LandingDealMove::OnCardDealt(Pile* pile, int) {
  if (landingFace != face::kKeep) SetTopFace(pile, landingFace);
}

TriangleDealMove::TriangleDealMove() : LandingDealMove(movekind::kTriangleDeal) {}

void TriangleDealMove::OnCardDealt(Pile* pile, int p) {
  LandingDealMove::OnCardDealt(pile, p);
  // Restarting at pass instead of 0 drops one more leading target each round: three targets are
  // dealt 0, 1, 2, then 1, 2, then 2.
  if (nextTarget >= targets_.size()) {
    ++pass;
    nextTarget = static_cast<std::size_t>(pass);
  }
}

AlternatingDealMove::AlternatingDealMove() : LandingDealMove(movekind::kAlternatingDeal) {}

// Does not call the base version, so face::kKeep does not keep the face here: it alternates just
// as face::kDown does.
void AlternatingDealMove::OnCardDealt(Pile* pile, int p) {
  const bool even = p % 2 == 0;
  if (landingFace != face::kUp) {
    SetTopFace(pile, even ? 1 : 0);
  } else {
    SetTopFace(pile, even ? 0 : 1);
  }
}

}  // namespace solvenna
