// The sprite family over the core Bitmap raster operations; every blit clips.
#include "render/sprite.h"

namespace solvenna {

namespace {

// Loads pictures through one shared decoder and draws them onto a target bitmap, whole or cut into
// strip frames or grid cells. LoadFile fails until SetImageDecoder has installed a decoder. The
// strip and grid classes only turn a frame or cell number into a source rectangle; the pixels then
// go through Sprite's DrawAt, BlitTransparent or BlitMasked. Those blits draw nothing while the
// sprite is hidden or has no picture, so callers need not test for either.
ImageDecoder* imageDecoder = nullptr;

// Frames of `frameSide` pixels in `pictureSide`; a side of 0 or less is one frame spanning it all.
int CountFrames(bool hasPicture, int pictureSide, int frameSide) {
  if (!hasPicture) return 0;
  if (frameSide <= 0) return 1;
  // Integer division drops a partial frame: a side of 100 with frames of 30 gives 3, and a frame
  // larger than the picture gives 0.
  return pictureSide / frameSide;
}

}  // namespace

void SetImageDecoder(ImageDecoder* decoder) { imageDecoder = decoder; }

ImageDecoder* CurrentImageDecoder() { return imageDecoder; }

// --- Sprite ----------------------------------------------------------------------------------

bool Sprite::LoadFile(const std::string& path) {
  if (imageDecoder == nullptr || path.empty()) return false;
  Bitmap decoded;
  if (!imageDecoder->Decode(path, decoded)) return false;
  // The decoder promises the limit; a picture beyond it is refused here all the same, since a
  // skin file is outside input.
  if (decoded.IsNull() || decoded.Width() > ImageDecoder::kMaxSide ||
      decoded.Height() > ImageDecoder::kMaxSide) {
    return false;
  }
  // Only the picture changes here. rect_ keeps its old size until SetPosition runs again, and Draw
  // takes its width and height from rect_.
  picture_ = std::move(decoded);
  return true;
}

void Sprite::Draw(Bitmap& target) const {
  DrawAt(target, rect_.left, rect_.top, rect_.Width(), rect_.Height(), 0, 0);
}

void Sprite::DrawAt(Bitmap& target, int x, int y, int w, int h, int srcX, int srcY) const {
  if (x < 0) x = rect_.left;
  if (y < 0) y = rect_.top;
  if (transparent) {
    BlitTransparent(target, x, y, w, h, srcX, srcY);
  } else {
    BlitOpaque(target, x, y, w, h, srcX, srcY);
  }
}

void Sprite::BlitOpaque(Bitmap& target, int x, int y, int w, int h, int srcX, int srcY) const {
  if (!visible || !HasPicture()) return;
  if (w < 0) w = PictureWidth();
  if (h < 0) h = PictureHeight();
  BlendRect(target, x, y, w, h, picture_, srcX, srcY);
}

void Sprite::BlitTransparent(Bitmap& target, int x, int y, int w, int h, int srcX, int srcY) const {
  if (!visible || !HasPicture()) return;
  if (w < 0) w = PictureWidth();
  if (h < 0) h = PictureHeight();
  // keyFromCorner wins over keyColour, so a caller with a fixed key must also clear that flag.
  // With the flag off and no keyColour, the blit is a plain copy.
  const std::optional<Colour> key = keyFromCorner ? picture_.PixelAt(0, 0) : keyColour;
  if (key) {
    CopyRectKeyed(target, x, y, w, h, picture_, srcX, srcY, *key);
  } else {
    CopyRect(target, x, y, w, h, picture_, srcX, srcY);
  }
}

void Sprite::BlitMasked(Bitmap& target, const Bitmap& mask, int x, int y, int w, int h, int srcX,
                        int srcY, int maskX, int maskY) const {
  if (!visible || !HasPicture()) return;
  if (w < 0) w = PictureWidth();
  if (h < 0) h = PictureHeight();
  // The OR must come first. Where the mask is white, a target byte 0x40 becomes 0xFF and the AND
  // leaves the picture's byte; where it is black, 0x40 stays and the picture's white 0xFF keeps
  // it.
  OrRect(target, x, y, w, h, mask, maskX, maskY);
  AndRect(target, x, y, w, h, picture_, srcX, srcY);
}

void Sprite::SetPosition(int x, int y) {
  rect_ = Rect{x, y, x + PictureWidth(), y + PictureHeight()};
}

bool Sprite::GetSize(int* width, int* height) const {
  if (!HasPicture()) return false;
  if (width != nullptr) *width = PictureWidth();
  if (height != nullptr) *height = PictureHeight();
  return true;
}

void Sprite::CaptureFrom(const Bitmap& source, int x, int y) {
  if (!HasPicture()) return;
  if (x < 0) x = rect_.left;
  if (y < 0) y = rect_.top;
  // The area copied is as large as the picture, so a bitmap of the wanted size must be in place
  // before the capture.
  CopyRect(picture_, 0, 0, PictureWidth(), PictureHeight(), source, x, y);
}

// --- StripSprite -----------------------------------------------------------------------------

void StripSprite::DrawFrame(Bitmap& target, int frame, int x, int y) const {
  const int w = frameWidth > 0 ? frameWidth : PictureWidth();
  const int srcX = frameWidth > 0 ? frame * frameWidth : 0;
  if (maskFrame >= 0) {
    // The strip is its own mask source: with frameWidth 40 and maskFrame 5, every frame uses the
    // mask at x 200.
    BlitMasked(target, Picture(), x, y, w, PictureHeight(), srcX, 0, maskFrame * frameWidth, 0);
  } else {
    DrawAt(target, x, y, w, PictureHeight(), srcX, 0);
  }
}

void StripSprite::DrawFrameTransparent(Bitmap& target, int frame, int x, int y) const {
  const int w = frameWidth > 0 ? frameWidth : PictureWidth();
  const int srcX = frameWidth > 0 ? frame * frameWidth : 0;
  BlitTransparent(target, x, y, w, PictureHeight(), srcX, 0);
}

int StripSprite::FrameCount() const {
  // The whole width is divided, so a mask frame is counted too.
  return CountFrames(HasPicture(), PictureWidth(), frameWidth);
}

// --- GridSprite ------------------------------------------------------------------------------

void GridSprite::DrawCell(Bitmap& target, int column, int row, int x, int y) const {
  const int w = frameWidth > 0 ? frameWidth : PictureWidth();
  const int h = frameHeight > 0 ? frameHeight : PictureHeight();
  const int srcX = frameWidth > 0 ? column * frameWidth : 0;
  const int srcY = frameHeight > 0 ? row * frameHeight : 0;
  if (maskRow >= 0) {
    // The mask comes from the same column as the cell. With 30 by 20 cells and maskRow 4, column 2
    // of row 1 is read at (60, 20) and its mask at (60, 80).
    BlitMasked(target, Picture(), x, y, w, h, srcX, srcY, srcX, maskRow * frameHeight);
  } else {
    DrawAt(target, x, y, w, h, srcX, srcY);
  }
}

void GridSprite::DrawCellTransparent(Bitmap& target, int column, int row, int x, int y) const {
  const int w = frameWidth > 0 ? frameWidth : PictureWidth();
  const int h = frameHeight > 0 ? frameHeight : PictureHeight();
  const int srcX = frameWidth > 0 ? column * frameWidth : 0;
  const int srcY = frameHeight > 0 ? row * frameHeight : 0;
  BlitTransparent(target, x, y, w, h, srcX, srcY);
}

int GridSprite::FrameCount() const { return CountFrames(HasPicture(), PictureWidth(), frameWidth); }

int GridSprite::RowCount() const { return CountFrames(HasPicture(), PictureHeight(), frameHeight); }

}  // namespace solvenna
