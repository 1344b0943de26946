// Tests of the sprite family: loading, positioned and keyed drawing, masks, frames and cells.
#include "render/sprite.h"

#include <gtest/gtest.h>

#include "fake_skin.h"

#include <vector>

namespace solvenna {
namespace {

// Checks how Sprite, StripSprite and GridSprite load a picture and copy parts of it onto a bitmap.
// Many pictures come from CoordinatePicture, where a pixel's colour states its position, so a
// drawn pixel reveals the source offset used. The strip adds a frame index and the grid a cell
// index, both turned into source offsets by the frame size. A picture is set before drawing or
// capturing, and a coordinate or size of -1 asks the sprite for its own value. ExpectCopied
// compares the whole target, so stray pixels outside the drawn rectangle fail too.
class SpriteTest : public SkinTest {};

// Blue 3 can't occur in a coordinate picture, whose blue is 0x80, so table and copied pixels are
// not confused.
constexpr Colour kTable = Rgb(1, 2, 3);

// Every pixel of `target` is kTable except `drawn`, which shows the coordinate picture from
// `source` onwards.
void ExpectCopied(const Bitmap& target, const Rect& drawn, Point source, const char* what) {
  // A target pixel maps back by its distance from the drawn corner: with drawn {1, 6, 3, 9} and
  // source (1, 0), target (2, 7) must show picture pixel (2, 1). An empty rectangle contains no
  // pixel and so demands an untouched table. A failed ASSERT ends this helper only; the calling
  // test goes on.
  for (int y = 0; y < target.Height(); ++y) {
    for (int x = 0; x < target.Width(); ++x) {
      const Colour expected = drawn.Contains(x, y) ? CoordinateColour(x - drawn.left + source.x,
                                                                      y - drawn.top + source.y)
                                                   : kTable;
      ASSERT_EQ(target.PixelAt(x, y), expected) << what << " at " << x << "," << y;
    }
  }
}

TEST_F(SpriteTest, LoadFileKeepsThePreviousPictureOnFailure) {
  decoder.pictures["/good"] = Bitmap(4, 3);
  // One pixel over the limit: the fake decoder delivers it, and it is the size that makes the load
  // fail.
  decoder.pictures["/huge"] = Bitmap(ImageDecoder::kMaxSide + 1, 1);
  Sprite sprite;
  // A starting value that no picture can have, to show that a failed GetSize leaves its output
  // alone.
  int w = -1;
  int h = -1;
  EXPECT_FALSE(sprite.GetSize(&w, &h));
  EXPECT_EQ(w, -1);
  ASSERT_TRUE(sprite.LoadFile("/good"));
  for (const char* path : {"/missing", "/huge", ""}) {
    EXPECT_FALSE(sprite.LoadFile(path)) << path;
    ASSERT_TRUE(sprite.GetSize(&w, &h)) << path;
    EXPECT_EQ((Size{w, h}), (Size{4, 3})) << path;
  }
  SetImageDecoder(nullptr);
  EXPECT_FALSE(sprite.LoadFile("/good"));
}

struct DrawAtCase {
  const char* what;
  int x, y, w, h, srcX, srcY;
  // Left, top, right and bottom, the last two exclusive: {5, 6, 9, 9} is 4 x 3 pixels at (5, 6).
  Rect drawn;
  Point source;
};

TEST_F(SpriteTest, DrawAtReadsNegativeValuesAsTheSpritesOwn) {
  Sprite sprite;
  sprite.SetPicture(CoordinatePicture(4, 3));
  sprite.SetPosition(5, 6);
  // For x or y, -1 takes the sprite's position; for w or h, the picture's size. In the second case
  // y = -1 gives 6 and h = -1 gives 3, hence the bottom edge 9. Zero is a real size and draws
  // nothing.
  const std::vector<DrawAtCase> cases = {
      {"own rectangle, whole picture", -1, -1, -1, -1, 0, 0, {5, 6, 9, 9}, {0, 0}},
      {"own top only, picture height", 1, -1, 2, -1, 1, 0, {1, 6, 3, 9}, {1, 0}},
      {"own left only, picture width", -1, 2, -1, 1, 0, 2, {5, 2, 9, 3}, {0, 2}},
      {"zero width stays zero", 0, 0, 0, -1, 0, 0, {}, {}},
      {"zero height stays zero", 0, 0, -1, 0, 0, 0, {}, {}},
  };
  for (const DrawAtCase& c : cases) {
    Bitmap target(12, 12, kTable);
    sprite.DrawAt(target, c.x, c.y, c.w, c.h, c.srcX, c.srcY);
    ExpectCopied(target, c.drawn, c.source, c.what);
  }

  Bitmap target(12, 12, kTable);
  sprite.Draw(target);
  ExpectCopied(target, {5, 6, 9, 9}, {0, 0}, "Draw");

  // The flag stops the direct blits as well as Draw, so one target must stay untouched through
  // three calls.
  sprite.visible = false;
  Bitmap hidden(12, 12, kTable);
  sprite.Draw(hidden);
  sprite.BlitTransparent(hidden, 0, 0, -1, -1, 0, 0);
  sprite.BlitMasked(hidden, sprite.Picture(), 0, 0, -1, -1, 0, 0, 0, 0);
  ExpectCopied(hidden, {}, {}, "invisible");
}

struct KeyCase {
  const char* what;
  bool keyFromCorner;
  std::optional<Colour> keyColour;
  std::vector<Point> skipped;  // picture pixels that leave the table showing
};

TEST_F(SpriteTest, TransparentDrawingSkipsTheKeyColourEverywhere) {
  constexpr Colour kCorner = Rgb(255, 0, 255);
  Bitmap picture = CoordinatePicture(3, 2);
  picture.SetPixel(0, 0, kCorner);
  picture.SetPixel(2, 1, kCorner);
  // The first case also sets keyColour to the colour of pixel (1, 0), which must still be drawn:
  // the corner pixel takes precedence. In the second the corner colour is an ordinary one and gets
  // copied. The third shows that transparent without a key skips nothing.
  const std::vector<KeyCase> cases = {
      {"corner pixel is the key", true, Rgb(1, 0, 0x80), {{0, 0}, {2, 1}}},
      {"fixed key colour", false, CoordinateColour(1, 0), {{1, 0}}},
      {"no key at all", false, std::nullopt, {}},
  };
  for (const KeyCase& c : cases) {
    Sprite sprite;
    sprite.SetPicture(picture);
    sprite.transparent = true;
    sprite.keyFromCorner = c.keyFromCorner;
    sprite.keyColour = c.keyColour;
    Bitmap target(5, 4, kTable);
    sprite.DrawAt(target, 1, 1, -1, -1, 0, 0);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        bool skip = false;
        for (const Point& p : c.skipped) skip = skip || (p == Point{x, y});
        EXPECT_EQ(target.PixelAt(x + 1, y + 1), skip ? kTable : picture.PixelAt(x, y).value())
            << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(SpriteTest, MaskedCellIsTableOrMaskThenAndPicture) {
  // Row 0 the picture, row 1 its mask: white mask shows the picture, black mask with a white
  // picture shows the table, and other values combine bit by bit in that order.
  constexpr Colour kTarget = Rgb(0x12, 0x34, 0x56);
  GridSprite sprite;
  Bitmap picture(3, 2);
  picture.SetPixel(0, 0, Rgb(0xA0, 0xB0, 0xC0));
  picture.SetPixel(0, 1, Rgb(255, 255, 255));
  picture.SetPixel(1, 0, Rgb(255, 255, 255));
  picture.SetPixel(1, 1, Rgb(0, 0, 0));
  // This mixed pixel pins the order of the operations. Red: 0x12 | 0x0F = 0x1F, then 0x1F & 0x3C =
  // 0x1C. The other way round it would be (0x12 & 0x3C) | 0x0F = 0x1F.
  picture.SetPixel(2, 0, Rgb(0x3C, 0x3C, 0x3C));
  picture.SetPixel(2, 1, Rgb(0x0F, 0xF0, 0x00));
  sprite.SetPicture(picture);
  sprite.frameHeight = 1;
  // The mask lies in row 1 of the cells, one frame height below the picture. frameWidth is left
  // unset, so the cell spans the full three pixels.
  sprite.maskRow = 1;
  Bitmap target(3, 2, kTarget);
  sprite.DrawCell(target, 0, 0, 0, 0);
  EXPECT_EQ(target.PixelAt(0, 0), Rgb(0xA0, 0xB0, 0xC0));
  EXPECT_EQ(target.PixelAt(1, 0), kTarget);
  EXPECT_EQ(target.PixelAt(2, 0), Rgb(0x1C, 0x34, 0x14));
  EXPECT_EQ(target.PixelAt(0, 1), kTarget) << "only one cell high";
}

TEST_F(SpriteTest, StripWithoutFrameWidthDrawsTheWholePictureForAnyFrame) {
  StripSprite strip;
  strip.SetPicture(CoordinatePicture(5, 2));
  for (int frame : {0, 3, 51}) {
    Bitmap target(8, 4, kTable);
    strip.DrawFrame(target, frame, 1, 1);
    ExpectCopied(target, {1, 1, 6, 3}, {0, 0}, "DrawFrame");
    Bitmap keyed(8, 4, kTable);
    // The test sets neither transparent nor keyFromCorner; this call keys on the corner pixel all
    // the same.
    strip.DrawFrameTransparent(keyed, frame, 1, 1);
    EXPECT_EQ(keyed.PixelAt(1, 1), kTable) << "the corner is the key";
    EXPECT_EQ(keyed.PixelAt(5, 2), CoordinateColour(4, 1));
  }
}

TEST_F(SpriteTest, StripFrameAndGridCellComeFromTheirOffsets) {
  StripSprite strip;
  strip.SetPicture(CoordinatePicture(12, 2));
  strip.frameWidth = 3;
  Bitmap target(6, 4, kTable);
  // Frame 2 starts at 2 * 3 = 6 in the strip.
  strip.DrawFrame(target, 2, 1, 1);
  ExpectCopied(target, {1, 1, 4, 3}, {6, 0}, "strip frame 2");

  GridSprite grid;
  grid.SetPicture(CoordinatePicture(6, 6));
  grid.frameWidth = 2;
  grid.frameHeight = 3;
  Bitmap cell(6, 4, kTable);
  // The cell starts 1 * 2 across and 1 * 3 down in the picture.
  grid.DrawCell(cell, 1, 1, 0, 0);
  ExpectCopied(cell, {0, 0, 2, 3}, {2, 3}, "grid cell 1,1");
}

struct CountCase {
  Size picture;  // 0 x 0: no picture
  int frameWidth;
  int frameHeight;
  int frames;
  int rows;
};

// Without a picture the counts are 0 whatever the frame size. With one, a frame size of 0 counts
// as a single frame or row, and otherwise the division rounds down: 160 / 80 = 2, 50 / 80 = 0.
TEST_F(SpriteTest, FrameAndRowCountsNeverDivideByZero) {
  const std::vector<CountCase> cases = {
      {{0, 0}, 0, 0, 0, 0},    {{0, 0}, 80, 20, 0, 0},   {{160, 40}, 80, 20, 2, 2},
      {{160, 40}, 0, 0, 1, 1}, {{50, 10}, 80, 20, 0, 0}, {{1, 1}, 1, 0, 1, 1},
  };
  for (const CountCase& c : cases) {
    StripSprite strip;
    GridSprite grid;
    if (c.picture.width > 0) {
      strip.SetPicture(Bitmap(c.picture.width, c.picture.height));
      grid.SetPicture(Bitmap(c.picture.width, c.picture.height));
    }
    strip.frameWidth = grid.frameWidth = c.frameWidth;
    grid.frameHeight = c.frameHeight;
    EXPECT_EQ(strip.FrameCount(), c.frames) << c.picture.width << " / " << c.frameWidth;
    EXPECT_EQ(grid.FrameCount(), c.frames) << c.picture.width << " / " << c.frameWidth;
    EXPECT_EQ(grid.RowCount(), c.rows) << c.picture.height << " / " << c.frameHeight;
  }
}

TEST_F(SpriteTest, CaptureTakesThePictureSizedAreaAtTheOwnPosition) {
  Sprite sprite;
  sprite.SetPicture(Bitmap(2, 2));
  sprite.SetPosition(3, 1);
  const Bitmap screen = CoordinatePicture(6, 6);
  // The two -1 values take the area at the sprite's position, (3, 1). Its size comes from the
  // picture already set, which is why a 2 x 2 one is needed first; the captured pixels then
  // replace its content.
  sprite.CaptureFrom(screen, -1, -1);
  EXPECT_EQ(sprite.Picture().PixelAt(0, 0), CoordinateColour(3, 1));
  EXPECT_EQ(sprite.Picture().PixelAt(1, 1), CoordinateColour(4, 2));
}

}  // namespace
}  // namespace solvenna
