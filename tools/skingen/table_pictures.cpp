// The table decoration, the tileable table backgrounds and the program's built-in bitmaps.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

constexpr QRgb kDecorationKey = qRgb(0x19, 0x7d, 0x20);

QImage DrawDecoration(int s) {
  // Every game writes its time and scores along the bottom of the table, from its left edge, and
  // some lay piles in that corner (Golf's stock): any picture there would lie under one of them.
  // The picture stays, so the table's loading is the same as with other skins, but it is all key
  // colour and draws nothing.
  QImage image(s, s, QImage::Format_RGB32);
  image.fill(kDecorationKey);
  return image;
}

// --- Tileable backgrounds ----------------------------------------------------------------------

constexpr int kTile = 64;

double Noise01(int x, int y, std::uint32_t seed) {
  return (PixelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xffff) /
         65535.0;
}

// Smooth noise on a lattice of `cell`-pixel squares that wraps at the tile size.
double SmoothNoise(int x, int y, int cell, std::uint32_t seed) {
  const int n = kTile / cell;
  const int cx = x / cell;
  const int cy = y / cell;
  const double fx = (x % cell) / double(cell);
  const double fy = (y % cell) / double(cell);
  auto lattice = [&](int i, int j) { return Noise01((i % n + n) % n, (j % n + n) % n, seed); };
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double a = lattice(cx, cy) + (lattice(cx + 1, cy) - lattice(cx, cy)) * smooth(fx);
  const double b =
      lattice(cx, cy + 1) + (lattice(cx + 1, cy + 1) - lattice(cx, cy + 1)) * smooth(fx);
  return a + (b - a) * smooth(fy);
}

QRgb Shade(QRgb base, double delta) {
  auto channel = [&](int c) {
    return std::clamp(static_cast<int>(std::lround(c + delta)), 0, 255);
  };
  return qRgb(channel(qRed(base)), channel(qGreen(base)), channel(qBlue(base)));
}

QImage Felt(QRgb base, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const double cloud = (SmoothNoise(x, y, 16, seed) - 0.5) * 14;
      const double grain = (Noise01(x, y, seed + 7) - 0.5) * 12;
      image.setPixel(x, y, Shade(base, cloud + grain));
    }
  }
  return image;
}

QImage Wood() {
  constexpr QRgb base = qRgb(0x9a, 0x62, 0x32);
  constexpr int plank = 16;
  QImage image(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y) {
    const int board = y / plank;
    for (int x = 0; x < kTile; ++x) {
      // Grain: waves along the board, periodic in x over the tile; every board its own phase.
      const double wobble = SmoothNoise(x, board * plank, 16, 31) * 3.0;
      const double phase = 2 * std::numbers::pi * ((y % plank) / 5.0 + wobble + board * 0.37);
      double delta = std::sin(phase) * 10 + (Noise01(x, y, 11) - 0.5) * 8;
      delta += (board % 2 == 0 ? 6 : -4);
      if (y % plank == 0) delta = -48;  // seam between boards
      if (y % plank == 1) delta += 14;  // the lit edge under the seam
      // Board ends, staggered.
      if ((x + board * 23) % kTile == 0) delta = -40;
      image.setPixel(x, y, Shade(base, delta));
    }
  }
  return image;
}

// --- Built-in bitmaps --------------------------------------------------------------------------

constexpr QRgb kMagenta = qRgb(0xff, 0x00, 0xff);

const Pattern kListCard{
    "................", "..###########...", "..#wwwwwwwww#s..", "..#rwwwwwwww#s..",
    "..#wwwwwwwww#s..", "..#wwrwwwrww#s..", "..#wrrrwrrrw#s..", "..#wrrrrrrrw#s..",
    "..#wwrrrrrww#s..", "..#wwwrrrwww#s..", "..#wwwwrwwww#s..", "..#wwwwwwwww#s..",
    "..#wwwwwwwwr#s..", "..#wwwwwwwww#s..", "..###########s..", "...sssssssssss..",
};
const Pattern kListFolder{
    "................", "................", ".#####..........", "#YYYYY#.........",
    "#yyyyyy#######..", "#YYYYYYYYYYYYY#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.",
    "#ddddddddddddd#.", "###############.", "................", "................",
};
const Pattern kListOpenFolder{
    "................", "................", ".#####..........", "#ddddd#.........",
    "#dddddd######...", "#dddddddddddd#..", "#dd############.", "#d#YYYYYYYYYYY#.",
    "#d#yyyyyyyyyyy#.", "##yyyyyyyyyyy#..", "##yyyyyyyyyyy#..", "#yyyyyyyyyyyy#..",
    "#yyyyyyyyyyy#...", "#############...", "................", "................",
};

QImage DrawImageList() {
  static constexpr std::array<std::pair<char, QRgb>, 7> kPalette = {{
      {'#', qRgb(0x5a, 0x40, 0x10)},
      {'w', qRgb(0xff, 0xff, 0xff)},
      {'r', qRgb(0xd0, 0x00, 0x00)},
      {'s', qRgb(0xa0, 0xa0, 0xa0)},
      {'y', qRgb(0xf0, 0xc0, 0x40)},
      {'Y', qRgb(0xfa, 0xe0, 0x90)},
      {'d', qRgb(0xc8, 0x94, 0x28)},
  }};
  QImage image(48, 16, QImage::Format_RGB32);
  image.fill(kMagenta);
  StampPalette(image, kListCard, 0, 0, 1, kPalette);
  StampPalette(image, kListFolder, 16, 0, 1, kPalette);
  StampPalette(image, kListOpenFolder, 32, 0, 1, kPalette);
  // The card's outline is grey, not the folders' brown.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (kListCard.at(x, y) == '#') image.setPixel(x, y, qRgb(0x40, 0x40, 0x40));
    }
  }
  return image;
}

// The program icon: two aces fanned over a green rounded square, drawn in a 64-unit box.
QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 64.0, size / 64.0);
  QLinearGradient felt(0, 0, 0, 64);
  felt.setColorAt(0.0, QColor(0x2a, 0xa0, 0x3c));
  felt.setColorAt(1.0, QColor(0x0c, 0x60, 0x1c));
  p.setPen(QPen(QColor(0x06, 0x3a, 0x10), 2.0));
  p.setBrush(felt);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  auto card = [&](double angle, double dx, int suit, const QRectF& pip) {
    p.save();
    p.translate(32 + dx, 34);
    p.rotate(angle);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-13, -19, 26, 38), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(SuitInk(suit)));
    p.drawPath(SuitPath(suit, pip));
    QFont font = UiFont(11, true);
    p.setFont(font);
    p.setPen(QColor(SuitInk(suit)));
    p.drawText(QRectF(-11.5, -18.5, 10, 12), Qt::AlignCenter, QStringLiteral("A"));
    p.restore();
  };
  // The back card shows its pip in the part the front card leaves open.
  card(-16, -8, 0, QRectF(-11, -4, 10, 11));
  card(12, 7, 2, QRectF(-8, -6, 16, 16));
  return image;
}

}  // namespace

bool WriteTablePicture(const QDir& dir, int s) {
  return SavePng(DrawDecoration(s), dir.filePath(SkinFile(QStringLiteral("Table"), s)));
}

bool WriteBackgrounds(const QDir& dir) {
  if (!dir.mkpath(QStringLiteral("Background"))) return false;
  const QDir out(dir.filePath(QStringLiteral("Background")));
  bool ok = SavePng(Felt(qRgb(0x0e, 0x78, 0x22), 1), out.filePath(QStringLiteral("GreenFelt.png")));
  ok = SavePng(Felt(qRgb(0x1c, 0x4a, 0x8c), 2), out.filePath(QStringLiteral("BlueFelt.png"))) && ok;
  ok = SavePng(Felt(qRgb(0x8a, 0x1c, 0x26), 3), out.filePath(QStringLiteral("RedFelt.png"))) && ok;
  ok = SavePng(Wood(), out.filePath(QStringLiteral("Wood.png"))) && ok;
  return ok;
}

bool WriteBuiltins(const QDir& dir) {
  if (!dir.mkpath(QStringLiteral("builtin"))) return false;
  const QDir out(dir.filePath(QStringLiteral("builtin")));
  bool ok = SavePng(DrawImageList(), out.filePath(QStringLiteral("imagelist.png")));
  ok = SavePng(DrawIcon(64), out.filePath(QStringLiteral("icon.png"))) && ok;
  ok = SavePng(DrawIcon(32), out.filePath(QStringLiteral("icon-32.png"))) && ok;
  return ok;
}

}  // namespace solvenna::skingen
