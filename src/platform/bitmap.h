// RGB32 pixel surface and the raster operations the table drawing needs (copy, key-colour copy,
// OR, AND, fills, outline, thick polyline). Every operation clips to both bitmaps.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace solvenna {

// A pixel as stored in a Bitmap: 0xFFRRGGBB, the layout of an RGB32 image.
using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
         (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}
// A fully transparent pixel, for images composed before they are laid on the table.
constexpr Colour kClear = 0x00000000u;
constexpr int AlphaOf(Colour c) { return static_cast<int>(c >> 24); }
constexpr int RedOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>(c & 0xFF); }

// Settings store colours with red in the low byte (0x00BBGGRR); only the low 24 bits count.
constexpr Colour ColourFromStored(std::uint32_t stored) {
  return Rgb(static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
             static_cast<int>((stored >> 16) & 0xFF));
}
constexpr std::uint32_t StoredFromColour(Colour c) {
  return static_cast<std::uint32_t>(RedOf(c)) | (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
         (static_cast<std::uint32_t>(BlueOf(c)) << 16);
}

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Left/top inclusive, right/bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// Overlap of two rectangles (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

class Bitmap {
 public:
  Bitmap() = default;
  // A new bitmap is filled with `fill` (black by default), never left undefined.
  Bitmap(int width, int height, Colour fill = Rgb(0, 0, 0));

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsNull() const { return width_ <= 0 || height_ <= 0; }
  Size GetSize() const { return {width_, height_}; }

  // Pixel read; nothing outside the bitmap.
  std::optional<Colour> PixelAt(int x, int y) const;
  void SetPixel(int x, int y, Colour c);

  // Added to the target coordinates of every raster operation below that draws into this bitmap
  // (and of text drawn into it), so that a part of the bitmap can be drawn in its own coordinates.
  // Pixel access (PixelAt, SetPixel, Row) and reading from the bitmap are not moved.
  void SetDrawOffset(Point offset) { offset_ = offset; }
  Point DrawOffset() const { return offset_; }

  Colour* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Colour* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::vector<Colour>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  Point offset_;
  std::vector<Colour> pixels_;
};

// Draws into `bitmap` with its draw offset moved by `offset` for the life of the scope.
class DrawOffsetScope {
 public:
  DrawOffsetScope(Bitmap& bitmap, Point offset) : bitmap_(bitmap), before_(bitmap.DrawOffset()) {
    bitmap_.SetDrawOffset({before_.x + offset.x, before_.y + offset.y});
  }
  ~DrawOffsetScope() { bitmap_.SetDrawOffset(before_); }
  DrawOffsetScope(const DrawOffsetScope&) = delete;
  DrawOffsetScope& operator=(const DrawOffsetScope&) = delete;

 private:
  Bitmap& bitmap_;
  Point before_;
};

// Copies the w x h rectangle of `src` at (sx, sy) to (x, y) of `dst`.
void CopyRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);
// Same, laying each source pixel over the destination by its alpha (the picture's own
// transparency: rounded card corners, marker outlines); opaque rows are plain copies.
void BlendRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);
// Same, skipping every source pixel equal to `key`.
void CopyRectKeyed(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
                   Colour key);
// dst |= src and dst &= src over the rectangle (alpha stays opaque).
void OrRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);
void AndRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);

void FillRect(Bitmap& dst, int x, int y, int w, int h, Colour c);
// Fills with `pattern` tiled from the destination's (0, 0), as a pattern brush does.
void FillPattern(Bitmap& dst, int x, int y, int w, int h, const Bitmap& pattern);
// A 1-pixel outline along the inside of the rectangle.
void DrawRectOutline(Bitmap& dst, int x, int y, int w, int h, Colour c);
// Connected line segments through `points`, drawn with a square pen `penWidth` pixels wide.
void DrawPolyline(Bitmap& dst, const std::vector<Point>& points, Colour c, int penWidth = 3);

}  // namespace solvenna
