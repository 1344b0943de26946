// The framework's moves and their inverses.
#include "framework/moves.h"

#include <algorithm>
#include <cmath>

#include "model/pile.h"

namespace solvenna {

namespace {

// A null pile yields a default-constructed Point, so callers need no check of their own.
Point NextCardPos(const Pile* pile) {
  Point p;
  if (pile != nullptr) pile->GetNextCardPos(p.x, p.y);
  return p;
}

// Sets the face of the top card of `pile`, when it has one and the face is not "keep".
int SetTopFace(Pile* pile, int faceValue) {
  // Nothing is changed for a null or empty pile, and the result is then 0, the same value as
  // face::kUp.
  if (pile == nullptr || pile->IsEmpty()) return 0;
  Card* top = pile->TopCard();
  const int before = top->faceDown;
  if (faceValue != face::kKeep && top->faceDown != faceValue) {
    top->faceDown = faceValue;
    pile->MarkDirty();
  }
  // The result is the face before the change, not the one now set.
  return before;
}

// How far off the table a dragged stack may follow the stylus: far beyond any screen, yet near
// enough that the stack's rectangle (corner plus a fanned extent) stays within int.
constexpr int kStylusReach = 1 << 20;

// For example, 2000000 becomes 1048576 and -2000000 becomes -1048576, while ordinary screen
// coordinates pass unchanged.
int WithinReach(int v) { return std::clamp(v, -kStylusReach, kStylusReach); }

// Reads just the bits under kGameBits; a null pile reads as 0.
int GameBits(const Pile* pile) { return pile != nullptr ? (pile->flags & pileflag::kGameBits) : 0; }

// Replaces the kGameBits part and leaves the pile's other flags as they are, so bits saved earlier
// can be put back without undoing changes elsewhere in the flags.
void SetGameBits(Pile* pile, int bits) {
  if (pile == nullptr) return;
  pile->flags = (pile->flags & ~pileflag::kGameBits) | (bits & pileflag::kGameBits);
}

}  // namespace

// Flight divides by its tick count and lands on tick ticks - 1, so 0 or a negative value must
// become 1.
int ClampTicks(int ticks) { return ticks < 1 ? 1 : ticks; }

// Null passes straight through when the move has nothing to reverse. The record flag is cleared
// here because some inverses, such as the StackMove a DragMove builds, still carry it from their
// constructor. isUndo matters beyond bookkeeping: StackMove::Step restores pile bits only when it
// is set.
std::unique_ptr<Move> MakeUndo(Move& m) {
  std::unique_ptr<Move> inv = m.CreateInverse();
  if (inv) {
    inv->isUndo = true;
    inv->SetFlag(moveflag::kRecord, false);
    inv->undoOf = m.GetKind();
    inv->tag = m.tag;
  }
  return inv;
}

// ---------------------------------------------------------------------------------------------
// Flight

void Flight::Start(Pile* from, Pile* to, Pile* transit, int count, int ticks, int leaveFace) {
  // Every per-flight state is reset, because CardSequenceMove reuses a single Flight for one card
  // after another. No card moves here; the piles are first read and changed in the first Step, so
  // they may still change until then.
  from_ = from;
  to_ = to;
  transit_ = transit;
  count_ = count;
  ticks_ = ClampTicks(ticks);
  tick_ = 0;
  leaveFace_ = leaveFace;
  moved_ = 0;
  landed_ = false;
  viaTransit_ = false;
  facesBefore_.clear();
}

// Puts the transit pile at its position for the given tick. The fraction is (tick + 1) / ticks_,
// so the first tick already shows movement: over 100 pixels in 4 ticks the cards stand at 25, 50
// and 75, and the fourth tick lands them without calling Place.
void Flight::Place(int tick) {
  // Both ends follow their piles, so cards in flight when the table is laid out again (a resize,
  // a new scale) fly on to the destination's new place.
  const Point start{start_.x + from_->x - fromAt_.x, start_.y + from_->y - fromAt_.y};
  // Looked up anew on each tick, while the start is shifted by however far the source pile has
  // moved since lift-off.
  end_ = NextCardPos(to_);
  const double f = static_cast<double>(tick + 1) / ticks_;
  transit_->x = start.x + static_cast<int>((end_.x - start.x) * f);
  transit_->y = start.y + static_cast<int>((end_.y - start.y) * f);
}

// Returns true once the cards have landed, and keeps doing so without touching the piles. With 4
// ticks, the first call lifts the cards into the transit pile, the second and third move it, and
// the fourth hands the cards to the destination.
bool Flight::Step() {
  if (landed_) return true;
  if (tick_ == 0) {
    // With nothing to move the flight counts as landed at once and moved_ stays 0, which
    // StackMove::CreateInverse reads as nothing to reverse.
    if (from_ == nullptr || to_ == nullptr || from_->IsEmpty() || count_ <= 0) {
      landed_ = true;
      return true;
    }
    // A request for more cards than the pile holds takes the whole pile.
    moved_ = std::min(count_, from_->Count());
    // Faces are noted from the top card down, and before SetTopFace below can change the top one.
    for (int i = 0; i < moved_; ++i) {
      Card* c = from_->CardAt(from_->Count() - 1 - i);
      facesBefore_.push_back(c->faceDown);
    }
    // Only a single card is turned as it leaves; a stack of several keeps its faces whatever
    // leaveFace_ says.
    if (moved_ == 1) SetTopFace(from_, leaveFace_);
    start_ = NextCardPos(from_);
    end_ = NextCardPos(to_);
    // Place measures the source pile's later shifts against this position.
    fromAt_ = {from_->x, from_->y};
    if (ticks_ > 1 && transit_ != nullptr) {
      transit_->Clear();
      Point corner;
      // The lowest card to be lifted marks the corner of the flying stack: with 10 cards and 3
      // moving, that is index 7. This must be asked before the cards leave the source; if it
      // fails, the source's next card position stands in.
      if (from_->GetCardPos(from_->Count() - moved_, corner)) start_ = corner;
      from_->MoveTopCardsTo(moved_, transit_);
      viaTransit_ = true;
      Place(0);
    } else {
      // A one-tick flight skips the transit pile and goes straight to the destination.
      from_->MoveTopCardsTo(moved_, to_);
    }
  } else if (tick_ < ticks_ - 1) {
    Place(tick_);
  }
  // Tested separately rather than as an else branch, so that a one-tick flight both starts and
  // lands within the same call.
  if (tick_ == ticks_ - 1) {
    if (viaTransit_) {
      transit_->MoveTopCardsTo(transit_->Count(), to_);
      transit_->Clear();
    }
    landed_ = true;
  }
  ++tick_;
  return landed_;
}

// ---------------------------------------------------------------------------------------------
// DragMove

DragMove::DragMove() : Move(movekind::kDrag) { flags = moveflag::kRecord | moveflag::kGroupStart; }

// The cards leave the source here, not in the first Step, and lie in the transit pile until a
// destination is set. dx and dy are the offset from the stylus to the corner of the dragged stack.
void DragMove::Init(Pile* source, Pile* transitPile, int count, int dx, int dy, int stylusX,
                    int stylusY) {
  source_ = source;
  transit_ = transitPile;
  dx_ = dx;
  dy_ = dy;
  stylusX_ = WithinReach(stylusX);
  stylusY_ = WithinReach(stylusY);
  // With nothing to pick up, the move is finished from the start and cannot be undone.
  if (source_ == nullptr || transit_ == nullptr || count <= 0 || source_->IsEmpty()) {
    done_ = true;
    undoable = false;
    return;
  }
  count_ = std::min(count, source_->Count());
  transit_->Clear();
  source_->MoveTopCardsTo(count_, transit_);
  transit_->x = stylusX_ + dx_;
  transit_->y = stylusY_ + dy_;
}

// Just stores the clamped position; the stack follows at the next Step.
void DragMove::SetStylus(int x, int y) {
  stylusX_ = WithinReach(x);
  stylusY_ = WithinReach(y);
}

// Setting a destination ends the drag: the next Step drops the cards there. Dropping them back on
// the source changes nothing, so that drag is not undoable.
void DragMove::SetDestination(Pile* destination) {
  destination_ = destination;
  if (destination_ == source_) undoable = false;
}

void DragMove::Step() {
  if (done_) return;
  // No destination yet means the stylus is still down, so the move stays unfinished for as many
  // ticks as the drag lasts.
  if (destination_ == nullptr) {
    transit_->x = stylusX_ + dx_;
    transit_->y = stylusY_ + dy_;
    return;
  }
  // Read before the drop, so that the inverse can give the destination the bits it had without
  // these cards.
  destinationBits_ = GameBits(destination_);
  transit_->MoveTopCardsTo(transit_->Count(), destination_);
  transit_->Clear();
  done_ = true;
}

// The way back is a StackMove of 3 ticks. Its source is this drag's destination, which is why the
// destination's bits are handed over as source bits.
std::unique_ptr<Move> DragMove::CreateInverse() {
  if (destination_ == nullptr || destination_ == source_ || count_ <= 0) return nullptr;
  auto back = std::make_unique<StackMove>();
  back->Init(destination_, source_, transit_, count_, 3);
  back->RestoreSourceBits(destinationBits_);
  return back;
}

// ---------------------------------------------------------------------------------------------
// FlipMove

FlipMove::FlipMove() : Move(movekind::kFlip) { flags = moveflag::kRecord; }

void FlipMove::Init(std::vector<Pile*> piles, int n, int faceValue) {
  piles_ = std::move(piles);
  n_ = n;
  faceValue_ = faceValue;
}

// Works in one of two ways: an inverse carries restore_ and gives each listed card its own earlier
// face, while a plain flip sets the top n_ cards of each pile to faceValue_.
void FlipMove::Step() {
  if (done_) return;
  if (!restore_.empty()) {
    for (const Flipped& f : restore_) {
      // Entries are found by index, so one that the pile no longer reaches is skipped.
      if (f.index < f.pile->Count()) {
        // Kept as well, so that this move can be reversed in its turn (a redo).
        flipped_.push_back({f.pile, f.index, f.pile->CardAt(f.index)->faceDown});
        f.pile->CardAt(f.index)->faceDown = f.faceBefore;
        f.pile->MarkDirty();
      }
    }
  } else {
    for (Pile* pile : piles_) {
      if (pile == nullptr) continue;
      // With n_ = 3, a pile of 7 is flipped from index 4 up; a pile of 2 is flipped whole.
      const int from = std::max(0, pile->Count() - n_);
      for (int i = from; i < pile->Count(); ++i) {
        // The old face must be saved before it is overwritten, since the cards may not all have
        // shown the same face.
        flipped_.push_back({pile, i, pile->CardAt(i)->faceDown});
        pile->CardAt(i)->faceDown = faceValue_;
      }
      pile->MarkDirty();
    }
  }
  done_ = true;
}

// The swapped face passed to Init is not what restores the cards: restore_ is not empty here, so
// Step uses the saved faces and ignores faceValue_.
std::unique_ptr<Move> FlipMove::CreateInverse() {
  if (flipped_.empty()) return nullptr;
  auto inv = std::make_unique<FlipMove>();
  inv->Init(piles_, n_, faceValue_ == face::kUp ? face::kDown : face::kUp);
  inv->restore_ = flipped_;
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

// ---------------------------------------------------------------------------------------------
// PileTransferMove

PileTransferMove::PileTransferMove() : Move(movekind::kPileTransfer) { flags = moveflag::kRecord; }

void PileTransferMove::Init(Pile* source, Pile* destination, int faceValue) {
  source_ = source;
  destination_ = destination;
  faceValue_ = faceValue;
}

void PileTransferMove::Step() {
  if (done_) return;
  // Set before the null check, so a transfer without both piles still finishes, with moved_ left
  // as it was.
  done_ = true;
  if (source_ == nullptr || destination_ == nullptr) return;
  // A negative limit_ means the whole pile; a limit of 3 on a pile of 5 takes the top 3.
  const int take = limit_ < 0 ? source_->Count() : std::min(limit_, source_->Count());
  // The visible count is noted before any card leaves the waste pile.
  if (auto* waste = dynamic_cast<WastePile*>(source_)) shownBefore_ = waste->visible;
  // Cards go one at a time from the top, so their order on the destination is reversed.
  for (int k = 0; k < take; ++k) {
    // A copy is needed because the card is removed from the source before it is added to the
    // destination.
    Card c = *source_->TopCard();
    facesBefore_.push_back(c.faceDown);
    // Saved faces take precedence over faceValue_, so an inverse can rebuild a pile of mixed
    // faces.
    if (static_cast<std::size_t>(k) < restoreFaces_.size()) {
      c.faceDown = restoreFaces_[static_cast<std::size_t>(k)];
    } else if (faceValue_ == face::kUp || faceValue_ == face::kDown) {
      c.faceDown = faceValue_;
    }
    source_->RemoveCardAt(source_->Count() - 1);
    destination_->AddCard(c);
  }
  moved_ = take;
  source_->MarkDirty();
  destination_->MarkDirty();
  // The visible count is put back only after the last card has been added.
  if (auto* waste = dynamic_cast<WastePile*>(destination_); waste != nullptr && restoreShown_) {
    waste->SetVisibleCount(*restoreShown_);
  }
}

// Take a source of A, B, C with C on top. C moves first, so the destination receives C, B, A and
// facesBefore_ has the same order. The inverse meets A first, which is why the face list is turned
// round.
std::unique_ptr<Move> PileTransferMove::CreateInverse() {
  if (moved_ == 0) return nullptr;
  auto inv = std::make_unique<PileTransferMove>();
  int back = face::kKeep;
  if (faceValue_ == face::kUp) back = face::kDown;
  if (faceValue_ == face::kDown) back = face::kUp;
  inv->Init(destination_, source_, back);
  // Without this limit the inverse would also take cards that lay on the destination before the
  // transfer.
  inv->limit_ = moved_;
  inv->restoreShown_ = shownBefore_;
  // The inverse takes the cards in the reverse of the order they arrived.
  inv->restoreFaces_.assign(facesBefore_.rbegin(), facesBefore_.rend());
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

// ---------------------------------------------------------------------------------------------
// StackMove

StackMove::StackMove() : Move(movekind::kStack) { flags = moveflag::kRecord; }

void StackMove::Init(Pile* source, Pile* destination, Pile* transitPile, int count, int ticks) {
  source_ = source;
  destination_ = destination;
  transit_ = transitPile;
  count_ = count;
  ticks_ = ticks;
}

void StackMove::Step() {
  // The destination's bits are read and the flight set up at the first tick rather than in Init,
  // so both reflect the table as the move begins.
  if (!started_) {
    started_ = true;
    destinationBits_ = GameBits(destination_);
    flight_.Start(source_, destination_, transit_, count_, ticks_, face::kKeep);
  }
  // Bits are restored once the cards have left the source, and only in an undo. A move that
  // RedoMove builds comes directly from CreateInverse, not MakeUndo, so isUndo is false there and
  // the bits stay untouched.
  if (flight_.Step() && isUndo && restoresBits_) SetGameBits(source_, restoreBits_);
}

// Uses the number of cards that really moved, which is less than count_ when the source was
// shorter.
std::unique_ptr<Move> StackMove::CreateInverse() {
  if (flight_.Moved() == 0) return nullptr;
  auto back = std::make_unique<StackMove>();
  back->Init(destination_, source_, transit_, flight_.Moved(), ticks_);
  back->RestoreSourceBits(destinationBits_);
  back->SetFlag(moveflag::kRecord, false);
  return back;
}

// ---------------------------------------------------------------------------------------------
// CardSequenceMove

CardSequenceMove::CardSequenceMove(int moveKind) : Move(moveKind) { flags = moveflag::kRecord; }

// Picks the next card and starts its flight, from the recorded plan when replaying and from the
// subclass's NextTransfer otherwise. False means the sequence is over.
bool CardSequenceMove::StartNext() {
  Transfer next;
  bool have = false;
  if (replaying_) {
    while (planPos_ < plan_.size()) {
      next = plan_[planPos_++];
      // Plan entries whose source has run empty are passed over, and the replay goes on with the
      // next.
      if (next.from != nullptr && !next.from->IsEmpty()) {
        have = true;
        break;
      }
    }
  } else {
    have = NextTransfer(next);
  }
  if (!have) return false;
  // A transfer without both piles or without a card to take ends the whole sequence, not just this
  // card.
  if (next.from == nullptr || next.to == nullptr || next.from->IsEmpty()) return false;
  // Must be read before the flight begins, as its first step may turn the card. ReversedPlan needs
  // the old face.
  next.faceBefore = next.from->TopCard()->faceDown;
  current_ = next;
  flight_.Start(next.from, next.to, transit, 1, next.ticks, next.leaveFace);
  flying_ = true;
  return true;
}

// One call may advance a single flight by a tick or carry many cards to their end, depending on
// animated and batch_. OnBegin runs once before the first card, and OnFinish once at the end, even
// when no card could move.
void CardSequenceMove::Step() {
  if (done_) return;
  if (!begun_) {
    begun_ = true;
    OnBegin();
  }
  for (;;) {
    if (!flying_ && !StartNext()) {
      done_ = true;
      OnFinish();
      return;
    }
    if (flight_.Step()) {
      flying_ = false;
      // Entered in the list before the hooks run, so OnLanded and NextTransfer already see this
      // card as landed.
      done.push_back(current_);
      // Has to come before StartNext: DealMove's NextTransfer may advance pass, and OnCardDealt
      // needs the pass of the card that just landed.
      OnLanded(current_);
      // Look ahead at once, so the move is done on the tick its last card lands.
      if (!StartNext()) {
        done_ = true;
        OnFinish();
        return;
      }
    }
    // Without animation the loop runs every remaining card to its end within this one call.
    if (!animated) continue;
    // A step ends after a card step at which the number of landed cards is a multiple of the
    // batch size; with a batch of 1 every card flies tick by tick.
    if (static_cast<int>(done.size()) % batch_ == 0) return;
  }
}

// The last card to land lies on top, so it has to go back first. Each entry swaps the two piles
// and uses the face the card had before as the face it gets on leaving.
std::vector<Transfer> CardSequenceMove::ReversedPlan() const {
  std::vector<Transfer> plan;
  plan.reserve(done.size());
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    Transfer t;
    t.from = it->to;
    t.to = it->from;
    t.ticks = it->ticks;
    t.leaveFace = it->faceBefore;
    plan.push_back(t);
  }
  return plan;
}

// ---------------------------------------------------------------------------------------------
// CardMove

CardMove::CardMove() : CardSequenceMove(movekind::kCard) {}

void CardMove::Init(Pile* source, Pile* destination, Pile* transitPile, int ticks) {
  source_ = source;
  destination_ = destination;
  transit = transitPile;
  ticks_ = ticks;
}

bool CardMove::NextTransfer(Transfer& next) {
  // The single transfer is handed out once; the second request ends the sequence.
  if (given_) return false;
  given_ = true;
  next.from = source_;
  next.to = destination_;
  next.ticks = ticks_;
  next.leaveFace = leaveFace;
  return true;
}

std::unique_ptr<Move> CardMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<CardMove>();
  inv->Init(destination_, source_, transit, ticks_);
  // A move that kept the face is reversed by keeping it too; otherwise the card gets back the face
  // recorded before it was turned.
  inv->leaveFace = leaveFace == face::kKeep ? face::kKeep : done.front().faceBefore;
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

// ---------------------------------------------------------------------------------------------
// MultiCardMove, DrawMove, UndoDrawMove

MultiCardMove::MultiCardMove() : MultiCardMove(movekind::kMultiCard) {}
MultiCardMove::MultiCardMove(int moveKind) : CardSequenceMove(moveKind) {}

void MultiCardMove::Init(Pile* source, Pile* destination, Pile* transitPile, int count, int ticks) {
  source_ = source;
  destination_ = destination;
  transit = transitPile;
  count_ = count;
  ticks_ = ticks;
}

bool MultiCardMove::NextTransfer(Transfer& next) {
  // Stops at count_ cards or when the source runs dry, whichever comes first.
  if (CardsMoved() >= count_ || source_ == nullptr || source_->IsEmpty()) return false;
  next.from = source_;
  next.to = destination_;
  next.ticks = ticks_;
  next.leaveFace = leaveFace;
  return true;
}

// Together with OnFinish this brackets the transfers, so the destination gets one OnBeginDeal and
// one OnEndDeal however many cards arrive.
void MultiCardMove::OnBegin() {
  if (destination_ != nullptr) destination_->OnBeginDeal();
}

void MultiCardMove::OnFinish() {
  if (destination_ != nullptr) destination_->OnEndDeal();
}

// The plan drives the transfers of the inverse, but Init is still needed: OnBegin and OnFinish
// work on source_ and destination_, here swapped.
void MultiCardMove::FillInverse(MultiCardMove& inverse) const {
  inverse.Init(destination_, source_, transit, CardsMoved(), ticks_);
  inverse.SetBatch(Batch());
  inverse.animated = animated;
  inverse.UsePlan(ReversedPlan(), transit);
  inverse.SetFlag(moveflag::kRecord, false);
}

std::unique_ptr<Move> MultiCardMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<MultiCardMove>();
  FillInverse(*inv);
  return inv;
}

DrawMove::DrawMove() : MultiCardMove(movekind::kDraw) {}

void DrawMove::OnBegin() {
  // The visible count is saved before OnBeginDeal is called and before any drawn card lands.
  if (auto* waste = dynamic_cast<WastePile*>(destination_)) shownBefore_ = waste->visible;
  MultiCardMove::OnBegin();
}

std::unique_ptr<Move> DrawMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<UndoDrawMove>();
  FillInverse(*inv);
  inv->SetShownCount(shownBefore_);
  return inv;
}

UndoDrawMove::UndoDrawMove() : MultiCardMove(movekind::kUndoDraw) {}

void UndoDrawMove::OnFinish() {
  MultiCardMove::OnFinish();
  // In the undo the waste pile is the source. Its earlier visible count is set last, after the
  // drawn cards have left it.
  if (auto* waste = dynamic_cast<WastePile*>(source_); waste != nullptr && shown_) {
    waste->SetVisibleCount(*shown_);
  }
}

// ---------------------------------------------------------------------------------------------
// DistributeMove, GatherMove, DealMove

DistributeMove::DistributeMove() : DistributeMove(movekind::kDistribute) {}
DistributeMove::DistributeMove(int moveKind) : CardSequenceMove(moveKind) {}

void DistributeMove::Init(Pile* source, std::vector<Pile*> targets, Pile* transitPile, int count,
                          int ticks) {
  source_ = source;
  targets_ = std::move(targets);
  transit = transitPile;
  count_ = count;
  ticks_ = ticks;
}

// Scales the flight time by distance so that cards fly at about the same speed. With 10 ticks and
// the farthest target 400 away, a target at 200 takes 5 ticks and one at 300 takes 8. The minimum
// of 2 also keeps the card passing through the transit pile.
int DistributeMove::TicksFor(std::size_t target) const {
  const int ticks = ClampTicks(ticks_);
  if (source_ == nullptr || target >= targets_.size() || targets_[target] == nullptr) return ticks;
  auto distance = [this](const Pile* p) {
    return std::hypot(static_cast<double>(p->x - source_->x),
                      static_cast<double>(p->y - source_->y));
  };
  double farthest = 0.0;
  for (const Pile* p : targets_) {
    if (p != nullptr) farthest = std::max(farthest, distance(p));
  }
  // All targets where the source lies: every flight takes the full length.
  if (farthest <= 0.0) return std::max(2, ticks);
  const int n = static_cast<int>(std::floor(ticks * distance(targets_[target]) / farthest + 0.5));
  return std::max(2, n);
}

bool DistributeMove::NextTransfer(Transfer& next) {
  if (source_ == nullptr || source_->IsEmpty() || next_ >= targets_.size()) return false;
  // A negative count_ sets no limit; each target still gets at most one card.
  if (count_ >= 0 && CardsMoved() >= count_) return false;
  next.from = source_;
  next.to = targets_[next_];
  next.ticks = TicksFor(next_);
  next.leaveFace = leaveFace;
  ++next_;
  return true;
}

// The reversed plan is replayed by a GatherMove, whose own inverse is in turn a DistributeMove, so
// undo and redo can alternate.
std::unique_ptr<Move> DistributeMove::CreateInverse() {
  if (done.empty()) return nullptr;
  return GatherMove::Replaying(ReversedPlan(), transit);
}

GatherMove::GatherMove() : CardSequenceMove(movekind::kGather) {}

void GatherMove::Init(std::vector<Pile*> sources, Pile* destination, Pile* transitPile, int count,
                      int ticks) {
  sources_ = std::move(sources);
  destination_ = destination;
  transit = transitPile;
  count_ = count;
  ticks_ = ticks;
}

std::unique_ptr<GatherMove> GatherMove::Replaying(std::vector<Transfer> plan, Pile* transitPile) {
  auto g = std::make_unique<GatherMove>();
  // The replay takes its piles from the plan; destination_ is filled in from the first entry and
  // stays unset for an empty plan.
  if (!plan.empty()) g->destination_ = plan.front().to;
  g->UsePlan(std::move(plan), transitPile);
  g->SetFlag(moveflag::kRecord, false);
  return g;
}

bool GatherMove::NextTransfer(Transfer& next) {
  if (count_ >= 0 && CardsMoved() >= count_) return false;
  while (next_ < sources_.size()) {
    Pile* source = sources_[next_++];
    // Unusable sources are passed over here, since returning one would make StartNext end the
    // gathering. The destination itself is skipped so that it does not feed its own pile.
    if (source == nullptr || source->IsEmpty() || source == destination_) continue;
    next.from = source;
    next.to = destination_;
    next.ticks = ticks_;
    next.leaveFace = leaveFace;
    return true;
  }
  return false;
}

std::unique_ptr<Move> GatherMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<DistributeMove>();
  inv->UsePlan(ReversedPlan(), transit);
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

DealMove::DealMove() : DealMove(movekind::kDeal) {}
DealMove::DealMove(int moveKind) : DistributeMove(moveKind) {}

// Deals one card to each target per pass. With 7 targets, after the card for index 6 nextTarget is
// 7, so the next request raises pass by 1 and starts again at index 0.
bool DealMove::NextTransfer(Transfer& next) {
  if (source_ == nullptr || source_->IsEmpty() || targets_.empty()) return false;
  // The wrap is skipped for the first card, so a deal that starts with nextTarget past the last
  // target ends at once instead of beginning a new pass.
  if (!first_) {
    if (nextTarget >= targets_.size()) {
      ++pass;
      nextTarget = 0;
    }
  }
  if (pass >= passes) return false;
  if (nextTarget >= targets_.size()) return false;
  first_ = false;
  next.from = source_;
  next.to = targets_[nextTarget];
  next.ticks = TicksFor(nextTarget);
  next.leaveFace = leaveFace;
  ++nextTarget;
  return true;
}

void DealMove::OnLanded(const Transfer& t) { OnCardDealt(t.to, pass); }

// Does nothing by default; it is the hook for deals that act on each landed card.
void DealMove::OnCardDealt(Pile*, int) {}

// ---------------------------------------------------------------------------------------------
// LayerGatherMove, LayerDistributeMove

LayerGatherMove::LayerGatherMove() : CardSequenceMove(movekind::kLayerGather) {}

void LayerGatherMove::Init(std::vector<Pile*> piles, Pile* destination, Pile* transitPile, int,
                           int ticks) {
  // The unnamed count parameter is ignored: all cards of the listed piles are gathered.
  piles_ = std::move(piles);
  destination_ = destination;
  transit = transitPile;
  ticks_ = ticks;
}

// Clears the piles level by level from the tallest down. Heights 3, 1, 2 give pile 0 at layer 3,
// piles 0 and 2 at layer 2, then piles 0, 1 and 2 at layer 1. This relies on each card having left
// its pile before the next request.
bool LayerGatherMove::NextTransfer(Transfer& next) {
  // A negative layer_ means the heights have not been measured yet; this happens at the first
  // request, not in Init.
  if (layer_ < 0) {
    layer_ = 0;
    for (const Pile* p : piles_) {
      if (p != nullptr && p != destination_) layer_ = std::max(layer_, p->Count());
    }
    index_ = 0;
  }
  while (layer_ > 0) {
    while (index_ < piles_.size()) {
      Pile* p = piles_[index_++];
      if (p != nullptr && p != destination_ && p->Count() == layer_) {
        next.from = p;
        next.to = destination_;
        next.ticks = ticks_;
        next.leaveFace = leaveFace;
        return true;
      }
    }
    --layer_;
    index_ = 0;
  }
  return false;
}

std::unique_ptr<Move> LayerGatherMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<LayerDistributeMove>();
  inv->UsePlan(ReversedPlan(), transit);
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

LayerDistributeMove::LayerDistributeMove() : CardSequenceMove(movekind::kLayerDistribute) {}

void LayerDistributeMove::Init(std::vector<Pile*> piles, Pile* source, Pile* transitPile,
                               std::vector<int> counts, int ticks) {
  piles_ = std::move(piles);
  source_ = source;
  transit = transitPile;
  counts_ = std::move(counts);
  ticks_ = ticks;
  // Layers count from 1, and index_ runs down from the last pile to 0.
  layer_ = 1;
  index_ = static_cast<int>(piles_.size()) - 1;
}

// Counts of 3, 1, 2 give piles 2, 1, 0 in layer 1, piles 2 and 0 in layer 2, and pile 0 in layer
// 3. The position is kept in layer_ and index_ between calls.
bool LayerDistributeMove::NextTransfer(Transfer& next) {
  if (source_ == nullptr || source_->IsEmpty()) return false;
  int highest = 0;
  for (int c : counts_) highest = std::max(highest, c);
  // The reverse of a layer gather: layer 1 first, each layer in reverse pile order.
  while (layer_ <= highest) {
    while (index_ >= 0) {
      const int i = index_--;
      // A pile without an entry in counts_ gets no cards, and neither does a null pile.
      if (static_cast<std::size_t>(i) < counts_.size() &&
          counts_[static_cast<std::size_t>(i)] >= layer_ &&
          piles_[static_cast<std::size_t>(i)] != nullptr) {
        next.from = source_;
        next.to = piles_[static_cast<std::size_t>(i)];
        next.ticks = ticks_;
        next.leaveFace = leaveFace;
        return true;
      }
    }
    ++layer_;
    index_ = static_cast<int>(piles_.size()) - 1;
  }
  return false;
}

std::unique_ptr<Move> LayerDistributeMove::CreateInverse() {
  if (done.empty()) return nullptr;
  auto inv = std::make_unique<LayerGatherMove>();
  inv->UsePlan(ReversedPlan(), transit);
  inv->SetFlag(moveflag::kRecord, false);
  return inv;
}

// --- Redo ------------------------------------------------------------------------------------

RedoMove::RedoMove(RedoStep step, std::shared_ptr<const RedoSnapshot> before, bool last)
    : Move(movekind::kRedo), step_(std::move(step)), before_(std::move(before)), last_(last) {
  // Reads step_ because the parameter has already been moved from.
  animated = step_.original != nullptr && step_.original->animated;
}

// A redo is played as the inverse of the recorded inverse, built at the first tick. That inverse
// must have run already, since moves that have moved nothing return null from CreateInverse. Any
// failure is remembered in failed_, and later steps do nothing.
void RedoMove::Step() {
  if (failed_) return;
  if (player_ == nullptr) {
    if (step_.original == nullptr || step_.inverse == nullptr) {
      failed_ = true;
      return;
    }
    player_ = step_.inverse->CreateInverse();
    if (player_ == nullptr) {
      failed_ = true;
      return;
    }
    // The constructors of many moves set the record flag, so it is cleared here to keep the
    // replayed move from being recorded on its own.
    player_->SetFlag(moveflag::kRecord, false);
  }
  player_->Step();
}

}  // namespace solvenna
