// A row or column of equally spaced card slots across the window, so layouts follow the width.
#pragma once

#include <cstdint>

namespace solvenna {

class Game;

class SlotLine {
 public:
  // Takes the card size in force now.
  SlotLine();

  // Stores the values and computes the gap; a negative margin (or a single slot) centres the line
  // with equal space around and between the slots. More cards than fit give a negative gap.
  void Fit(int lineWidth, int lineHeight, int lineMargin, int count, bool isHorizontal);
  // Fit across the game's client area.
  void FitToWindow(const Game& game, int lineMargin, int count, bool isHorizontal);
  int SlotPos(int i) const;

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t margin = -1;
  std::int32_t cardWidth;
  std::int32_t cardHeight;
  std::int32_t gap = 0;
  bool horizontal = true;
};

}  // namespace solvenna
