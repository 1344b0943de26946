// The undo history and its Undo-button notices.
#include "framework/undo_stack.h"

#include "platform/messages.h"

namespace solvenna {

void UndoStack::Notify(bool enabled) const {
  // Notices before a window is set are dropped; SetWindow makes up for them by posting the current
  // state.
  if (window_ == nullptr) return;
  window_->Post(Message{msg::kButtonState, cmd::kUndo, enabled ? 1 : 0, {}});
}

// A null move is ignored. Groups kept for Redo stay as they are, so a caller that wants them gone
// must call ClearRedo.
void UndoStack::Push(std::unique_ptr<Move> move) {
  if (!move) return;
  moves_.push_back(std::move(move));
  Notify(true);
}

void UndoStack::PopAndDelete() {
  if (moves_.empty()) return;
  moves_.pop_back();
  if (moves_.empty()) Notify(false);
}

std::unique_ptr<Move> UndoStack::TakeTop() {
  if (moves_.empty()) return nullptr;
  std::unique_ptr<Move> top = std::move(moves_.back());
  moves_.pop_back();
  if (moves_.empty()) Notify(false);
  return top;
}

RedoGroup UndoStack::TakeRedo() {
  // An empty group, with no steps and a null snapshot, means there was nothing to redo.
  if (redo_.empty()) return {};
  RedoGroup group = std::move(redo_.back());
  redo_.pop_back();
  return group;
}

void UndoStack::Clear() {
  moves_.clear();
  redo_.clear();
  Notify(false);
}

void UndoStack::SetWindow(MessageSink* window) {
  window_ = window;
  Notify(!moves_.empty());
}

}  // namespace solvenna
