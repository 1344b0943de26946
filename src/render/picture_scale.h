// Smooth enlargement of skin pictures, for a display scale the skin has drawn no pictures for.
#pragma once

#include <optional>

#include "platform/bitmap.h"

namespace solvenna {

// How a picture is cut up and drawn, so that enlarging it keeps its frames apart and its
// transparent parts exact.
struct PictureShape {
  // Width of one frame at the picture's own scale; 0: the whole width is one frame.
  int cellWidth = 0;
  // Frames as wide as the picture is high (the bar's buttons).
  bool squareCells = false;
  // The lower half is the mask of the upper half (white shows the picture).
  bool maskBelow = false;
  // Pixels of this colour are see-through; with keyFromCorner the top-left pixel is the key.
  std::optional<Colour> key;
  bool keyFromCorner = false;
};

// `picture` enlarged by numerator / denominator with bilinear filtering. Each frame is sampled on
// its own, so no frame bleeds into its neighbour; see-through pixels (the key colour, or where the
// mask is black) neither blend into the picture nor get blended: they stay exactly what they were.
Bitmap EnlargeSmooth(const Bitmap& picture, int numerator, int denominator,
                     const PictureShape& shape);

}  // namespace solvenna
