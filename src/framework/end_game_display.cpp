// Ticking of the win or lose display.
#include "framework/end_game_display.h"

#include "platform/messages.h"

namespace solvenna {

EndGameDisplay::EndGameDisplay(bool wonGame, MessageSink* window)
    : Move(movekind::kEndGameDisplay), won(wonGame), window_(window) {}

void EndGameDisplay::Step() {
  if (IsDone()) return;
  if (ticks % kTicksPerFrame == 0) {
    ++frame;
    if (window_ != nullptr) window_->Invalidate();
  }
  ++ticks;
}

}  // namespace solvenna
