// The undo history: a stack of finished moves that tells its window whenever Undo becomes
// available or unavailable.
#pragma once

#include <deque>
#include <memory>

#include "framework/move.h"

namespace solvenna {

class MessageSink;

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
  // Always ends with the disable notice.
  void Clear();
  // Posts the current state to the new window.
  void SetWindow(MessageSink* window);

 private:
  void Notify(bool enabled) const;

  std::deque<std::unique_ptr<Move>> moves_;
  MessageSink* window_ = nullptr;
};

}  // namespace solvenna
