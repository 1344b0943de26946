// Tests of the smooth enlargement that stands in for pictures a skin lacks at scales 3 and 4.
#include "render/picture_scale.h"

#include <gtest/gtest.h>

namespace solvenna {
namespace {

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kKey = Rgb(0x19, 0x7D, 0x20);

TEST(EnlargeSmoothTest, FramesKeepToThemselvesAndGrowByTheRatio) {
  // Two frames of 4 x 4: red, then blue.
  Bitmap strip(8, 4, kRed);
  FillRect(strip, 4, 0, 4, 4, kBlue);
  PictureShape shape;
  shape.cellWidth = 4;
  for (const auto& [numerator, denominator] : {std::pair{3, 2}, std::pair{2, 1}}) {
    const Bitmap larger = EnlargeSmooth(strip, numerator, denominator, shape);
    const int frame = 4 * numerator / denominator;
    ASSERT_EQ(larger.Width(), 2 * frame);
    ASSERT_EQ(larger.Height(), frame);
    for (int y = 0; y < frame; ++y) {
      EXPECT_EQ(larger.PixelAt(frame - 1, y), kRed) << "no blue bleeds into the red frame";
      EXPECT_EQ(larger.PixelAt(frame, y), kBlue) << "no red bleeds into the blue frame";
    }
  }
}

TEST(EnlargeSmoothTest, SeeThroughPixelsStayExactAndDoNotBlend) {
  // A keyed picture: key on the left half, red on the right.
  Bitmap keyed(4, 2, kKey);
  FillRect(keyed, 2, 0, 2, 2, kRed);
  PictureShape shape;
  shape.key = kKey;
  const Bitmap larger = EnlargeSmooth(keyed, 3, 2, shape);
  for (int y = 0; y < larger.Height(); ++y) {
    for (int x = 0; x < larger.Width(); ++x) {
      const Colour c = *larger.PixelAt(x, y);
      EXPECT_TRUE(c == kKey || c == kRed) << "a blend of the key at " << x << "," << y;
    }
  }

  // A masked picture: upper half the image, lower half its mask (white shows).
  Bitmap masked(2, 4, Rgb(255, 255, 255));
  masked.SetPixel(1, 0, kBlue);
  masked.SetPixel(1, 1, kBlue);
  FillRect(masked, 0, 2, 1, 2, Rgb(0, 0, 0));  // the left column is see-through
  PictureShape withMask;
  withMask.maskBelow = true;
  const Bitmap grown = EnlargeSmooth(masked, 2, 1, withMask);
  ASSERT_EQ(grown.Width(), 4);
  ASSERT_EQ(grown.Height(), 8);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(grown.PixelAt(3, y), kBlue) << "the shown part is not lightened by the white";
    const Colour mask = *grown.PixelAt(0, 4 + y);
    EXPECT_TRUE(mask == Rgb(0, 0, 0)) << "the mask stays black and white";
    EXPECT_EQ(grown.PixelAt(0, y), Rgb(255, 255, 255));
  }
}

}  // namespace
}  // namespace solvenna
