// Slot positions of a card row or column.
#include "framework/slot_line.h"

#include "framework/game.h"
#include "model/card_art.h"

namespace solvenna {

SlotLine::SlotLine() : cardWidth(solvenna::cardWidth), cardHeight(solvenna::cardHeight) {}

void SlotLine::Fit(int lineWidth, int lineHeight, int lineMargin, int count, bool isHorizontal) {
  width = lineWidth;
  height = lineHeight;
  margin = lineMargin;
  horizontal = isHorizontal;
  gap = 0;
  const int extent = horizontal ? width : height;
  const int card = horizontal ? cardWidth : cardHeight;
  if (count <= 0) return;
  if (margin >= 0 && count != 1) {
    // With extent 800, margin 10 and five cards of 70 the gap is (800 - 20 - 350) / 4 = 107. A
    // single slot must take the other branch, as count - 1 would be a zero divisor.
    gap = (extent - 2 * margin - count * card) / (count - 1);
  } else {
    gap = (extent - count * card) / (count + 1);
    // Worked out from the rounded gap, so the two ends share the remainder: extent 803 with five
    // cards of 70 gives gap 75 and margin 76.
    margin = (extent - (count - 1) * gap - count * card) / 2;
  }
}

void SlotLine::FitToWindow(const Game& game, int lineMargin, int count, bool isHorizontal) {
  Fit(game.ClientWidth(), game.ClientHeight(), lineMargin, count, isHorizontal);
}

int SlotLine::SlotPos(int i) const {
  return margin + i * (gap + (horizontal ? cardWidth : cardHeight));
}

}  // namespace solvenna
