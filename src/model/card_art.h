// The process-wide card geometry and the seam through which piles draw cards and empty-pile
// markers. The skin layer installs a CardPainter; without one nothing is drawn but outlines.
#pragma once

#include "model/card.h"
#include "platform/bitmap.h"

namespace solvenna {

// Card size in pixels and the display scale every layout length is multiplied by.
// 27 x 41 at scale 1 until the skin's card images are loaded.
extern int cardWidth;
extern int cardHeight;
extern int displayScale;

// The table a game is laid out on is 240 x 268 pixels times the display scale, 1 to 4.
constexpr int kTableBaseWidth = 240;
constexpr int kTableBaseHeight = 268;
constexpr int kMaxDisplayScale = 4;

// The largest display scale whose table fits `width` x `height` pixels; 1 when none does.
int DisplayScaleFor(int width, int height);
// Sets displayScale (clamped to 1..4) and the card size from it.
void SetDisplayScale(int scale);
// Sets displayScale for a client width alone (1 up to 250 pixels; above, the largest scale whose
// table is at most that wide) and the card size from it.
void SetCardGeometryForWidth(int clientWidth);

class CardPainter {
 public:
  virtual ~CardPainter() = default;
  // Face image when face up, the back when face down; never called for a negative id.
  virtual void DrawCard(const Card& card, Bitmap& target, int x, int y) const = 0;
  // Whether a pile-marker strip is loaded, and drawing frame `frame` of it.
  virtual bool HasPileMarkers() const = 0;
  virtual void DrawPileMarker(int frame, Bitmap& target, int x, int y) const = 0;
};

// The painter in use (null: none). Not owned.
void InstallCardPainter(const CardPainter* painter);
const CardPainter* InstalledCardPainter();

// Draws `card` at (x, y): nothing for a negative id or without a painter.
void DrawCard(const Card& card, Bitmap& target, int x, int y);

// The built-in empty-pile pattern (8 x 8, black dots on RGB(166, 166, 0)).
const Bitmap& EmptyPilePattern();
constexpr Colour kEmptyPileBackground = Rgb(166, 166, 0);

}  // namespace solvenna
