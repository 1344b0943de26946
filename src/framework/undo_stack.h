// The undo history: a stack of finished moves that tells its window whenever Undo becomes
// available or unavailable, and beside it what Undo took back, kept for Redo.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "framework/move.h"
#include "model/pile.h"

namespace solvenna {

class MessageSink;

// One move Undo took back: the move as it was recorded and the inverse that reversed it (after
// it played, so it knows what it moved).
struct RedoStep {
  std::unique_ptr<Move> original;
  std::unique_ptr<Move> inverse;
};

// The game as it stood just before an undo: every pile and the game's own state words (its
// saved-game trailer). A redo of that group ends on exactly this.
struct RedoSnapshot {
  std::vector<PileRecord> piles;
  std::vector<std::uint8_t> state;
};

// One undone player action: its steps newest first, as Undo took them back.
struct RedoGroup {
  std::vector<RedoStep> steps;
  std::shared_ptr<const RedoSnapshot> before;
};

class UndoStack {
 public:
  UndoStack() = default;
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;

  // Posts the enable notice.
  void Push(std::unique_ptr<Move> move);
  Move* Top() const { return moves_.empty() ? nullptr : moves_.back().get(); }
  int Count() const { return static_cast<int>(moves_.size()); }
  bool IsEmpty() const { return moves_.empty(); }
  // Posts the disable notice when the stack becomes empty.
  void PopAndDelete();
  // Like PopAndDelete, but hands the move over.
  std::unique_ptr<Move> TakeTop();
  // Always ends with the disable notice. Clears what is kept for Redo as well.
  void Clear();

  // What Undo took back, newest group last.
  void PushRedo(RedoGroup group) { redo_.push_back(std::move(group)); }
  bool CanRedo() const { return !redo_.empty(); }
  int RedoCount() const { return static_cast<int>(redo_.size()); }
  RedoGroup TakeRedo();
  void ClearRedo() { redo_.clear(); }
  // Posts the current state to the new window.
  void SetWindow(MessageSink* window);

 private:
  void Notify(bool enabled) const;

  std::deque<std::unique_ptr<Move>> moves_;
  std::vector<RedoGroup> redo_;
  MessageSink* window_ = nullptr;
};

}  // namespace solvenna
