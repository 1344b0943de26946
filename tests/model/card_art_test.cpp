// Tests of the card geometry, the painter seam and the built-in empty-pile pattern.
#include "model/card_art.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_painter.h"

namespace solvenna {
namespace {

// Checks three parts of the card drawing code: the card size derived from the client width, the
// hand-over from DrawCard to an installed painter, and the shared bitmap behind empty piles. The
// size is global state, so a test that measures or draws cards sets it first.
struct GeometryCase {
  int clientWidth;
  int scale;
};

TEST(CardGeometry, ScaleFollowsTheClientWidth) {
  // Width 250 is the last at scale 1 and 251 the first at scale 2; width 0 still gives scale 1.
  const std::vector<GeometryCase> cases = {{240, 1}, {250, 1}, {251, 2}, {480, 2}, {0, 1}};
  for (const GeometryCase& c : cases) {
    SetCardGeometryForWidth(c.clientWidth);
    EXPECT_EQ(displayScale, c.scale) << "width " << c.clientWidth;
    EXPECT_EQ(cardWidth, 27 * c.scale);
    EXPECT_EQ(cardHeight, 41 * c.scale);
  }
  // The geometry outlives this test, so it is put back to scale 1 explicitly.
  SetCardGeometryForWidth(240);
}

TEST(DrawCard, GoesThroughTheInstalledPainterOnlyForRealCards) {
  SetCardGeometryForWidth(240);
  const Colour table = Rgb(0, 90, 0);
  Bitmap target(60, 60, table);
  DrawCard(Card{5, 0}, target, 0, 0);
  EXPECT_EQ(target.PixelAt(0, 0), table) << "no painter, nothing drawn";

  FakePainter painter;
  ScopedPainter installed(&painter);
  EXPECT_EQ(InstalledCardPainter(), &painter);
  // A negative id never reaches the painter, whichever way the card faces.
  DrawCard(Card{-1, 0}, target, 0, 0);
  DrawCard(Card{-1, 1}, target, 0, 0);
  EXPECT_EQ(painter.cardsDrawn, 0);
  DrawCard(Card{5, 0}, target, 1, 2);
  EXPECT_EQ(target.PixelAt(1, 2), FakePainter::FaceColour(5));
  DrawCard(Card{5, 1}, target, 3, 4);
  EXPECT_EQ(target.PixelAt(3, 4), FakePainter::kBack);
  EXPECT_EQ(painter.cardsDrawn, 2);
}

TEST(EmptyPilePattern, DiagonalDotsOnTheBackground) {
  const Bitmap& pattern = EmptyPilePattern();
  ASSERT_EQ(pattern.GetSize(), (Size{8, 8}));
  int dots = 0;
  for (Colour pixel : pattern.Pixels()) {
    if (pixel == Rgb(0, 0, 0)) {
      ++dots;
    } else {
      ASSERT_EQ(pixel, kEmptyPileBackground);
    }
  }
  // One pixel in four is black: 64 / 4 = 16.
  EXPECT_EQ(dots, 16);
  EXPECT_EQ(pattern.PixelAt(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(pattern.PixelAt(1, 3), Rgb(0, 0, 0));
  EXPECT_EQ(pattern.PixelAt(1, 0), kEmptyPileBackground);
  // Tiling 8 x 8 keeps the diagonals unbroken across tiles.
  EXPECT_EQ(pattern.PixelAt(7, 1), Rgb(0, 0, 0));
  // A second call must return the same object.
  EXPECT_EQ(&EmptyPilePattern(), &pattern);
}

}  // namespace
}  // namespace solvenna
