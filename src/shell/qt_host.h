// Qt implementations of the services the core asks of its host: text, pictures, message boxes
// and the help viewer.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace solvenna {

class RulesViewer;

// Draws with QPainter straight into the bitmap's pixels (Bitmap's 0xFFRRGGBB is Format_RGB32).
// The font grows with displayScale, like every other length on the table.
class QtTextRenderer final : public TextRenderer {
 public:
  static constexpr int kBasePixelSize = 11;

  void DrawText(Bitmap& target, const Rect& rect, std::string_view text, Colour colour,
                int flags) override;
  Size Measure(std::string_view text) override;
};

// Reads pictures through QImageReader, from regular files only; the header's size is checked
// before anything is decoded, and Qt's own allocation limit stays in force for formats that
// cannot tell their size. A picture that cannot be had is told once on standard error, however
// often it is asked for again (the table decoration is read at every rebuild of the table).
class QtImageDecoder final : public ImageDecoder {
 public:
  bool Decode(const std::string& path, Bitmap& out) override;

 private:
  static bool DecodeFile(const std::string& path, Bitmap& out, std::string& problem);

  std::set<std::string> reported_;
};

class QtMessageBoxes final : public MessageBoxes {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Inform(std::string_view caption, std::string_view text) override;
  bool Ask(std::string_view caption, std::string_view text) override;

 private:
  QPointer<QWidget> parent_;
};

// Shows the rules page in the program's own viewer window, created at the first use; no outside
// browser is needed and no command line is ever built from the path.
class QtHelpViewer final : public HelpViewer {
 public:
  QtHelpViewer();
  ~QtHelpViewer() override;
  bool Open(const std::string& file, const std::string& anchor) override;

 private:
  std::unique_ptr<RulesViewer> viewer_;
};

}  // namespace solvenna
