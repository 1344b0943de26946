// Services the desktop shell provides to the core: text, picture decoding, message boxes, the
// help viewer and the window messages. Tests fake them; the core never sees a widget.
#pragma once

#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/messages.h"

namespace solvenna {

class Clock;
class Registry;

// Text drawing flags, as the table painting uses them.
namespace text {
constexpr int kLeft = 0x0;
constexpr int kCentre = 0x1;
constexpr int kRight = 0x2;
constexpr int kVCentre = 0x4;
constexpr int kSingleLine = 0x20;
}  // namespace text

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Draws UTF-8 `text` into `rect` of `target` with a transparent background.
  virtual void DrawText(Bitmap& target, const Rect& rect, std::string_view text, Colour colour,
                        int flags) = 0;
  // The size `text` takes when drawn.
  virtual Size Measure(std::string_view text) = 0;
};

class ImageDecoder {
 public:
  static constexpr int kMaxSide = 10000;
  virtual ~ImageDecoder() = default;
  // Decodes the picture file at `path` into `out`; false (and `out` untouched) when the file cannot
  // be read or decoded, or is more than kMaxSide pixels on a side.
  virtual bool Decode(const std::string& path, Bitmap& out) = 0;
};

class MessageBoxes {
 public:
  // The caption of every box the program shows.
  static constexpr char kCaption[] = "Solvenna";

  virtual ~MessageBoxes() = default;
  // A modal box with one OK button.
  virtual void Inform(std::string_view caption, std::string_view text) = 0;
  // A modal Yes/No question; true for yes.
  virtual bool Ask(std::string_view caption, std::string_view text) = 0;
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Shows the page at `file` (a local path) scrolled to `anchor` (empty: the top) without waiting
  // for the reader to close it. False when the page could not be shown.
  virtual bool Open(const std::string& file, const std::string& anchor) = 0;
};

class DialogRunner;  // the dialog models' presenter

// Everything a game may reach outside itself. Pointers may be null where a service is absent
// (the headless driver has no help viewer); users check before calling.
struct Host {
  Clock* clock = nullptr;
  Registry* registry = nullptr;
  MessageSink* view = nullptr;  // the view window of the game
  TextRenderer* text = nullptr;
  ImageDecoder* images = nullptr;
  MessageBoxes* boxes = nullptr;
  HelpViewer* help = nullptr;
  DialogRunner* dialogs = nullptr;
};

}  // namespace solvenna
