// Tests of the table look: background and decoration, text colour, the end-of-game display.
#include "render/table.h"

#include <gtest/gtest.h>

#include "fake_skin.h"

#include <vector>

namespace solvenna {
namespace {

class TableBackgroundTest : public SkinTest {};
class TextColourTest : public SkinTest {};
class EndDisplayTest : public SkinTest {};

constexpr Colour kDecoration = Rgb(250, 250, 250);

// A 4 x 3 decoration whose left column is the key colour.
Bitmap DecorationPicture() {
  Bitmap picture(4, 3, kDecoration);
  FillRect(picture, 0, 0, 1, 3, kDecorationKeyColour);
  return picture;
}

TEST_F(TableBackgroundTest, IsTiledFromTheCornerWithTheDecorationBottomLeft) {
  AddChosenPicture(skin::kBackground, CoordinatePicture(3, 2));
  AddSkinPicture(skin::kTable, DecorationPicture());
  SkinTableLook look(&registry);
  for (Size size : {Size{10, 7}, Size{13, 9}}) {
    Bitmap target(size.width, size.height);
    look.PaintBackground(target);
    const int decorationTop = size.height - 3;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const bool decorated = x >= 1 && x < 4 && y >= decorationTop;
        const Colour expected = decorated ? kDecoration : CoordinateColour(x % 3, y % 2);
        ASSERT_EQ(target.PixelAt(x, y), expected)
            << size.width << "x" << size.height << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(TableBackgroundTest, WithoutPicturesIsPlainGreenAndKeptUntilDiscarded) {
  SkinTableLook look(&registry);
  Bitmap target(6, 5, Rgb(1, 1, 1));
  look.PaintBackground(target);
  EXPECT_EQ(target.Pixels(), Bitmap(6, 5, kDefaultTableColour).Pixels());

  // A picture chosen later shows only once the built background is discarded.
  AddChosenPicture(skin::kBackground, Bitmap(2, 2, Rgb(7, 7, 7)));
  look.PaintBackground(target);
  EXPECT_EQ(target.PixelAt(0, 0), kDefaultTableColour);
  look.DiscardBackground();
  look.PaintBackground(target);
  EXPECT_EQ(target.PixelAt(0, 0), Rgb(7, 7, 7));
}

TEST_F(TextColourTest, IsReadRedInTheLowByteAndSavedOnlyIntoAnExistingRoot) {
  const std::string root = SettingsKeyPath("");
  LoadTextColour(&registry);
  EXPECT_EQ(tableTextColour, kDefaultTextColour);

  EXPECT_FALSE(SaveTextColour(&registry, Rgb(255, 0, 0)));
  EXPECT_FALSE(registry.KeyExists(root)) << "nothing is created";

  registry.SetString(SettingsKeyPath(kDirKey), "Cards", "/c");  // the root exists from now on
  EXPECT_TRUE(SaveTextColour(&registry, Rgb(255, 0, 0)));
  EXPECT_EQ(registry.GetDword(root, "TextColor"), 0x0000FFu);
  LoadTextColour(&registry);
  EXPECT_EQ(tableTextColour, Rgb(255, 0, 0));
  EXPECT_EQ(SkinTableLook(&registry).TextColour(), Rgb(255, 0, 0));
}

TEST_F(EndDisplayTest, WithoutPicturesDrawsNothing) {
  LoadEndGamePictures(&registry);
  SkinTableLook look(&registry);
  for (bool won : {true, false}) {
    for (int frame : {0, 1, 37}) {
      Bitmap screen(240, 268, kDefaultTableColour);
      EXPECT_EQ(look.EndGameSize(won), (Size{0, 0}));
      look.DrawEndGame(screen, won, frame, {20, 30});
      EXPECT_EQ(screen.Pixels(), Bitmap(240, 268, kDefaultTableColour).Pixels())
          << won << " frame " << frame;
    }
  }
}

// An animation of `frames` frames `frameWidth` x `height` over a white mask row, each frame filled
// with FrameColour.
Bitmap AnimationPicture(int frames, int frameWidth, int height) {
  Bitmap picture(frames * frameWidth, 2 * height, Rgb(255, 255, 255));
  CopyRect(picture, 0, 0, frames * frameWidth, height, FramedStrip(frames, frameWidth, height), 0,
           0);
  return picture;
}

struct EndFrameCase {
  int frame;
  int shown;
};

TEST_F(EndDisplayTest, CentresTheFrameOverItsCaptionAndWrapsTheFrames) {
  constexpr Colour kCaption = Rgb(10, 20, 30);
  // Win frames 80 x 20 (three of them) over a 100 x 5 caption, 3 pixels apart: 100 x 28 in all.
  // Drawn at (10, 40): the animation at (20, 40), the caption at (10, 63).
  AddSkinPicture(skin::kWinSprite, AnimationPicture(3, 80, 20));
  Bitmap caption(100, 10, Rgb(255, 255, 255));
  FillRect(caption, 0, 0, 100, 5, kCaption);
  AddSkinPicture(skin::kWinText, caption);
  LoadEndGamePictures(&registry);
  SkinTableLook look(&registry);
  const Colour table = kDefaultTableColour;
  EXPECT_EQ(look.EndGameSize(true), (Size{100, 28}));

  const std::vector<EndFrameCase> cases = {{0, 0}, {2, 2}, {3, 0}, {7, 1}};
  for (const EndFrameCase& c : cases) {
    Bitmap screen(240, 268, table);
    look.DrawEndGame(screen, true, c.frame, {10, 40});
    EXPECT_EQ(screen.PixelAt(20, 40), FrameColour(c.shown)) << "frame " << c.frame;
    EXPECT_EQ(screen.PixelAt(99, 59), FrameColour(c.shown));
    EXPECT_EQ(screen.PixelAt(19, 40), table);
    EXPECT_EQ(screen.PixelAt(100, 59), table);
    EXPECT_EQ(screen.PixelAt(20, 39), table);
    EXPECT_EQ(screen.PixelAt(20, 60), table) << "the gap under the animation";
    EXPECT_EQ(screen.PixelAt(10, 63), kCaption);
    EXPECT_EQ(screen.PixelAt(109, 67), kCaption);
    EXPECT_EQ(screen.PixelAt(9, 63), table);
    EXPECT_EQ(screen.PixelAt(10, 68), table);
  }

  // The lose pictures are missing: the lose display has no size and draws nothing.
  EXPECT_EQ(look.EndGameSize(false), (Size{0, 0}));
  Bitmap screen(240, 268, table);
  look.DrawEndGame(screen, false, 0, {10, 40});
  EXPECT_EQ(screen.Pixels(), Bitmap(240, 268, table).Pixels());
}

}  // namespace
}  // namespace solvenna
