// The win or lose display (move kind 24): waits on the table for a tap or a command, changes its
// picture every 10 ticks and ends by itself after 1001 ticks. The skin layer draws the frames.
#pragma once

#include "framework/move.h"
#include "platform/bitmap.h"

#include <vector>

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

// Where a display of `size` goes on a table of `table` size. It covers no rectangle of `cards`
// and, where it can, none of `outlines` (empty piles that show a marker); among the places that
// cover least it takes the one nearest the table's centre. A display larger than the table is
// centred on it.
Rect PlaceEndDisplay(Size size, Size table, const std::vector<Rect>& cards,
                     const std::vector<Rect>& outlines);

}  // namespace solvenna
