// Bilinear enlargement within frames, with see-through pixels kept exact.
#include "render/picture_scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace solvenna {

namespace {

// Resamples a picture frame by frame with fixed-point bilinear weights while keeping a hard edge
// between visible and see-through pixels. EnlargeSmooth works out the frame width and which source
// pixels are visible, then EnlargeBand fills the target using two Taps tables, one per axis, that
// serve every frame. The nearest source pixel decides whether a target pixel is visible; the
// weighted neighbours decide only its colour. A picture with a mask below is handled as two
// halves, the mask being copied without blending.
constexpr int kFraction = 256;  // fixed-point weights
constexpr Colour kMaskShows = Rgb(255, 255, 255);
constexpr Colour kSeeThroughPicture = Rgb(255, 255, 255);

// For each destination coordinate of one frame: the two source coordinates and the weight of the
// second, sampling pixel centres.
struct Tap {
  // a and b are neighbours within the frame, and are equal at its last pixel, so sampling never
  // reaches the next frame.
  int a;
  int b;
  int weight;  // of b, 0..kFraction
  int nearest;
};

// sourceSide must be at least 1, or the clamp ranges would be reversed. Going from 2 pixels to 4,
// the centres are -64, 64, 192 and 320, clamped to 0, 64, 192 and 256. The weights of b are
// therefore 0, 64, 192 and 0, and the nearest pixels 0, 0, 1 and 1.
std::vector<Tap> Taps(int sourceSide, int targetSide) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(targetSide, 0)));
  for (int d = 0; d < targetSide; ++d) {
    // Source centre of destination pixel d: (d + 0.5) * source / target - 0.5, in 1/256.
    const std::int64_t centre =
        (static_cast<std::int64_t>(2 * d + 1) * sourceSide * kFraction) / (2 * targetSide) -
        kFraction / 2;
    // Centres before the first or past the last source pixel are pulled onto it, which repeats the
    // edge colour instead of reading outside the frame.
    const std::int64_t clamped =
        std::clamp<std::int64_t>(centre, 0, static_cast<std::int64_t>(sourceSide - 1) * kFraction);
    Tap t;
    t.a = static_cast<int>(clamped / kFraction);
    t.b = std::min(t.a + 1, sourceSide - 1);
    t.weight = static_cast<int>(clamped % kFraction);
    t.nearest = std::clamp(
        static_cast<int>((static_cast<std::int64_t>(d) * sourceSide + sourceSide / 2) / targetSide),
        0, sourceSide - 1);
    taps[static_cast<std::size_t>(d)] = t;
  }
  return taps;
}

// Enlarges the `height` rows of `source` starting at `top` into `target` from row `targetTop`;
// `opaque` (same layout as the source, may be null) marks the pixels that take part.
void EnlargeBand(const Bitmap& source, int top, int height, Bitmap& target, int targetTop,
                 int targetHeight, int cellWidth, int targetCellWidth,
                 const std::vector<std::uint8_t>* opaque, Colour seeThrough) {
  const std::vector<Tap> xs = Taps(cellWidth, targetCellWidth);
  const std::vector<Tap> ys = Taps(height, targetHeight);
  // Columns at the right that do not fill a whole frame are left out; EnlargeSmooth sizes the
  // target by the same division.
  const int cells = source.Width() / cellWidth;
  auto shows = [&](int x, int y) {
    return opaque == nullptr ||
           (*opaque)[static_cast<std::size_t>(y) * source.Width() + static_cast<std::size_t>(x)] !=
               0;
  };
  for (int ty = 0; ty < targetHeight; ++ty) {
    const Tap& vy = ys[static_cast<std::size_t>(ty)];
    Colour* out = target.Row(targetTop + ty);
    for (int cell = 0; cell < cells; ++cell) {
      const int left = cell * cellWidth;
      for (int tx = 0; tx < targetCellWidth; ++tx) {
        const Tap& vx = xs[static_cast<std::size_t>(tx)];
        Colour& pixel = out[cell * targetCellWidth + tx];
        // Visibility is all or nothing, so a see-through target pixel gets the exact marker colour
        // and never a blend of it.
        if (!shows(left + vx.nearest, top + vy.nearest)) {
          pixel = seeThrough;
          continue;
        }
        const int px[4] = {left + vx.a, left + vx.b, left + vx.a, left + vx.b};
        const int py[4] = {top + vy.a, top + vy.a, top + vy.b, top + vy.b};
        // The four weights add up to 65536, the product of both axes' 256.
        const int w[4] = {(kFraction - vx.weight) * (kFraction - vy.weight),
                          vx.weight * (kFraction - vy.weight), (kFraction - vx.weight) * vy.weight,
                          vx.weight * vy.weight};
        std::int64_t r = 0, g = 0, b = 0, total = 0;
        for (int k = 0; k < 4; ++k) {
          // Hidden neighbours are left out of the total as well as the sum. With weights 49152 and
          // 16384 and the second pixel hidden, a red of 200 is divided by 49152 and stays 200, so
          // no fringe of the key colour appears.
          if (w[k] == 0 || !shows(px[k], py[k])) continue;
          const Colour c = source.Row(py[k])[px[k]];
          r += static_cast<std::int64_t>(RedOf(c)) * w[k];
          g += static_cast<std::int64_t>(GreenOf(c)) * w[k];
          b += static_cast<std::int64_t>(BlueOf(c)) * w[k];
          total += w[k];
        }
        // Guards the divisions below: if no weighted neighbour is visible, the nearest pixel is
        // copied.
        if (total == 0) {
          pixel = source.Row(top + vy.nearest)[left + vx.nearest];
          continue;
        }
        // Adding half the total rounds to the nearest value instead of down.
        pixel = Rgb(static_cast<int>((r + total / 2) / total),
                    static_cast<int>((g + total / 2) / total),
                    static_cast<int>((b + total / 2) / total));
      }
    }
  }
}

}  // namespace

// An empty bitmap means nothing could be produced; LoadScaledPicture then moves on to its next
// source.
Bitmap EnlargeSmooth(const Bitmap& picture, int numerator, int denominator,
                     const PictureShape& shape) {
  if (picture.IsNull() || numerator <= 0 || denominator <= 0) return Bitmap();
  int cellWidth = shape.squareCells ? picture.Height() : shape.cellWidth;
  if (cellWidth <= 0 || cellWidth > picture.Width()) cellWidth = picture.Width();
  const int cells = picture.Width() / cellWidth;
  // Rounding is done per frame so that all frames stay equally wide. Four frames of 15 enlarged by
  // 3/2 become 22 each, 88 in all, not the 90 that scaling the whole width would give.
  const int targetCellWidth = cellWidth * numerator / denominator;
  if (targetCellWidth <= 0) return Bitmap();

  // This branch returns before the key is looked at, so key and keyFromCorner have no effect on a
  // masked picture.
  if (shape.maskBelow) {
    const int half = picture.Height() / 2;
    const int targetHalf = half * numerator / denominator;
    if (half <= 0 || targetHalf <= 0) return Bitmap();
    // The height is twice the scaled half, so the mask starts exactly in the middle. Halves of 15
    // at 3/2 give 44 rows, where scaling all 30 would give an odd 45.
    Bitmap target(cells * targetCellWidth, 2 * targetHalf);
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(picture.Width()) * picture.Height(),
                                     0);
    for (int y = 0; y < half; ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        // Any mask colour other than pure white hides the pixel.
        const bool shows = picture.Row(half + y)[x] == kMaskShows;
        opaque[static_cast<std::size_t>(y) * picture.Width() + static_cast<std::size_t>(x)] =
            shows ? 1 : 0;
      }
    }
    EnlargeBand(picture, 0, half, target, 0, targetHalf, cellWidth, targetCellWidth, &opaque,
                kSeeThroughPicture);
    // The mask itself stays black and white: nearest pixel only.
    const std::vector<Tap> xs = Taps(cellWidth, targetCellWidth);
    const std::vector<Tap> ys = Taps(half, targetHalf);
    for (int ty = 0; ty < targetHalf; ++ty) {
      // EnlargeBand tests visibility at these same nearest positions, so the enlarged mask and
      // picture agree pixel for pixel along the edges.
      const Colour* in = picture.Row(half + ys[static_cast<std::size_t>(ty)].nearest);
      Colour* out = target.Row(targetHalf + ty);
      for (int cell = 0; cell < cells; ++cell) {
        for (int tx = 0; tx < targetCellWidth; ++tx) {
          out[cell * targetCellWidth + tx] =
              in[cell * cellWidth + xs[static_cast<std::size_t>(tx)].nearest];
        }
      }
    }
    return target;
  }

  const int targetHeight = picture.Height() * numerator / denominator;
  if (targetHeight <= 0) return Bitmap();
  Bitmap target(cells * targetCellWidth, targetHeight);
  std::optional<Colour> key = shape.key;
  // The corner pixel takes precedence over a key given in the shape.
  if (shape.keyFromCorner) key = picture.Row(0)[0];
  if (!key) {
    EnlargeBand(picture, 0, picture.Height(), target, 0, targetHeight, cellWidth, targetCellWidth,
                nullptr, 0);
    return target;
  }
  std::vector<std::uint8_t> opaque(static_cast<std::size_t>(picture.Width()) * picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      opaque[static_cast<std::size_t>(y) * picture.Width() + static_cast<std::size_t>(x)] =
          picture.Row(y)[x] != *key ? 1 : 0;
    }
  }
  // Hidden pixels are written in the key colour itself, so a later exact comparison with the key
  // still finds them.
  EnlargeBand(picture, 0, picture.Height(), target, 0, targetHeight, cellWidth, targetCellWidth,
              &opaque, *key);
  return target;
}

}  // namespace solvenna
