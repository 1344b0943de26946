// The win or lose display (move kind 24): waits on the table for a tap or a command, changes its
// picture every 10 ticks and ends by itself after 1001 ticks. The skin layer draws the frames.
#pragma once

#include "framework/move.h"

namespace solvenna {

class MessageSink;

class EndGameDisplay final : public Move {
 public:
  static constexpr int kTicksPerFrame = 10;
  static constexpr int kLastTick = 1000;

  EndGameDisplay(bool wonGame, MessageSink* window);
  void Step() override;
  bool IsDone() const override { return ticks > kLastTick || stop; }
  void Stop() { stop = true; }

  bool won;
  int ticks = 0;
  bool stop = false;
  int frame = -1;

 private:
  MessageSink* window_;
};

}  // namespace solvenna
