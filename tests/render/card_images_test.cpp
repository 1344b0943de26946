// Tests of the card pictures: load size, the built-in back and the skin card painter.
#include "render/card_images.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "fake_skin.h"

#include <vector>

namespace solvenna {
namespace {

class CardImagesTest : public SkinTest {};

// A background colour of its own lets the tests recognise pixels the painter left untouched.
constexpr Colour kTable = Rgb(1, 2, 3);
constexpr Colour kBlack = Rgb(0, 0, 0);

TEST_F(CardImagesTest, FollowTheDisplayScale) {
  for (int scale : {1, 2}) {
    // Card size, faces and back are globals shared by the tests, so each pass clears them first.
    // The scale is set after the reset so that it holds for the load.
    ResetGlobals();
    displayScale = scale;
    AddSkinPicture(skin::kCards, FramedStrip(52, 27 * scale, 41 * scale));
    LoadCardImages(&registry);
    EXPECT_EQ(cardWidth, 27 * scale);
    EXPECT_EQ(cardHeight, 41 * scale);
    EXPECT_EQ(cardFaces.frameWidth, cardWidth);
    EXPECT_EQ(cardFaces.FrameCount(), 52);
    // No back picture was added, so the built-in one has to be made in the size of the loaded
    // cards.
    EXPECT_EQ(cardBack.Picture().GetSize(), (Size{cardWidth, cardHeight})) << "built-in back";
  }
}

struct BackPixel {
  int x, y;
  Colour colour;
};

TEST_F(CardImagesTest, BuiltInBackIsAnOutlinedDotPattern) {
  LoadCardImages(&registry);
  const Colour orange = kCardBackPatternColour;
  // Without card pictures the back is 27 x 41, so x = 26 and y = 40 are its last column and row.
  // Inside the outline a pixel is black where x and y are both even, as at (24, 38), and orange
  // elsewhere, as at (12, 13).
  const std::vector<BackPixel> pixels = {
      {0, 0, kBlack}, {26, 0, kBlack}, {13, 40, kBlack}, {26, 21, kBlack},  // the outline
      {1, 1, orange}, {2, 2, kBlack},  {2, 3, orange},   {3, 2, orange},   {4, 4, kBlack},
      {6, 6, kBlack}, {7, 6, orange},  {24, 38, kBlack}, {25, 39, orange}, {12, 13, orange},
  };
  for (const BackPixel& p : pixels) {
    EXPECT_EQ(cardBack.Picture().PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(CardImagesTest, UnreadableChosenBackFallsBackToTheBuiltInOne) {
  registry.SetString(SettingsKeyPath(""), "Deck", "/chosen/missing.png");
  LoadCardImages(&registry);
  // One dot and one pixel between the dots are enough to tell the pattern from a plain fill.
  EXPECT_EQ(cardBack.Picture().PixelAt(2, 2), kBlack);
  EXPECT_EQ(cardBack.Picture().PixelAt(1, 1), kCardBackPatternColour);
}

TEST_F(CardImagesTest, PainterDrawsNothingForNoCardAndTheBackAtItsOwnSize) {
  AddSkinPicture(skin::kCards, FramedStrip(52, 27, 41));
  // The back is made smaller than the 27 x 41 faces on purpose, so that stretching it would show.
  AddChosenPicture(skin::kDeck, Bitmap(10, 5, Rgb(9, 9, 200)));
  LoadCardImages(&registry);
  const SkinCardPainter painter;

  Bitmap target(40, 50, kTable);
  painter.DrawCard(Card{-1, 0}, target, 0, 0);
  painter.DrawCard(Card{-1, 1}, target, 0, 0);
  EXPECT_EQ(target.Pixels(), Bitmap(40, 50, kTable).Pixels()) << "id -1 draws nothing";

  // The second field of Card picks the side: 1 draws the back, 0 the face whose frame number is
  // the id.
  painter.DrawCard(Card{7, 1}, target, 3, 4);
  EXPECT_EQ(target.PixelAt(3, 4), Rgb(9, 9, 200));
  // A back of 10 x 5 at (3, 4) covers x 3 to 12 and y 4 to 8, so x = 13 and y = 9 are the first
  // pixels outside.
  EXPECT_EQ(target.PixelAt(12, 8), Rgb(9, 9, 200));
  EXPECT_EQ(target.PixelAt(13, 4), kTable) << "a narrower back is not stretched";
  EXPECT_EQ(target.PixelAt(3, 9), kTable);

  painter.DrawCard(Card{5, 0}, target, 2, 1);
  EXPECT_EQ(target.PixelAt(2, 1), FrameColour(5));
  // The face at (2, 1) reaches x = 2 + 27 - 1 = 28 and y = 1 + 41 - 1 = 41.
  EXPECT_EQ(target.PixelAt(28, 41), FrameColour(5));
  EXPECT_EQ(target.PixelAt(29, 41), kTable);
}

struct MarkerCase {
  int frame;
  int shown;
};

TEST_F(CardImagesTest, MarkerFramesOutsideTheStripShowThePlainMarker) {
  const SkinCardPainter painter;
  // The same painter answers no here and yes after LoadPileMarkers, so it looks at the loaded
  // markers at the time of the call and keeps no copy from its construction.
  EXPECT_FALSE(painter.HasPileMarkers());
  AddSkinPicture(skin::kPiles, FramedStrip(21, 27, 41));
  LoadPileMarkers(&registry);
  ASSERT_TRUE(painter.HasPileMarkers());
  // The strip has frames 0 to 20. The first number past the end, a negative one and a far larger
  // one all fall back to frame 13.
  const std::vector<MarkerCase> cases = {{0, 0}, {14, 14}, {20, 20}, {21, 13}, {-1, 13}, {400, 13}};
  for (const MarkerCase& c : cases) {
    Bitmap target(30, 45, kTable);
    painter.DrawPileMarker(c.frame, target, 1, 2);
    EXPECT_EQ(target.PixelAt(1, 2), FrameColour(c.shown)) << "frame " << c.frame;
    EXPECT_EQ(target.PixelAt(27, 42), FrameColour(c.shown)) << "frame " << c.frame;
    EXPECT_EQ(target.PixelAt(28, 2), kTable) << "one card wide";
  }
}

}  // namespace
}  // namespace solvenna

namespace solvenna {
namespace {

TEST_F(CardImagesTest, BeforeAnyChoiceTheSkinsFirstBackIsShown) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("solvenna-backs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // b.png is created before a.png, so taking the first by name differs from taking the first
  // created. The files hold no real image; the decoder answers by path.
  for (const char* name : {"b.png", "a.png", "notes.txt"}) std::ofstream(dir / name) << "x";
  registry.SetString(SettingsKeyPath(kDirKey), skin::kDeck, dir.string());
  decoder.pictures[(dir / "a.png").string()] = Bitmap(27, 41, Rgb(1, 2, 3));
  decoder.pictures[(dir / "b.png").string()] = Bitmap(27, 41, Rgb(4, 5, 6));

  LoadCardImages(&registry);
  EXPECT_EQ(cardBack.Picture().PixelAt(2, 2), Rgb(1, 2, 3)) << "the first by name";
  // "Default", chosen in Customize, is the built-in back.
  registry.SetString(SettingsKeyPath(""), skin::kDeck, "");
  LoadCardImages(&registry);
  // Black at (2, 2) is a dot of the built-in pattern, which shows that the second load replaced
  // the picture of a.png.
  EXPECT_EQ(cardBack.Picture().PixelAt(2, 2), kBlack);
  std::filesystem::remove_all(dir);
}

// Scales 3 and 4 read their own "-S3" / "-S4" pictures, and the "-VGA" one enlarged where the skin
// has none; a picture of another scale never stays behind when the scale changes.
TEST_F(SkinTest, LargerScalesUseTheirOwnPicturesOrTheScaleTwoOneEnlarged) {
  AddSkinPicture("Cards-VGA", Bitmap(54 * 52, 82, Rgb(10, 20, 30)));
  AddSkinPicture("Cards-S4", Bitmap(108 * 52, 164, Rgb(40, 50, 60)));
  struct Case {
    int scale;
    int width;
    int height;
    Colour colour;
  };
  // Scale 3 has no strip of its own, so the one of 2808 x 82 grows by 3/2 to 4212 x 123. Scale 4
  // finds its own of 5616 x 164. Scale 1 comes last because a strip from a larger scale is then
  // there to be dropped.
  const Case cases[] = {{2, 54 * 52, 82, Rgb(10, 20, 30)},
                        {3, 81 * 52, 123, Rgb(10, 20, 30)},
                        {4, 108 * 52, 164, Rgb(40, 50, 60)},
                        {1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    SetDisplayScale(c.scale);
    // The flag is set by hand to match the scale, since the picture names depend on it as well.
    highResolution = c.scale >= 2;
    LoadCardImages(&registry);
    EXPECT_EQ(cardFaces.Picture().Width(), c.width);
    EXPECT_EQ(cardFaces.Picture().Height(), c.height);
    EXPECT_EQ(cardFaces.frameWidth, 27 * c.scale);
    // An empty strip has no last pixel to compare.
    if (c.width > 0) {
      EXPECT_EQ(cardFaces.Picture().PixelAt(c.width - 1, c.height - 1), c.colour);
    }
  }
  // A back chosen at scale 3 from the scale-2 backs is enlarged to the card.
  AddChosenPicture("Deck-S3", Bitmap(54, 82, Rgb(1, 2, 3)));
  SetDisplayScale(3);
  highResolution = true;
  LoadCardBack(&registry);
  // 54 x 82 times 3/2 is 81 x 123, the size of one card at scale 3.
  EXPECT_EQ(cardBack.Picture().GetSize(), (Size{81, 123}));
}

}  // namespace
}  // namespace solvenna
