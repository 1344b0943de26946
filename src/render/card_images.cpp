// Loading of the card and end-of-game pictures, the built-in back and the skin card painter.
#include "render/card_images.h"

#include "model/pile.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/customize_dialog.h"
#include "render/picture_scale.h"
#include "render/skin.h"

#include <string_view>

namespace solvenna {

namespace {

constexpr int kBackPatternSide = 6;
constexpr Colour kBackInk = Rgb(0, 0, 0);

Bitmap MakeBackPattern() {
  Bitmap pattern(kBackPatternSide, kBackPatternSide, kCardBackPatternColour);
  for (int y = 0; y < kBackPatternSide; y += 2) {
    for (int x = 0; x < kBackPatternSide; x += 2) pattern.SetPixel(x, y, kBackInk);
  }
  return pattern;
}

// An animation or caption picture: one row of frames over one row of their masks. A frame width
// of 0 makes the picture a single frame (a caption).
void LoadMaskedPicture(GridSprite& sprite, const Registry* registry, std::string_view name,
                       int baseFrameWidth) {
  sprite.Clear();
  PictureShape shape;
  shape.cellWidth = baseFrameWidth;
  shape.maskBelow = true;
  LoadScaledPicture(sprite, PictureSources(registry, name), shape);
  const int frameWidth = baseFrameWidth * displayScale;
  sprite.frameWidth = frameWidth > 0 ? frameWidth : sprite.Picture().Width();
  sprite.frameHeight = sprite.Picture().Height() / 2;
  sprite.maskRow = 1;
}

PictureShape CardStrip() {
  PictureShape shape;
  shape.cellWidth = kBaseCardWidth;
  return shape;
}

}  // namespace

StripSprite cardFaces;
Sprite cardBack;
StripSprite pileMarkers;
GridSprite winAnimation;
GridSprite loseAnimation;
GridSprite winText;
GridSprite loseText;

Bitmap DefaultCardBack(int width, int height) {
  Bitmap back(width, height);
  FillPattern(back, 0, 0, width, height, MakeBackPattern());
  DrawRectOutline(back, 0, 0, width, height, kBackInk);
  return back;
}

void LoadCardImages(const Registry* registry) {
  cardWidth = kBaseCardWidth * displayScale;
  cardHeight = kBaseCardHeight * displayScale;
  cardFaces.frameWidth = cardWidth;
  LoadCardBack(registry);
  // A picture of another scale must not stay when the new one cannot be read.
  cardFaces.Clear();
  LoadScaledPicture(cardFaces, PictureSources(registry, skin::kCards), CardStrip());
}

void LoadCardBack(const Registry* registry) {
  // At scales 3 and 4 the Customize dialog lists the "-VGA" backs when the skin has none of that
  // scale: a back of the scale-2 card size is one of them, enlarged to the card.
  const auto fit = [] {
    const Size scaleTwo{kBaseCardWidth * 2, kBaseCardHeight * 2};
    if (displayScale > 2 && cardBack.Picture().GetSize() == scaleTwo) {
      cardBack.SetPicture(EnlargeSmooth(cardBack.Picture(), displayScale, 2, PictureShape{}));
    }
  };
  if (LoadScaledPicture(cardBack, PictureSources(registry, skin::kDeck, true), PictureShape{})) {
    fit();
    return;
  }
  // Before the player ever chose a back, the skin's first one is shown: the look the skin was
  // drawn for. An explicit "Default" (an empty choice) keeps the built-in back.
  const bool chosen =
      registry != nullptr && registry->GetString(SettingsKeyPath(""), SkinValueName(skin::kDeck));
  if (!chosen) {
    if (const auto dir = SkinPath(registry, skin::kDeck)) {
      for (const std::string& offered : ListOfferedPictures(*dir)) {
        if (cardBack.LoadFile(offered)) {
          fit();
          return;
        }
      }
    }
  }
  cardBack.SetPicture(DefaultCardBack(cardWidth, cardHeight));
}

void LoadPileMarkers(const Registry* registry) {
  pileMarkers.Clear();
  if (LoadScaledPicture(pileMarkers, PictureSources(registry, skin::kPiles), CardStrip())) {
    pileMarkers.frameWidth = cardWidth;
  }
}

void LoadEndGamePictures(const Registry* registry) {
  LoadMaskedPicture(winAnimation, registry, skin::kWinSprite, kWinFrameWidth);
  LoadMaskedPicture(loseAnimation, registry, skin::kLoseSprite, kLoseFrameWidth);
  LoadMaskedPicture(winText, registry, skin::kWinText, 0);
  LoadMaskedPicture(loseText, registry, skin::kLoseText, 0);
}

void SkinCardPainter::DrawCard(const Card& card, Bitmap& target, int x, int y) const {
  if (card.id < 0) return;
  if (card.IsFaceDown()) {
    cardBack.DrawAt(target, x, y, -1, -1, 0, 0);
  } else {
    cardFaces.DrawFrame(target, card.id, x, y);
  }
}

void SkinCardPainter::DrawPileMarker(int frame, Bitmap& target, int x, int y) const {
  if (frame < 0 || frame >= pileMarkers.FrameCount()) frame = marker::kPlain;
  pileMarkers.DrawFrame(target, frame, x, y);
}

}  // namespace solvenna
