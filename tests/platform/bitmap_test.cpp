// Raster operations: clipping against both bitmaps, key colour, OR/AND, pattern, outline, lines.
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

namespace solvenna {
namespace {

// Draws into small bitmaps of one background colour and compares the outcome with pixels worked
// out separately. The clipping and pattern tests take their input from NumberedSource, whose
// colours encode their own coordinates, so a wrong offset shows up as a wrong colour. Fills,
// outlines and lines use a single ink, and PixelsOf turns the result into a set to compare with
// PixelsIn or a written-out list, so a stray pixel fails just as a missing one does.
constexpr Colour kBackground = Rgb(1, 2, 3);
constexpr Colour kInk = Rgb(200, 10, 20);

// A source whose every pixel tells where it came from.
Colour SourcePixel(int sx, int sy) { return Rgb(100 + sx, 100 + sy, 7); }

// The blue channel of 7 keeps these pixels different from kBackground, whose blue is 3.
Bitmap NumberedSource(int w, int h) {
  Bitmap src(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) src.SetPixel(x, y, SourcePixel(x, y));
  }
  return src;
}

// The pixels of `b` equal to `c`, as (x, y) pairs.
std::set<std::pair<int, int>> PixelsOf(const Bitmap& b, Colour c) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      // The loops stay inside the bitmap, so the optional from PixelAt holds a value here.
      if (*b.PixelAt(x, y) == c) found.insert({x, y});
    }
  }
  return found;
}

// Right and bottom are exclusive: {0, 2, 2, 4} gives the four pixels with x 0 to 1 and y 2 to 3.
std::set<std::pair<int, int>> PixelsIn(const Rect& r) {
  std::set<std::pair<int, int>> pixels;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
  }
  return pixels;
}

// One call of CopyRect: (x, y) is the destination corner that pairs with (sx, sy) in the source.
// An empty changed rectangle expects the destination to stay as it was.
struct CopyCase {
  const char* what;
  int x, y, w, h, sx, sy;
  Rect changed;  // the destination pixels that must receive source pixels
};

// Destination 6 x 5, source 4 x 3.
const CopyCase kCopyCases[] = {
    {"inside both", 1, 1, 3, 2, 0, 0, {1, 1, 4, 3}},
    {"off the destination's left", -2, 0, 4, 2, 0, 0, {0, 0, 2, 2}},
    {"off the destination's top", 0, -1, 3, 3, 0, 0, {0, 0, 3, 2}},
    {"off the destination's right", 4, 0, 4, 2, 0, 0, {4, 0, 6, 2}},
    {"off the destination's bottom", 0, 3, 2, 3, 0, 0, {0, 3, 2, 5}},
    {"off the source's left", 2, 1, 3, 2, -1, 0, {3, 1, 5, 3}},
    {"off the source's top", 0, 0, 2, 3, 0, -2, {0, 2, 2, 3}},
    {"off the source's right", 0, 0, 4, 1, 2, 0, {0, 0, 2, 1}},
    {"off the source's bottom", 1, 1, 1, 4, 0, 1, {1, 1, 2, 3}},
    {"off every side of both", -1, -1, 10, 10, -1, 0, {0, 0, 4, 2}},
    {"zero width", 1, 1, 0, 2, 0, 0, {}},
    {"negative height", 1, 1, 2, -3, 0, 0, {}},
    {"right of the destination", 6, 0, 2, 2, 0, 0, {}},
    {"left of the destination", -3, 0, 3, 2, 0, 0, {}},
    {"right of the source", 0, 0, 2, 2, 4, 0, {}},
    {"below the source", 0, 0, 2, 2, 0, 3, {}},
    {"extreme coordinates",
     std::numeric_limits<int>::min(),
     0,
     std::numeric_limits<int>::max(),
     2,
     0,
     0,
     {}},
};

TEST(BitmapTest, CopyClipsToBothBitmaps) {
  const Bitmap src = NumberedSource(4, 3);
  for (const CopyCase& c : kCopyCases) {
    SCOPED_TRACE(c.what);
    Bitmap dst(6, 5, kBackground);
    CopyRect(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy);
    for (int y = 0; y < dst.Height(); ++y) {
      for (int x = 0; x < dst.Width(); ++x) {
        // Maps a destination pixel back to its source. In "off the source's left", (3, 1) gives 3
        // - 2 - 1 = 0 and 1 - 1 + 0 = 0, so source pixel (0, 0). The subtraction runs only inside
        // the changed rectangle; with the extreme x it would overflow.
        const Colour expected =
            c.changed.Contains(x, y) ? SourcePixel(x - c.x + c.sx, y - c.y + c.sy) : kBackground;
        EXPECT_EQ(*dst.PixelAt(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST(BitmapTest, CopyWithinOneBitmapReadsTheOriginalPixels) {
  Bitmap b = NumberedSource(4, 3);
  // Copying in place from left to right would read pixels already overwritten and smear column 0
  // across the row.
  CopyRect(b, 1, 0, 3, 3, b, 0, 0);  // shift right by one, overlapping
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(*b.PixelAt(0, y), SourcePixel(0, y));
    for (int x = 1; x < 4; ++x) EXPECT_EQ(*b.PixelAt(x, y), SourcePixel(x - 1, y));
  }
}

TEST(BitmapTest, KeyedCopySkipsTheKeyColour) {
  constexpr Colour kKey = Rgb(255, 0, 255);
  Bitmap src(3, 1, kKey);
  src.SetPixel(1, 0, kInk);
  Bitmap dst(3, 1, kBackground);
  CopyRectKeyed(dst, 0, 0, 3, 1, src, 0, 0, kKey);
  EXPECT_EQ(*dst.PixelAt(0, 0), kBackground);
  EXPECT_EQ(*dst.PixelAt(1, 0), kInk);
  EXPECT_EQ(*dst.PixelAt(2, 0), kBackground);
}

TEST(BitmapTest, OrAndCombineChannelsAndStayOpaque) {
  const Colour d = Rgb(0x0F, 0xF0, 0x33);
  Bitmap src(2, 1, Rgb(0x3C, 0x0F, 0x55));
  src.SetPixel(1, 0, 0x003C0F55u);  // same colour, alpha 0
  Bitmap ored(2, 1, d), anded(2, 1, d);
  OrRect(ored, 0, 0, 2, 1, src, 0, 0);
  AndRect(anded, 0, 0, 2, 1, src, 0, 0);
  for (int x = 0; x < 2; ++x) {
    // Per channel, 0x0F | 0x3C = 0x3F and 0x0F & 0x3C = 0x0C. Both columns expect the same result,
    // so the source's alpha must not reach the destination.
    EXPECT_EQ(*ored.PixelAt(x, 0), Rgb(0x3F, 0xFF, 0x77));
    EXPECT_EQ(*anded.PixelAt(x, 0), Rgb(0x0C, 0x00, 0x11));
  }
}

TEST(BitmapTest, FillClipsToTheBitmap) {
  Bitmap dst(4, 4, kBackground);
  // Columns -2 to 1 and rows 2 to 11 are asked for; columns 0 to 1 and rows 2 to 3 exist.
  FillRect(dst, -2, 2, 4, 10, kInk);
  EXPECT_EQ(PixelsOf(dst, kInk), PixelsIn({0, 2, 2, 4}));
}

TEST(BitmapTest, PatternTilesFromTheDestinationOrigin) {
  const Bitmap pattern = NumberedSource(3, 2);
  Bitmap dst(8, 7, kBackground);
  FillPattern(dst, 2, 1, 5, 4, pattern);
  for (int y = 0; y < dst.Height(); ++y) {
    for (int x = 0; x < dst.Width(); ++x) {
      const bool inside = x >= 2 && x < 7 && y >= 1 && y < 5;
      // The phase comes from the bitmap's (0, 0): the first filled pixel (2, 1) shows pattern
      // pixel (2, 1), not (0, 0).
      EXPECT_EQ(*dst.PixelAt(x, y), inside ? SourcePixel(x % 3, y % 2) : kBackground)
          << "at " << x << "," << y;
    }
  }

  Bitmap clipped(4, 4, kBackground);
  FillPattern(clipped, -1, -1, 3, 3, pattern);
  // Tiling from the rectangle's corner at (-1, -1) would put pattern pixel (1, 1) here.
  EXPECT_EQ(*clipped.PixelAt(0, 0), SourcePixel(0, 0));
  EXPECT_EQ(*clipped.PixelAt(1, 1), SourcePixel(1, 1));
  EXPECT_EQ(*clipped.PixelAt(2, 0), kBackground);

  Bitmap untouched(4, 4, kBackground);
  // A null pattern has no size to tile by, so the call must leave the target alone.
  FillPattern(untouched, 0, 0, 4, 4, Bitmap());
  EXPECT_EQ(PixelsOf(untouched, kBackground).size(), 16u);
}

TEST(BitmapTest, OutlineLiesInsideTheRectangle) {
  Bitmap dst(7, 6, kBackground);
  // Width 4 and height 3 cover columns 1 to 4 and rows 1 to 3, leaving (2, 2) and (3, 2)
  // unpainted.
  DrawRectOutline(dst, 1, 1, 4, 3, kInk);
  EXPECT_EQ(PixelsOf(dst, kInk),
            (std::set<std::pair<int, int>>{
                {1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));

  Bitmap dot(3, 3, kBackground);
  DrawRectOutline(dot, 1, 1, 1, 1, kInk);
  EXPECT_EQ(PixelsOf(dot, kInk), PixelsIn({1, 1, 2, 2}));

  Bitmap clipped(3, 3, kBackground);
  DrawRectOutline(clipped, -1, -1, 3, 5, kInk);  // right column x = 1, bottom row y = 3
  // The left and top edges lie outside and stay invisible. Clipping the rectangle before outlining
  // it would wrongly draw them along the border.
  EXPECT_EQ(PixelsOf(clipped, kInk), PixelsIn({1, 0, 2, 3}));
}

TEST(BitmapTest, PolylineUsesASquarePenCentredOnTheLine) {
  Bitmap horizontal(20, 12, kBackground);
  DrawPolyline(horizontal, {{2, 5}, {12, 5}}, kInk, 3);
  // A pen of 3 reaches one pixel past the line on each side and at both ends: x 1 to 13, y 4 to 6.
  EXPECT_EQ(PixelsOf(horizontal, kInk), PixelsIn({1, 4, 14, 7}));

  Bitmap corner(12, 12, kBackground);
  DrawPolyline(corner, {{2, 2}, {8, 2}, {8, 8}}, kInk, 1);
  std::set<std::pair<int, int>> expected = PixelsIn({2, 2, 9, 3});
  // The corner (8, 2) belongs to both segments; the set holds it once.
  expected.merge(PixelsIn({8, 2, 9, 9}));
  EXPECT_EQ(PixelsOf(corner, kInk), expected);

  Bitmap diagonal(5, 5, kBackground);
  DrawPolyline(diagonal, {{0, 0}, {3, 3}}, kInk, 1);
  EXPECT_EQ(PixelsOf(diagonal, kInk),
            (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(BitmapTest, PolylineClipsAtTheEdges) {
  Bitmap dst(6, 6, kBackground);
  DrawPolyline(dst, {{-5, 3}, {3, 3}}, kInk, 3);
  EXPECT_EQ(PixelsOf(dst, kInk), PixelsIn({0, 2, 5, 5}));

  // Ends far outside cost no more than a line across the bitmap.
  Bitmap wide(6, 8, kBackground);
  // The ends are 4000000000 apart, more than an int can hold.
  DrawPolyline(wide, {{-2000000000, 5}, {2000000000, 5}}, kInk, 3);
  EXPECT_EQ(PixelsOf(wide, kInk), PixelsIn({0, 4, 6, 7}));
}

TEST(BitmapTest, PixelReadOutsideIsNothing) {
  const Bitmap b(3, 2, kInk);
  EXPECT_EQ(b.PixelAt(2, 1), kInk);
  // Each pair misses the 3 x 2 bitmap by exactly one pixel.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(b.PixelAt(x, y), std::nullopt) << x << "," << y;
  }
  EXPECT_EQ(Bitmap().PixelAt(0, 0), std::nullopt);
  EXPECT_TRUE(Bitmap(-3, 4).IsNull());
}

TEST(BitmapTest, IntersectGivesTheOverlap) {
  EXPECT_EQ(Intersect({0, 0, 10, 10}, {5, -5, 20, 3}), (Rect{5, 0, 10, 3}));
  // The rectangles meet at x = 4, which the first one excludes, so they share no pixel.
  EXPECT_TRUE(Intersect({0, 0, 4, 4}, {4, 0, 8, 4}).IsEmpty());
}

}  // namespace
}  // namespace solvenna
