// The framework's moves: a drag, flips, whole-pile transfers, single-card and multi-card flights,
// deals and gathers. Each move records exactly what it did, so its inverse puts back those cards
// and no others, with the faces they had.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/move.h"
#include "framework/undo_stack.h"
#include "platform/bitmap.h"

namespace solvenna {

class Pile;

// Ticks below 1 count as 1, so every flight ends.
int ClampTicks(int ticks);

// A card (or a stack of cards) flying from one pile to another through the transit pile.
// Tick 0 lifts it (straight onto the destination when there is no transit pile or only one
// tick), the ticks between move the transit pile along the line between the piles' next-card
// places, the last tick lands it.
class Flight {
 public:
  void Start(Pile* from, Pile* to, Pile* transit, int count, int ticks, int leaveFace);
  // One tick; true once the cards have landed (or there was nothing to move).
  bool Step();
  bool IsLanded() const { return landed_; }
  // Cards actually taken from the source, and the face of each before it left (top first).
  int Moved() const { return moved_; }
  const std::vector<int>& FacesBefore() const { return facesBefore_; }

 private:
  void Place(int tick);

  Pile* from_ = nullptr;
  Pile* to_ = nullptr;
  Pile* transit_ = nullptr;
  int count_ = 1;
  int ticks_ = 1;
  int tick_ = 0;
  int leaveFace_ = face::kKeep;
  int moved_ = 0;
  bool viaTransit_ = false;
  bool landed_ = false;
  Point start_;
  Point end_;
  Point fromAt_;  // the source's place when the cards left it
  std::vector<int> facesBefore_;
};

// Kind 4: the cards lifted by the stylus, following it until a destination is chosen.
class DragMove final : public Move {
 public:
  DragMove();
  // Lifts the top `count` cards of `source` into the (cleared) transit pile; (dx, dy) is the
  // offset of the lifted cards' corner from the stylus.
  void Init(Pile* source, Pile* transitPile, int count, int dx, int dy, int stylusX, int stylusY);
  void SetStylus(int x, int y);
  // Where the cards go on the next step; the source itself when the drop was refused.
  void SetDestination(Pile* destination);
  void Step() override;
  bool IsDone() const override { return done_; }
  std::unique_ptr<Move> CreateInverse() override;

  Pile* Source() const { return source_; }
  Pile* Destination() const { return destination_; }
  int Count() const { return count_; }

 private:
  Pile* source_ = nullptr;
  Pile* transit_ = nullptr;
  Pile* destination_ = nullptr;
  int count_ = 0;
  int dx_ = 0;
  int dy_ = 0;
  int stylusX_ = 0;
  int stylusY_ = 0;
  int destinationBits_ = 0;
  bool done_ = false;
};

// Kind 5: turns the top n cards of each pile to one face.
class FlipMove final : public Move {
 public:
  FlipMove();
  void Init(std::vector<Pile*> piles, int n, int faceValue = face::kUp);
  void Step() override;
  bool IsDone() const override { return done_; }
  std::unique_ptr<Move> CreateInverse() override;

 private:
  struct Flipped {
    Pile* pile;
    int index;
    int faceBefore;
  };
  std::vector<Pile*> piles_;
  int n_ = 1;
  int faceValue_ = face::kUp;
  std::vector<Flipped> flipped_;
  std::vector<Flipped> restore_;  // an inverse puts these faces back
  bool done_ = false;
};

// Kind 6: every card of the source onto the destination in one step, order reversed.
class PileTransferMove final : public Move {
 public:
  PileTransferMove();
  void Init(Pile* source, Pile* destination, int faceValue = face::kKeep);
  void Step() override;
  bool IsDone() const override { return done_; }
  std::unique_ptr<Move> CreateInverse() override;

 private:
  Pile* source_ = nullptr;
  Pile* destination_ = nullptr;
  int faceValue_ = face::kKeep;
  int limit_ = -1;                 // an inverse takes back only the cards that came
  std::vector<int> restoreFaces_;  // and gives them their faces, in the order they are taken
  std::vector<int> facesBefore_;
  int moved_ = 0;
  // A waste source's shown-card count, put back by the inverse (which may be below 0: a waste
  // counts down by what leaves it), and none when the source is no waste.
  std::optional<int> shownBefore_;
  std::optional<int> restoreShown_;
  bool done_ = false;
};

// Kind 11: the top `count` cards together, keeping their order.
class StackMove final : public Move {
 public:
  StackMove();
  void Init(Pile* source, Pile* destination, Pile* transit, int count, int ticks);
  void Step() override;
  bool IsDone() const override { return flight_.IsLanded() && started_; }
  std::unique_ptr<Move> CreateInverse() override;

  // For an inverse: the game-defined bits the source pile had before the reversed move landed.
  void RestoreSourceBits(int bits) {
    restoreBits_ = bits;
    restoresBits_ = true;
  }

 private:
  Pile* source_ = nullptr;
  Pile* destination_ = nullptr;
  Pile* transit_ = nullptr;
  int count_ = 1;
  int ticks_ = 3;
  int destinationBits_ = 0;
  int restoreBits_ = 0;
  bool restoresBits_ = false;
  bool started_ = false;
  Flight flight_;
};

// One card of a card-by-card move: where it went and the face it had before it left.
struct Transfer {
  Pile* from = nullptr;
  Pile* to = nullptr;
  int ticks = 1;
  int leaveFace = face::kKeep;
  int faceBefore = 0;
};

// Moves made of single-card flights played one after another (kinds 7-10, 12, 13, 19, 30, 31).
// Subclasses say which card flies next; the base flies it, honours the batch size and `animated`,
// and records every flight so that the inverse replays exactly those cards backwards.
class CardSequenceMove : public Move {
 public:
  explicit CardSequenceMove(int moveKind);
  void Step() override;
  bool IsDone() const override { return done_; }

  void SetBatch(int n) { batch_ = n < 1 ? 1 : n; }
  int Batch() const { return batch_; }
  void SetLeaveFace(int faceValue) { leaveFace = faceValue; }
  const std::vector<Transfer>& Done() const { return done; }
  int CardsMoved() const { return static_cast<int>(done.size()); }
  // Makes this move replay `plan` (an inverse's reversed record) instead of following its rule.
  void UsePlan(std::vector<Transfer> plan, Pile* transitPile) {
    plan_ = std::move(plan);
    transit = transitPile;
    replaying_ = true;
  }

  int leaveFace = face::kKeep;

 protected:
  // The next card to fly, or false when the move is complete. Called after each landing.
  virtual bool NextTransfer(Transfer& next) = 0;
  // Called once before the first flight and once after the last.
  virtual void OnBegin() {}
  virtual void OnFinish() {}
  // Called after each card has landed.
  virtual void OnLanded(const Transfer&) {}
  // The reversed record as a plan for an inverse, faces restored.
  std::vector<Transfer> ReversedPlan() const;
  Pile* transit = nullptr;
  std::vector<Transfer> done;

 private:
  bool StartNext();

  std::vector<Transfer> plan_;
  std::size_t planPos_ = 0;
  bool replaying_ = false;
  bool begun_ = false;
  bool done_ = false;
  bool flying_ = false;
  int batch_ = 1;
  Transfer current_;
  Flight flight_;
};

// Kind 7: the top card from source to destination.
class CardMove final : public CardSequenceMove {
 public:
  CardMove();
  void Init(Pile* source, Pile* destination, Pile* transitPile, int ticks);
  std::unique_ptr<Move> CreateInverse() override;

 protected:
  bool NextTransfer(Transfer& next) override;

 private:
  Pile* source_ = nullptr;
  Pile* destination_ = nullptr;
  int ticks_ = 3;
  bool given_ = false;
};

// Kind 8: `count` cards one at a time from the top of the source; the destination is told
// before the first and after the last (a waste then fans them).
class MultiCardMove : public CardSequenceMove {
 public:
  MultiCardMove();
  void Init(Pile* source, Pile* destination, Pile* transitPile, int count, int ticks);
  std::unique_ptr<Move> CreateInverse() override;

  Pile* Source() const { return source_; }
  Pile* Destination() const { return destination_; }

 protected:
  explicit MultiCardMove(int moveKind);
  bool NextTransfer(Transfer& next) override;
  void OnBegin() override;
  void OnFinish() override;
  // Fills an inverse of any multi-card kind with the reversed record.
  void FillInverse(MultiCardMove& inverse) const;

  Pile* source_ = nullptr;
  Pile* destination_ = nullptr;
  int count_ = 1;
  int ticks_ = 3;
};

// Kind 13: a draw from a stock to a waste; remembers how many waste cards were shown.
class DrawMove final : public MultiCardMove {
 public:
  DrawMove();
  std::unique_ptr<Move> CreateInverse() override;

 protected:
  void OnBegin() override;

 private:
  std::optional<int> shownBefore_;  // none when the destination is no waste
};

// Kind 12: the reverse of a draw; shows the waste as it was before the draw.
class UndoDrawMove final : public MultiCardMove {
 public:
  UndoDrawMove();
  void SetShownCount(std::optional<int> n) { shown_ = n; }

 protected:
  void OnFinish() override;

 private:
  std::optional<int> shown_;
};

// Kind 9: the top card of the source to each target in list order, each flight's length scaled
// by its distance (the farthest takes `ticks`, none fewer than 2).
class DistributeMove : public CardSequenceMove {
 public:
  DistributeMove();
  // `count` limits the number of cards (negative: one per target).
  void Init(Pile* source, std::vector<Pile*> targets, Pile* transitPile, int count, int ticks);
  std::unique_ptr<Move> CreateInverse() override;

 protected:
  explicit DistributeMove(int moveKind);
  bool NextTransfer(Transfer& next) override;
  int TicksFor(std::size_t target) const;

  Pile* source_ = nullptr;
  std::vector<Pile*> targets_;
  int count_ = -1;
  int ticks_ = 3;
  std::size_t next_ = 0;
};

// Kind 10: the top card of each source in list order onto the destination, empty sources skipped.
class GatherMove final : public CardSequenceMove {
 public:
  GatherMove();
  void Init(std::vector<Pile*> sources, Pile* destination, Pile* transitPile, int count, int ticks);
  std::unique_ptr<Move> CreateInverse() override;
  // Builds a gather that replays a reversed record.
  static std::unique_ptr<GatherMove> Replaying(std::vector<Transfer> plan, Pile* transitPile);

 protected:
  bool NextTransfer(Transfer& next) override;

 private:
  std::vector<Pile*> sources_;
  Pile* destination_ = nullptr;
  int count_ = -1;
  int ticks_ = 3;
  std::size_t next_ = 0;
};

// Kind 19: deals cyclically over the targets for `passes` passes or until the source is empty.
class DealMove : public DistributeMove {
 public:
  DealMove();
  int passes = 1;

 protected:
  explicit DealMove(int moveKind);
  bool NextTransfer(Transfer& next) override;
  void OnLanded(const Transfer& t) override;
  // After each card, with the pile that received it and the pass (from 0).
  virtual void OnCardDealt(Pile* pile, int pass);

  // The target the next card goes to, and the current pass.
  std::size_t nextTarget = 0;
  int pass = 0;

 private:
  bool first_ = true;
};

// Kind 30: gathers several piles onto one, highest layer first, so the piles shrink evenly.
class LayerGatherMove final : public CardSequenceMove {
 public:
  LayerGatherMove();
  void Init(std::vector<Pile*> piles, Pile* destination, Pile* transitPile, int count, int ticks);
  std::unique_ptr<Move> CreateInverse() override;

 protected:
  bool NextTransfer(Transfer& next) override;

 private:
  std::vector<Pile*> piles_;
  Pile* destination_ = nullptr;
  int ticks_ = 3;
  int layer_ = -1;
  std::size_t index_ = 0;
};

// Kind 31: deals from a source back onto piles until each has regained its count.
class LayerDistributeMove final : public CardSequenceMove {
 public:
  LayerDistributeMove();
  void Init(std::vector<Pile*> piles, Pile* source, Pile* transitPile, std::vector<int> counts,
            int ticks);
  std::unique_ptr<Move> CreateInverse() override;

 protected:
  bool NextTransfer(Transfer& next) override;

 private:
  std::vector<Pile*> piles_;
  Pile* source_ = nullptr;
  std::vector<int> counts_;
  int ticks_ = 3;
  int layer_ = 1;
  int index_ = -1;
};

// Redo of one recorded move: plays the inverse of the inverse that Undo played (built when the
// step starts, so it sees the table the earlier steps left) and hands the recorded move back for
// OnMoveFinished and the history. The last step of a group carries the game as it stood before
// the undo, which the group ends on.
class RedoMove final : public Move {
 public:
  RedoMove(RedoStep step, std::shared_ptr<const RedoSnapshot> before, bool last);
  void Step() override;
  bool IsDone() const override { return failed_ || (player_ != nullptr && player_->IsDone()); }

  Move* Original() const { return step_.original.get(); }
  std::unique_ptr<Move> TakeOriginal() { return std::move(step_.original); }
  // The inverse could not be reversed: nothing was played.
  bool Failed() const { return failed_; }
  bool IsLast() const { return last_; }
  const std::shared_ptr<const RedoSnapshot>& Before() const { return before_; }

 private:
  RedoStep step_;
  std::shared_ptr<const RedoSnapshot> before_;
  bool last_ = false;
  std::unique_ptr<Move> player_;
  bool failed_ = false;
};

}  // namespace solvenna
