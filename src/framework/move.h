// The base of every change of the table: a move steps itself one timer tick at a time and can
// build its inverse. Framework move kinds are numbered here; games number their own in their unit.
#pragma once

#include <cstdint>
#include <memory>

namespace solvenna {

namespace movekind {
constexpr int kNone = 0;
constexpr int kDrag = 4;
constexpr int kFlip = 5;
constexpr int kPileTransfer = 6;
constexpr int kCard = 7;
constexpr int kMultiCard = 8;
constexpr int kDistribute = 9;
constexpr int kGather = 10;
constexpr int kStack = 11;
constexpr int kUndoDraw = 12;
constexpr int kDraw = 13;
constexpr int kDeal = 19;
constexpr int kEndGameDisplay = 24;
constexpr int kLandingDeal = 29;
constexpr int kLayerGather = 30;
constexpr int kLayerDistribute = 31;
constexpr int kAlternatingDeal = 32;
constexpr int kTriangleDeal = 35;
// Redo playing a move again; the framework's own, never recorded and never shown to a game.
constexpr int kRedo = 99;
}  // namespace movekind

namespace moveflag {
constexpr int kRecord = 0x01;      // kept in the undo history when finished
constexpr int kGroupStart = 0x02;  // first move of a player action
}  // namespace moveflag

// Face values of card-carrying moves: the face a card gets as it leaves its pile.
namespace face {
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kKeep = 2;
}  // namespace face

class Move {
 public:
  explicit Move(int moveKind = movekind::kNone) : kind(moveKind) {}
  virtual ~Move() = default;
  Move(const Move&) = delete;
  Move& operator=(const Move&) = delete;

  // Advances the move by one timer tick.
  virtual void Step() = 0;
  virtual bool IsDone() const = 0;
  virtual int GetKind() const { return kind; }
  virtual bool IsUndoable() const { return undoable; }
  // A new move that reverses what this one did, or null when nothing can be reversed.
  virtual std::unique_ptr<Move> CreateInverse() { return nullptr; }

  bool HasFlag(int bit) const { return (flags & bit) != 0; }
  void SetFlag(int bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

  std::int32_t kind;
  std::int32_t undoOf = 0;
  bool undoable = true;
  std::int32_t flags = 0;
  std::int32_t tag = 0;
  bool isUndo = false;
  bool startsClock = false;
  bool animated = true;
  bool clearsHistory = false;
  // Set while Redo finishes this recorded move a second time.
  bool isRedo = false;
};

// The inverse of `m` marked as an undo: never recorded, remembering the kind it reverses.
std::unique_ptr<Move> MakeUndo(Move& m);

}  // namespace solvenna
