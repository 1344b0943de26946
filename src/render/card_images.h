// The process-wide card and end-of-game pictures and the card painter piles draw through.
#pragma once

#include "model/card_art.h"
#include "platform/bitmap.h"
#include "render/sprite.h"

namespace solvenna {

class Registry;

// Card size at display scale 1.
constexpr int kBaseCardWidth = 27;
constexpr int kBaseCardHeight = 41;
// Frame widths of the win and lose animations at display scale 1.
constexpr int kWinFrameWidth = 80;
constexpr int kLoseFrameWidth = 90;

constexpr Colour kCardBackPatternColour = Rgb(255, 191, 125);

extern StripSprite cardFaces;
extern Sprite cardBack;
extern StripSprite pileMarkers;
extern GridSprite winAnimation;
extern GridSprite loseAnimation;
extern GridSprite winText;
extern GridSprite loseText;

// Sets the card size from displayScale and loads the fronts ("Cards") and the back.
void LoadCardImages(const Registry* registry);
// The player's chosen back, else the built-in one at card size. Run again after Customize.
void LoadCardBack(const Registry* registry);
// The empty-pile markers ("Piles"), frames one card wide.
void LoadPileMarkers(const Registry* registry);
// The win and lose animations and captions, each a picture row over its mask row.
void LoadEndGamePictures(const Registry* registry);

// The built-in back: a black outline around a small black-dot pattern on light orange.
Bitmap DefaultCardBack(int width, int height);

// Draws piles from the global card pictures; the shell installs one with InstallCardPainter.
class SkinCardPainter : public CardPainter {
 public:
  void DrawCard(const Card& card, Bitmap& target, int x, int y) const override;
  bool HasPileMarkers() const override { return pileMarkers.HasPicture(); }
  // A frame the strip does not hold shows the plain marker.
  void DrawPileMarker(int frame, Bitmap& target, int x, int y) const override;
};

}  // namespace solvenna
