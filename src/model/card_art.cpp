// The card geometry globals, the installed card painter and the built-in empty-pile pattern.
#include "model/card_art.h"

#include <algorithm>

namespace solvenna {

namespace {

constexpr int kBaseCardWidth = 27;
constexpr int kBaseCardHeight = 41;
// Client areas up to this width are the normal-resolution pocket screen.
constexpr int kMaxNormalScaleWidth = 250;
constexpr int kEmptyPatternSide = 8;
// Every fourth diagonal is a black dot.
constexpr int kEmptyPatternDotSpacing = 4;

const CardPainter* installedPainter = nullptr;

Bitmap MakeEmptyPilePattern() {
  Bitmap pattern(kEmptyPatternSide, kEmptyPatternSide, kEmptyPileBackground);
  for (int y = 0; y < kEmptyPatternSide; ++y) {
    for (int x = 0; x < kEmptyPatternSide; ++x) {
      if ((x + y) % kEmptyPatternDotSpacing == 0) pattern.SetPixel(x, y, Rgb(0, 0, 0));
    }
  }
  return pattern;
}

}  // namespace

int cardWidth = kBaseCardWidth;
int cardHeight = kBaseCardHeight;
int displayScale = 1;

int DisplayScaleFor(int width, int height) {
  int scale = 1;
  while (scale < kMaxDisplayScale && kTableBaseWidth * (scale + 1) <= width &&
         kTableBaseHeight * (scale + 1) <= height) {
    ++scale;
  }
  return scale;
}

void SetDisplayScale(int scale) {
  displayScale = std::clamp(scale, 1, kMaxDisplayScale);
  cardWidth = kBaseCardWidth * displayScale;
  cardHeight = kBaseCardHeight * displayScale;
}

void SetCardGeometryForWidth(int clientWidth) {
  // The pocket screens: 240 wide (a little more with a frame) is scale 1, 480 is scale 2.
  if (clientWidth <= kMaxNormalScaleWidth) {
    SetDisplayScale(1);
  } else {
    SetDisplayScale(std::max(2, DisplayScaleFor(clientWidth, kTableBaseHeight * kMaxDisplayScale)));
  }
}

void InstallCardPainter(const CardPainter* painter) { installedPainter = painter; }

const CardPainter* InstalledCardPainter() { return installedPainter; }

void DrawCard(const Card& card, Bitmap& target, int x, int y) {
  if (card.id < 0 || installedPainter == nullptr) return;
  installedPainter->DrawCard(card, target, x, y);
}

const Bitmap& EmptyPilePattern() {
  static const Bitmap pattern = MakeEmptyPilePattern();
  return pattern;
}

}  // namespace solvenna
