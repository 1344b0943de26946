// Shared pieces of the skin generator: file output, the palette and the hand-made pixel patterns.
#pragma once

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace solvenna::skingen {

// Table green of the default table; pile markers sit on it.
inline constexpr QRgb kTableGreen = qRgb(0, 128, 0);
inline constexpr QRgb kCardRed = qRgb(0xd0, 0x00, 0x00);
inline constexpr QRgb kCardBlack = qRgb(0x00, 0x00, 0x00);

// Card size at scale 1.
inline constexpr int kCardW = 27;
inline constexpr int kCardH = 41;

// A small picture written as rows of characters; '#' is ink, other characters are free for
// palette pictures, '.' is always background.
class Pattern {
 public:
  Pattern(std::initializer_list<std::string_view> rows) : rows_(rows) {}
  int width() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
  int height() const { return static_cast<int>(rows_.size()); }
  char at(int x, int y) const { return rows_[static_cast<size_t>(y)][static_cast<size_t>(x)]; }

 private:
  std::vector<std::string_view> rows_;
};

// Paints the '#' cells of `pattern` at (x, y), each cell scale x scale pixels; upside down turns
// the pattern by 180 degrees inside its own box.
void Stamp(QImage& image, const Pattern& pattern, int x, int y, int scale, QRgb ink,
           bool upsideDown = false);
// Paints every cell whose character appears in `palette` with that colour.
void StampPalette(QImage& image, const Pattern& pattern, int x, int y, int scale,
                  std::span<const std::pair<char, QRgb>> palette);

// Rank glyphs 5 x 7 (rank 0 = Ace .. 12 = King) and suit pips (0 spades, 1 clubs, 2 hearts,
// 3 diamonds): beside the rank 7 x 7, under the rank 5 x 6.
const Pattern& RankGlyph(int rank);
// The same ranks four columns wide (the ten stays five), for the scale-1 card index.
const Pattern& NarrowRankGlyph(int rank);
const Pattern& CornerPip(int suit);
const Pattern& StripPip(int suit);
inline QRgb SuitInk(int suit) { return suit >= 2 ? kCardRed : kCardBlack; }
// A smooth suit symbol filling `box`, for pictures larger than the index pips.
QPainterPath SuitPath(int suit, const QRectF& box);

// Line icons of the bar and the popup menu, drawn in a 20 x 20 box at the painter's origin;
// `paper` is the colour behind the icon, used where parts of it cover others.
enum class Icon {
  kMenu,
  kDeal,
  kRestart,
  kChooseGame,
  kNumberedDeal,
  kOptions,
  kUndo,
  kRules,
  kFullScreen,
  kFullScreenOn,
  kExit,
  kCustomize,
  kStatistics,
  kAbout,
  kClose,
  kHint,
};
void DrawIcon(QPainter& p, Icon icon, const QColor& ink, const QColor& paper);

// A well-mixed hash of a pixel position, for repeatable textures.
inline std::uint32_t PixelHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed = 0) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The interface font at a pixel size.
QFont UiFont(int pixelSize, bool bold, bool antialias = true);

// The card font (DejaVu Sans Bold; Condensed Bold for the ten's two digits) at a pixel size.
QFont CardFont(int pixelSize, bool condensed);
// Registers the fonts of `dir` (the build's DejaVu folder); false when none could be read.
bool LoadFonts(const QString& dir);

// The scales drawn: 240, 480, 720 and 960 pixels wide.
inline constexpr int kScales[] = {1, 2, 3, 4};
// The suffix of a picture's name at a scale: none, "-VGA", "-S3", "-S4".
QString ScaleSuffix(int scale);
// "<base><suffix>.png".
QString SkinFile(const QString& base, int scale);
// "<base><suffix>": the picture folders (Deck).
QString SkinFolder(const QString& base, int scale);
// Writes a PNG; on failure prints a message and returns false.
bool SavePng(const QImage& image, const QString& path);

// One writer per family of pictures; each returns false when a file could not be written.
bool WriteCardPictures(const QDir& dir, int scale);  // Cards, Piles, Deck backs
bool WriteBarPictures(const QDir& dir, int scale);   // Menu, Buttons, PopupMenuItems, MsgBox
bool WriteEndPictures(const QDir& dir, int scale);   // WinSprite, LoseSprite, WinText, LoseText
bool WriteTablePicture(const QDir& dir, int scale);  // Table decoration
bool WriteBackgrounds(const QDir& dir);              // Background/ (one set for both scales)
bool WriteBuiltins(const QDir& dir);                 // builtin/ image list and icons

}  // namespace solvenna::skingen
