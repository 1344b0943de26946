// The page's implementations of the services the core asks of its host: text drawn by the
// browser's canvas, pictures the page decoded, message boxes and the rules page in the page.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/host.h"

namespace solvenna::web {

// The page's clock: monotonic while the page lives, counted from the Unix epoch at the page's
// start, so that a deal at random right after loading differs between visits (the time since the
// page loaded, the browser's monotonic clock, would give the same few deal numbers every time).
class PageClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
};

// Canvas text laid over the bitmap by its coverage; the font grows with displayScale, like every
// other length on the table.
class CanvasTextRenderer final : public TextRenderer {
 public:
  static constexpr int kBasePixelSize = 11;

  void DrawText(Bitmap& target, const Rect& rect, std::string_view text, Colour colour,
                int flags) override;
  Size Measure(std::string_view text) override;
};

// Pictures are decoded by the browser when the page puts them in the file system; a path the
// page did not decode is a picture that cannot be had.
class PageImageDecoder final : public ImageDecoder {
 public:
  bool Decode(const std::string& path, Bitmap& out) override;
};

// Modal boxes in the page; the program waits for the answer.
class PageMessageBoxes final : public MessageBoxes {
 public:
  void Inform(std::string_view caption, std::string_view text) override;
  bool Ask(std::string_view caption, std::string_view text) override;
};

// The rules page over the table, scrolled to the game's section. Only pages under the folder the
// page serves are shown.
class PageHelpViewer final : public HelpViewer {
 public:
  // `folder` is where the rules page lies in the file system; its URL is `url` + the file name.
  PageHelpViewer(std::string folder, std::string url)
      : folder_(std::move(folder)), url_(std::move(url)) {}
  bool Open(const std::string& file, const std::string& anchor) override;

 private:
  std::string folder_;
  std::string url_;
};

}  // namespace solvenna::web
