// Pictures with a position, drawn plain, keyed or masked, as strip frames or grid cells.
#pragma once

#include "platform/bitmap.h"
#include "platform/host.h"

#include <optional>
#include <string>
#include <utility>

namespace solvenna {

// The decoder every Sprite::LoadFile goes through (null: nothing can be loaded). Not owned; the
// shell installs its own before any picture is read.
void SetImageDecoder(ImageDecoder* decoder);
ImageDecoder* CurrentImageDecoder();

class Sprite {
 public:
  Sprite() = default;
  virtual ~Sprite() = default;

  // Replaces the picture by the decoded file; on failure the previous picture stays.
  virtual bool LoadFile(const std::string& path);
  // Draws the picture over the sprite's own rectangle.
  virtual void Draw(Bitmap& target) const;
  // A negative x or y stands for the rectangle's left or top; then keyed or opaque, as set.
  virtual void DrawAt(Bitmap& target, int x, int y, int w, int h, int srcX, int srcY) const;
  // In the three blits a negative w or h stands for the picture's own width or height.
  virtual void BlitOpaque(Bitmap& target, int x, int y, int w, int h, int srcX, int srcY) const;
  virtual void BlitTransparent(Bitmap& target, int x, int y, int w, int h, int srcX,
                               int srcY) const;
  // ORs the mask's rectangle onto the target, then ANDs the picture's: the mask is white where
  // the picture shows, and the picture is white where the mask lets the target through.
  virtual void BlitMasked(Bitmap& target, const Bitmap& mask, int x, int y, int w, int h, int srcX,
                          int srcY, int maskX, int maskY) const;
  virtual void SetPosition(int x, int y);

  // The picture's size; false (outputs untouched) without a picture.
  bool GetSize(int* width, int* height) const;
  // Copies the picture-sized area of `source` at (x, y) into the picture (negative: the
  // rectangle's left or top). Nothing without a picture.
  void CaptureFrom(const Bitmap& source, int x, int y);

  bool HasPicture() const { return !picture_.IsNull(); }
  // Callers that draw into the picture work on it directly.
  Bitmap& Picture() { return picture_; }
  const Bitmap& Picture() const { return picture_; }
  void SetPicture(Bitmap picture) { picture_ = std::move(picture); }
  void Clear() { picture_ = Bitmap(); }
  const Rect& GetRect() const { return rect_; }

  bool visible = true;
  // DrawAt keys out a colour instead of copying every pixel.
  bool transparent = false;
  // The key is the picture's top-left pixel, read at every keyed blit; else keyColour.
  bool keyFromCorner = true;
  std::optional<Colour> keyColour;

 protected:
  int PictureWidth() const { return picture_.Width(); }
  int PictureHeight() const { return picture_.Height(); }

 private:
  Bitmap picture_;
  Rect rect_;
};

// A row of equal frames; frameWidth 0 makes the whole picture one frame.
class StripSprite : public Sprite {
 public:
  virtual void DrawFrame(Bitmap& target, int frame, int x, int y) const;
  virtual void DrawFrameTransparent(Bitmap& target, int frame, int x, int y) const;
  // 0 without a picture, 1 when frameWidth is 0.
  int FrameCount() const;

  int frameWidth = 0;
  int maskFrame = -1;  // the frame holding the mask of every frame; -1: no mask
};

// A grid of equal cells; a size of 0 spans the whole picture in that direction.
class GridSprite : public Sprite {
 public:
  virtual void DrawCell(Bitmap& target, int column, int row, int x, int y) const;
  virtual void DrawCellTransparent(Bitmap& target, int column, int row, int x, int y) const;
  // Each 0 without a picture, 1 when its frame size is 0.
  int FrameCount() const;
  int RowCount() const;

  int frameWidth = 0;
  int frameHeight = 0;
  int maskRow = -1;  // the row holding the masks of the cells above it; -1: no mask
};

}  // namespace solvenna
