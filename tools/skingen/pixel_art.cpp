// The hand-made rank glyphs and suit pips, and the helpers that stamp patterns into pictures.
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cstdio>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

// Holds glyphs and pips as rows of characters and stamps them into images as square blocks of
// pixels, so they stay sharp at every scale. The lookup functions return references into these
// constant tables, whose rows are views of string literals and need no copying. The rest gives the
// picture writers common file names, fonts and PNG output. An entry's position is its rank or suit
// number, and a pattern takes its width from its first row, so the rows of one pattern must be
// equally long.
const std::array<Pattern, 13> kRanks = {
    Pattern{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    Pattern{".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},  // 2
    Pattern{"####.", "....#", "....#", ".###.", "....#", "....#", "####."},  // 3
    Pattern{"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},  // 4
    Pattern{"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
    Pattern{"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},  // 6
    Pattern{"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
    Pattern{".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
    Pattern{".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},  // 9
    Pattern{"#.###", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.###"},  // 10
    Pattern{"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    Pattern{".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    Pattern{"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
};

// Four columns wide, so that a margin column fits beside the card edge at scale 1; the ten keeps
// five columns and gives up the margin.
const std::array<Pattern, 13> kNarrowRanks = {
    Pattern{".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"},         // A
    Pattern{".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},         // 2
    Pattern{"###.", "...#", "...#", ".##.", "...#", "...#", "###."},         // 3
    Pattern{"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},         // 4
    Pattern{"####", "#...", "###.", "...#", "...#", "#..#", ".##."},         // 5
    Pattern{".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."},         // 6
    Pattern{"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},         // 7
    Pattern{".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},         // 8
    Pattern{".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},         // 9
    Pattern{"#.###", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.###"},  // 10
    Pattern{"..##", "...#", "...#", "...#", "...#", "#..#", ".##."},         // J
    Pattern{".##.", "#..#", "#..#", "#..#", "#.##", ".##.", "...#"},         // Q
    Pattern{"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"},         // K
};

// Indexed by suit in the order spades, clubs, hearts, diamonds; SuitInk relies on the same order
// when it makes suits from 2 upwards red.
const std::array<Pattern, 4> kCornerPips = {
    Pattern{"...#...", "..###..", ".#####.", "#######", "#######", "##.#.##", "..###.."},
    Pattern{"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."},
    Pattern{".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."},
    Pattern{"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
};

// Hearts and diamonds end in an empty row so that all four pips are six rows high. Stamped upside
// down, that empty row comes out on top.
const std::array<Pattern, 4> kStripPips = {
    Pattern{"..#..", ".###.", "#####", "#####", "..#..", ".###."},
    Pattern{".###.", ".###.", "#####", "#####", "..#..", ".###."},
    Pattern{".#.#.", "#####", "#####", ".###.", "..#..", "....."},
    Pattern{"..#..", ".###.", "#####", ".###.", "..#..", "....."},
};

// Here x and y are image pixels, already multiplied by the scale. The bounds test works pixel by
// pixel, so a cell that crosses the image edge is cut there instead of being dropped whole.
void FillCell(QImage& image, int x, int y, int scale, QRgb colour) {
  for (int dy = 0; dy < scale; ++dy) {
    for (int dx = 0; dx < scale; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) {
        image.setPixel(px, py, colour);
      }
    }
  }
}

}  // namespace

void Stamp(QImage& image, const Pattern& pattern, int x, int y, int scale, QRgb ink,
           bool upsideDown) {
  const int w = pattern.width();
  const int h = pattern.height();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      // Cells without ink are skipped, so whatever the image already shows there remains.
      if (pattern.at(col, row) != '#') continue;
      // Reversing both column and row gives a half turn, not a mirror image. In a pattern five
      // wide, column 0 goes to column 4, which at scale 2 starts 8 pixels right of x.
      const int cx = upsideDown ? w - 1 - col : col;
      const int cy = upsideDown ? h - 1 - row : row;
      FillCell(image, x + cx * scale, y + cy * scale, scale, ink);
    }
  }
}

void StampPalette(QImage& image, const Pattern& pattern, int x, int y, int scale,
                  std::span<const std::pair<char, QRgb>> palette) {
  for (int row = 0; row < pattern.height(); ++row) {
    for (int col = 0; col < pattern.width(); ++col) {
      // The first entry with a matching key wins, and a character absent from the palette leaves
      // its cell untouched.
      for (const auto& [key, colour] : palette) {
        if (pattern.at(col, row) == key) {
          FillCell(image, x + col * scale, y + row * scale, scale, colour);
          break;
        }
      }
    }
  }
}

// The four lookups use at(), so a number outside the table throws std::out_of_range; a negative
// one turns into a huge index and is rejected too.
const Pattern& RankGlyph(int rank) { return kRanks.at(static_cast<size_t>(rank)); }
const Pattern& NarrowRankGlyph(int rank) { return kNarrowRanks.at(static_cast<size_t>(rank)); }
const Pattern& CornerPip(int suit) { return kCornerPips.at(static_cast<size_t>(suit)); }
const Pattern& StripPip(int suit) { return kStripPips.at(static_cast<size_t>(suit)); }

// Sizes are given in pixels, not points, so the text doesn't depend on the screen resolution.
QFont UiFont(int pixelSize, bool bold, bool antialias) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

// Scale 1 or less gives no suffix, 2 gives "-VGA", and from 3 on the number itself is used, as in
// "-S3".
QString ScaleSuffix(int scale) {
  if (scale <= 1) return {};
  if (scale == 2) return QStringLiteral("-VGA");
  return QStringLiteral("-S") + QString::number(scale);
}

// For example, "WinText" at scale 2 becomes "WinText-VGA.png".
QString SkinFile(const QString& base, int scale) {
  return base + ScaleSuffix(scale) + QStringLiteral(".png");
}

QString SkinFolder(const QString& base, int scale) { return base + ScaleSuffix(scale); }

QFont CardFont(int pixelSize, bool condensed) {
  QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
  // Qt refuses pixel sizes of zero or less, so a size computed too small is raised to 1.
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Needs a running QGuiApplication, because the fonts go into its font database. One readable file
// is enough for success; an empty or missing folder gives false.
bool LoadFonts(const QString& dir) {
  bool any = false;
  const QDir folder(dir);
  // The wildcard also takes in the condensed files, which CardFont asks for by family name.
  for (const QString& name : folder.entryList({QStringLiteral("DejaVuSans*.ttf")}, QDir::Files)) {
    if (QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0) any = true;
  }
  return any;
}

bool SavePng(const QImage& image, const QString& path) {
  // The format is named outright, so it doesn't depend on the extension of the path. The folder
  // must exist already, since the writer doesn't create it.
  QImageWriter writer(path, "png");
  if (writer.write(image)) return true;
  std::fprintf(stderr, "skingen: cannot write %s: %s\n", qPrintable(QFileInfo(path).filePath()),
               qPrintable(writer.errorString()));
  return false;
}

}  // namespace solvenna::skingen
