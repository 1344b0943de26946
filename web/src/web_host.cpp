// Text, pictures, message boxes and the rules page through the page's script.
#include "web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "model/card_art.h"

namespace solvenna::web {

namespace {

// clang-format off
EM_JS(void, page_draw_text, (std::uint32_t* pixels, int width, int height, int left, int top,
                             int right, int bottom, const char* text, int length,
                             std::uint32_t colour, int flags, int fontPixels), {
  SolvennaPage.drawText(pixels, width, height, left, top, right, bottom,
                        UTF8ToString(text, length), colour, flags, fontPixels);
});

// The width comes back as the result and the height through the pointer. HEAP32 is indexed in
// 4-byte words, so the byte address is shifted right by 2: address 4096 is element 1024.
EM_JS(int, page_measure_text, (const char* text, int length, int fontPixels, int* height), {
  const size = SolvennaPage.measureText(UTF8ToString(text, length), fontPixels);
  HEAP32[height >> 2] = size.height;
  return size.width;
});

// Returns 0 and leaves both sizes unwritten when the page has no picture for the path.
EM_JS(int, page_picture_size, (const char* path, int* width, int* height), {
  const picture = SolvennaPage.picture(UTF8ToString(path));
  if (!picture) return 0;
  HEAP32[width >> 2] = picture.width;
  HEAP32[height >> 2] = picture.height;
  return 1;
});

// Takes no size, so the caller must first allocate the width and height that page_picture_size
// reported.
EM_JS(void, page_picture_pixels, (const char* path, std::uint32_t* pixels), {
  SolvennaPage.copyPicture(UTF8ToString(path), pixels);
});

// Suspends the C++ caller until the page's promise settles, which lets a box be used like an
// ordinary blocking call.
EM_ASYNC_JS(int, page_ask, (const char* caption, const char* text, int question), {
  return await SolvennaPage.messageBox(UTF8ToString(caption), UTF8ToString(text), question !== 0);
});

EM_JS(double, page_now, (), { return performance.timeOrigin + performance.now(); });

EM_JS(int, page_open_rules, (const char* url, const char* anchor), {
  return SolvennaPage.openRules(UTF8ToString(url), UTF8ToString(anchor)) ? 1 : 0;
});
// clang-format on

int FontPixels() { return CanvasTextRenderer::kBasePixelSize * std::max(1, displayScale); }

}  // namespace

std::int64_t PageClock::NowMs() const { return static_cast<std::int64_t>(page_now()); }

void CanvasTextRenderer::DrawText(Bitmap& target, const Rect& rect, std::string_view text,
                                  Colour colour, int flags) {
  if (target.IsNull() || rect.IsEmpty() || text.empty()) return;
  // The rectangle is moved by the bitmap's draw offset before it is passed on: with an offset of
  // (10, 5), left 20 and top 8 become 30 and 13. No stride is passed either, so the rows must
  // follow one another without gaps.
  const Point at = target.DrawOffset();
  page_draw_text(target.Row(0), target.Width(), target.Height(), rect.left + at.x, rect.top + at.y,
                 rect.right + at.x, rect.bottom + at.y, text.data(), static_cast<int>(text.size()),
                 colour, flags, FontPixels());
}

// Uses the same FontPixels() as DrawText, so measured and drawn text agree; at displayScale 2 both
// use 22 pixels.
Size CanvasTextRenderer::Measure(std::string_view text) {
  int height = 0;
  const int width =
      page_measure_text(text.data(), static_cast<int>(text.size()), FontPixels(), &height);
  return Size{width, height};
}

bool PageImageDecoder::Decode(const std::string& path, Bitmap& out) {
  int width = 0;
  int height = 0;
  if (page_picture_size(path.c_str(), &width, &height) == 0) return false;
  // Checked before the bitmap is allocated, as the size comes from the picture itself.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  Bitmap decoded(width, height);
  page_picture_pixels(path.c_str(), decoded.Row(0));
  // Assigned last, so a failed decode leaves the caller's bitmap as it was.
  out = std::move(decoded);
  return true;
}

void PageMessageBoxes::Inform(std::string_view caption, std::string_view text) {
  // A string_view need not end in a null, which the page's script relies on to find the end, hence
  // the copies.
  const std::string c(caption.empty() ? std::string_view(kCaption) : caption);
  const std::string t(text);
  page_ask(c.c_str(), t.c_str(), 0);
}

bool PageMessageBoxes::Ask(std::string_view caption, std::string_view text) {
  const std::string c(caption.empty() ? std::string_view(kCaption) : caption);
  const std::string t(text);
  return page_ask(c.c_str(), t.c_str(), 1) != 0;
}

bool PageHelpViewer::Open(const std::string& file, const std::string& anchor) {
  // The page serves one folder of rules; any other path has no address to show it at.
  const std::string prefix = folder_ + "/";
  // With folder "/help", "/help/a.html" passes and leaves "a.html"; "/help/" has no name left, and
  // "/helper/a.html" fails on the slash.
  if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string name = file.substr(prefix.size());
  // Only files directly in the folder pass; ".." is refused anywhere, even within a name such as
  // "a..b.html".
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  return page_open_rules((url_ + name).c_str(), anchor.c_str()) != 0;
}

}  // namespace solvenna::web
