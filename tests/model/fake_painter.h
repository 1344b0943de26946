// A card painter for tests: solid rectangles whose colour tells which card or marker was drawn.
#pragma once

#include <vector>

#include "model/card_art.h"
#include "platform/bitmap.h"

namespace solvenna {

class FakePainter : public CardPainter {
 public:
  static constexpr Colour kBack = Rgb(20, 40, 60);

  static constexpr Colour FaceColour(int id) { return Rgb(8 + id * 4, 200, 255 - id); }
  static constexpr Colour MarkerColour(int frame) { return Rgb(250, 10 * frame, 5); }

  void DrawCard(const Card& card, Bitmap& target, int x, int y) const override {
    ++cardsDrawn;
    FillRect(target, x, y, cardWidth, cardHeight, card.IsFaceDown() ? kBack : FaceColour(card.id));
  }
  bool HasPileMarkers() const override { return hasMarkers; }
  void DrawPileMarker(int frame, Bitmap& target, int x, int y) const override {
    markersDrawn.push_back(frame);
    FillRect(target, x, y, cardWidth, cardHeight, MarkerColour(frame));
  }

  bool hasMarkers = false;
  mutable int cardsDrawn = 0;
  mutable std::vector<int> markersDrawn;
};

// Installs a painter for the lifetime of a test and puts the process state back afterwards.
class ScopedPainter {
 public:
  explicit ScopedPainter(const CardPainter* painter) { InstallCardPainter(painter); }
  ~ScopedPainter() { InstallCardPainter(nullptr); }
  ScopedPainter(const ScopedPainter&) = delete;
  ScopedPainter& operator=(const ScopedPainter&) = delete;
};

}  // namespace solvenna
