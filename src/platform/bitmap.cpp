// RGB32 bitmap and its raster operations; every operation clips to both bitmaps, so callers may
// pass rectangles that run off either side.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace solvenna {

namespace {

constexpr Colour kOpaque = 0xFF000000u;

// A copy rectangle after clipping: w x h pixels from (sx, sy) of the source to (x, y) of the
// destination, all inside both bitmaps.
struct Span {
  int x, y, sx, sy, w, h;
};

// Clips one axis of a copy. 64-bit so that extreme coordinates cannot overflow.
bool ClipAxis(std::int64_t& d, std::int64_t& s, std::int64_t& len, int dLimit, int sLimit) {
  if (d < 0) {
    s -= d;
    len += d;
    d = 0;
  }
  if (s < 0) {
    d -= s;
    len += s;
    s = 0;
  }
  len = std::min({len, dLimit - d, sLimit - s});
  return len > 0;
}

bool ClipCopy(const Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
              Span& out) {
  std::int64_t dx = static_cast<std::int64_t>(x) + dst.DrawOffset().x;
  std::int64_t dy = static_cast<std::int64_t>(y) + dst.DrawOffset().y;
  std::int64_t ssx = sx, ssy = sy, ww = w, hh = h;
  if (!ClipAxis(dx, ssx, ww, dst.Width(), src.Width()) ||
      !ClipAxis(dy, ssy, hh, dst.Height(), src.Height())) {
    return false;
  }
  out = {static_cast<int>(dx),  static_cast<int>(dy), static_cast<int>(ssx),
         static_cast<int>(ssy), static_cast<int>(ww), static_cast<int>(hh)};
  return true;
}

// `v` limited to the int range; coordinates beyond it lie outside every bitmap anyway.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The part of (x, y, w, h) inside `dst`, in the bitmap's own pixels (`moved`: the draw offset
// added first).
Rect ClipToBitmap(const Bitmap& dst, int x, int y, int w, int h, bool moved = true) {
  if (w <= 0 || h <= 0) return {};
  auto clamp = [](std::int64_t v, int limit) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
  };
  const std::int64_t left = static_cast<std::int64_t>(x) + (moved ? dst.DrawOffset().x : 0);
  const std::int64_t top = static_cast<std::int64_t>(y) + (moved ? dst.DrawOffset().y : 0);
  return {clamp(left, dst.Width()), clamp(top, dst.Height()), clamp(left + w, dst.Width()),
          clamp(top + h, dst.Height())};
}

// FillRect in the bitmap's own pixels.
void FillRawRect(Bitmap& dst, int x, int y, int w, int h, Colour c) {
  const Rect r = ClipToBitmap(dst, x, y, w, h, false);
  if (r.IsEmpty()) return;
  const Colour* first = dst.Row(r.top) + r.left;
  std::fill(dst.Row(r.top) + r.left, dst.Row(r.top) + r.right, c);
  // The further rows copy the first: a block copy runs several times faster than a fill
  // loop, which matters for a whole plain table on every drawing.
  for (int row = r.top + 1; row < r.bottom; ++row) {
    std::copy(first, first + r.Width(), dst.Row(row) + r.left);
  }
}

// Applies `op(dstPixel, srcPixel)` over the clipped rectangle. When both bitmaps are the same one,
// the source rectangle is copied first so that overlapping areas read the original pixels.
template <typename Op>
void Combine(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, Op op) {
  Span s;
  if (!ClipCopy(dst, x, y, w, h, src, sx, sy, s)) return;
  const Bitmap* from = &src;
  Bitmap copy;
  if (&dst == &src) {
    copy = Bitmap(s.w, s.h);
    for (int row = 0; row < s.h; ++row) {
      std::copy_n(src.Row(s.sy + row) + s.sx, s.w, copy.Row(row));
    }
    from = &copy;
    s.sx = 0;
    s.sy = 0;
  }
  for (int row = 0; row < s.h; ++row) {
    Colour* d = dst.Row(s.y + row) + s.x;
    const Colour* p = from->Row(s.sy + row) + s.sx;
    for (int i = 0; i < s.w; ++i) op(d[i], p[i]);
  }
}

// Stamps the pen square centred on (cx, cy); for even widths the extra pixel lies right/below.
void Stamp(Bitmap& dst, std::int64_t cx, std::int64_t cy, int pen, Colour c) {
  const std::int64_t lo = (pen - 1) / 2;
  const std::int64_t left = cx - lo, top = cy - lo;
  if (left >= dst.Width() || top >= dst.Height() || left + pen <= 0 || top + pen <= 0) return;
  // Now -pen < left < width and likewise for top, so both fit an int.
  FillRawRect(dst, static_cast<int>(left), static_cast<int>(top), pen, pen, c);
}

// One Bresenham segment from a to b. Pixel i along the major axis sits at minor offset
// round(i * minorLen / majorLen); only the steps whose pen can reach the bitmap are visited, so a
// segment with far-away ends costs no more than one across the bitmap.
void DrawSegment(Bitmap& dst, Point a, Point b, Colour c, int pen) {
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t majorLen = std::llabs(xMajor ? dx : dy);
  const std::int64_t minorLen = std::llabs(xMajor ? dy : dx);
  const std::int64_t major0 = xMajor ? a.x : a.y;
  const std::int64_t minor0 = xMajor ? a.y : a.x;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t extent = xMajor ? dst.Width() : dst.Height();

  // Steps i in [first, last] whose major coordinate lies within the pen's reach of the bitmap.
  const std::int64_t lo = -pen, hi = extent + pen;
  std::int64_t first = majorStep > 0 ? lo - major0 : major0 - hi;
  std::int64_t last = majorStep > 0 ? hi - major0 : major0 - lo;
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, majorLen);

  for (std::int64_t i = first; i <= last; ++i) {
    std::int64_t offset = 0;
    if (majorLen > 0) {
      // 128-bit: i * minorLen can reach 2^64 for ends at opposite extremes of int.
      offset = static_cast<std::int64_t>((static_cast<__int128>(2) * i * minorLen + majorLen) /
                                         (static_cast<__int128>(2) * majorLen));
    }
    const std::int64_t major = major0 + majorStep * i;
    const std::int64_t minor = minor0 + minorStep * offset;
    if (xMajor) {
      Stamp(dst, major, minor, pen, c);
    } else {
      Stamp(dst, minor, major, pen, c);
    }
  }
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

Bitmap::Bitmap(int width, int height, Colour fill) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::optional<Colour> Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
  return Row(y)[x];
}

void Bitmap::SetPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = c;
}

void CopyRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  if (&dst == &src) {
    Combine(dst, x, y, w, h, src, sx, sy, [](Colour& d, Colour s) { d = s; });
    return;
  }
  // The hot path of every paint (the background and each pile's image): whole rows at once.
  Span s;
  if (!ClipCopy(dst, x, y, w, h, src, sx, sy, s)) return;
  const std::size_t bytes = static_cast<std::size_t>(s.w) * sizeof(Colour);
  for (int row = 0; row < s.h; ++row) {
    std::memcpy(dst.Row(s.y + row) + s.x, src.Row(s.sy + row) + s.sx, bytes);
  }
}

namespace {

// Source over destination, both with straight (not premultiplied) alpha.
Colour Over(Colour d, Colour s) {
  const std::uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0) return d;
  const std::uint32_t da = d >> 24;
  const std::uint32_t rest = da * (255 - sa);  // destination weight, x 255
  const std::uint32_t outA255 = sa * 255 + rest;
  if (outA255 == 0) return kClear;
  auto channel = [&](int shift) {
    const std::uint32_t sc = (s >> shift) & 0xFF;
    const std::uint32_t dc = (d >> shift) & 0xFF;
    return ((sc * sa * 255 + dc * rest) / outA255) & 0xFF;
  };
  const std::uint32_t outA = (outA255 + 127) / 255;
  return (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

void BlendRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  if (&dst == &src) {
    Combine(dst, x, y, w, h, src, sx, sy, [](Colour& d, Colour s) { d = Over(d, s); });
    return;
  }
  Span s;
  if (!ClipCopy(dst, x, y, w, h, src, sx, sy, s)) return;
  const std::size_t bytes = static_cast<std::size_t>(s.w) * sizeof(Colour);
  for (int row = 0; row < s.h; ++row) {
    Colour* d = dst.Row(s.y + row) + s.x;
    const Colour* p = src.Row(s.sy + row) + s.sx;
    // Most rows of most pictures are opaque: those stay a plain copy.
    if (std::all_of(p, p + s.w, [](Colour c) { return (c >> 24) == 255; })) {
      std::memcpy(d, p, bytes);
      continue;
    }
    for (int i = 0; i < s.w; ++i) d[i] = Over(d[i], p[i]);
  }
}

void CopyRectKeyed(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
                   Colour key) {
  Combine(dst, x, y, w, h, src, sx, sy, [key](Colour& d, Colour s) {
    if (s != key) d = s;
  });
}

void OrRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  Combine(dst, x, y, w, h, src, sx, sy, [](Colour& d, Colour s) { d = (d | s) | kOpaque; });
}

void AndRect(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  Combine(dst, x, y, w, h, src, sx, sy, [](Colour& d, Colour s) { d = (d & s) | kOpaque; });
}

void FillRect(Bitmap& dst, int x, int y, int w, int h, Colour c) {
  const Point at = dst.DrawOffset();
  FillRawRect(dst, Saturate(static_cast<std::int64_t>(x) + at.x),
              Saturate(static_cast<std::int64_t>(y) + at.y), w, h, c);
}

void FillPattern(Bitmap& dst, int x, int y, int w, int h, const Bitmap& pattern) {
  if (pattern.IsNull()) return;
  const Rect r = ClipToBitmap(dst, x, y, w, h);
  const int pw = pattern.Width(), ph = pattern.Height();
  for (int row = r.top; row < r.bottom; ++row) {
    Colour* d = dst.Row(row);
    const Colour* p = pattern.Row(row % ph);
    for (int col = r.left; col < r.right; ++col) d[col] = p[col % pw];
  }
}

void DrawRectOutline(Bitmap& dst, int x, int y, int w, int h, Colour c) {
  if (w <= 0 || h <= 0) return;
  const int right = Saturate(static_cast<std::int64_t>(x) + w - 1);
  const int bottom = Saturate(static_cast<std::int64_t>(y) + h - 1);
  const int inner = Saturate(static_cast<std::int64_t>(y) + 1);
  FillRect(dst, x, y, w, 1, c);
  if (h > 1) FillRect(dst, x, bottom, w, 1, c);
  if (h > 2) {
    FillRect(dst, x, inner, 1, h - 2, c);
    if (w > 1) FillRect(dst, right, inner, 1, h - 2, c);
  }
}

void DrawPolyline(Bitmap& dst, const std::vector<Point>& points, Colour c, int penWidth) {
  const int pen = std::max(penWidth, 1);
  const Point at = dst.DrawOffset();
  auto moved = [at](Point p) {
    return Point{Saturate(static_cast<std::int64_t>(p.x) + at.x),
                 Saturate(static_cast<std::int64_t>(p.y) + at.y)};
  };
  for (std::size_t i = 1; i < points.size(); ++i)
    DrawSegment(dst, moved(points[i - 1]), moved(points[i]), c, pen);
}

}  // namespace solvenna
