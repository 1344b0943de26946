// Card fronts, empty-pile markers and card backs.
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

constexpr QRgb kFace = qRgb(0xff, 0xff, 0xff);
constexpr QRgb kEdge = qRgb(0x48, 0x48, 0x48);
constexpr QRgb kEdgeCorner = qRgb(0x90, 0x90, 0x90);
constexpr QRgb kCourtPanel = qRgb(0xf7, 0xe9, 0xb8);

// Marker colours on the table green.
constexpr QRgb kMarkerLine = qRgb(0x8c, 0xd2, 0x8c);
constexpr QRgb kMarkerInk = qRgb(0x5e, 0xb8, 0x5e);
constexpr QRgb kMarkerCross = qRgb(0xf0, 0x70, 0x60);

// The 1-pixel card outline with softened corners, over a card box at (x0, 0).
void DrawCardEdge(QImage& image, int x0, int w, int h, int scale) {
  for (int x = 0; x < w; ++x) {
    image.setPixel(x0 + x, 0, kEdge);
    image.setPixel(x0 + x, h - 1, kEdge);
  }
  for (int y = 0; y < h; ++y) {
    image.setPixel(x0, y, kEdge);
    image.setPixel(x0 + w - 1, y, kEdge);
  }
  // Corner cells: scale 1 softens one pixel, scale 2 an L of three with the edge moved inwards.
  const std::array<std::pair<int, int>, 4> corners = {
      {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}};
  for (const auto& [cx, cy] : corners) {
    const int dx = cx == 0 ? 1 : -1;
    const int dy = cy == 0 ? 1 : -1;
    image.setPixel(x0 + cx, cy, kEdgeCorner);
    if (scale >= 2) {
      image.setPixel(x0 + cx + dx, cy, kEdgeCorner);
      image.setPixel(x0 + cx, cy + dy, kEdgeCorner);
      image.setPixel(x0 + cx + dx, cy + dy, kEdge);
    }
  }
}

void FillSuit(QPainter& p, int suit, const QRectF& box) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(SuitInk(suit)));
  p.drawPath(SuitPath(suit, box));
}

// The index: rank at the top-left with a pip beside it and one under it, and the same turned
// round in the bottom-right corner. All of it lies in the top 8 rows and the left 6 columns
// (scale-1 units), the parts of a card that fans leave visible. A white column separates the
// rank from the edge; at scale 1 that needs the four-column glyphs (the ten's last column
// may be covered in the tightest fans, where its "1" still tells it apart).
void DrawIndex(QImage& image, int x0, int suit, int rank, int s) {
  const QRgb ink = SuitInk(suit);
  const Pattern& glyph = s == 1 ? NarrowRankGlyph(rank) : RankGlyph(rank);
  const int glyphLeft = 2;
  const int mirroredLeft = kCardW * s - glyphLeft - glyph.width() * s;
  const int pipLeft = s == 1 ? 8 : 14;
  Stamp(image, glyph, x0 + glyphLeft, 1 * s, s, ink);
  Stamp(image, CornerPip(suit), x0 + pipLeft, 1 * s, s, ink);
  Stamp(image, StripPip(suit), x0 + 1 * s, 9 * s, s, ink);
  Stamp(image, glyph, x0 + mirroredLeft, (kCardH - 8) * s, s, ink, true);
  Stamp(image, StripPip(suit), x0 + (kCardW - 6) * s, (kCardH - 15) * s, s, ink, true);
}

// Court cards: a framed panel with the large court letter over a pip.
void DrawCourtPanel(QPainter& p, int x0, int suit, int s) {
  const QRect panel(x0 + 7 * s, 10 * s, 13 * s, 23 * s);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(panel, QColor(kCourtPanel));
  p.setPen(QColor(SuitInk(suit)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(panel.adjusted(0, 0, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, true);
  FillSuit(p, suit, QRectF(panel.left() + 3.5 * s, panel.top() + 15.5 * s, 6 * s, 6 * s));
}

void DrawCourtLetter(QImage& image, int x0, int suit, int rank, int s) {
  Stamp(image, RankGlyph(rank), x0 + 9 * s, 11 * s, 2 * s, SuitInk(suit));
}

QImage DrawFronts(int s) {
  const int w = kCardW * s;
  const int h = kCardH * s;
  QImage image(52 * w, h, QImage::Format_RGB32);
  image.fill(kFace);
  QPainter p(&image);
  for (int id = 0; id < 52; ++id) {
    const int suit = id / 13;
    const int rank = id % 13;
    const int x0 = id * w;
    if (rank >= 10) {
      DrawCourtPanel(p, x0, suit, s);
    } else {
      p.setRenderHint(QPainter::Antialiasing, true);
      const double size = rank == 0 ? 15 : 11;
      const double left = (kCardW - size) / 2.0;
      const double top = (kCardH - size) / 2.0;
      FillSuit(p, suit, QRectF(x0 + left * s, top * s, size * s, size * s));
    }
  }
  p.end();
  for (int id = 0; id < 52; ++id) {
    DrawIndex(image, id * w, id / 13, id % 13, s);
    if (id % 13 >= 10) DrawCourtLetter(image, id * w, id / 13, id % 13, s);
    DrawCardEdge(image, id * w, w, h, s);
  }
  return image;
}

// --- Empty-pile markers ----------------------------------------------------------------------

enum Marker {
  kPlain = 13,
  kStockCrossed = 14,
  kStockRedeal = 15,
  kDiscard = 16,
  kColumn = 17,
  kFiller = 18,
  kRowStock = 19,
  kReserve = 20,
  kMarkerCount = 21,
};

QPen MarkerPen(QRgb colour, double width) {
  QPen pen{QColor(colour)};
  pen.setWidthF(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Draws one marker inside the card box at (x0, 0); the painter works in scale-1 units.
void DrawMarker(QPainter& p, int frame, int x0, int s) {
  p.save();
  p.translate(x0, 0);
  p.scale(s, s);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(MarkerPen(kMarkerLine, 1.0));
  p.drawRoundedRect(QRectF(1.5, 1.5, kCardW - 3, kCardH - 3), 2.5, 2.5);
  const double cx = kCardW / 2.0;
  const double cy = kCardH / 2.0;
  switch (frame) {
    case kStockCrossed:
      p.setPen(MarkerPen(kMarkerCross, 2.0));
      p.drawLine(QPointF(cx - 6, cy - 6), QPointF(cx + 6, cy + 6));
      p.drawLine(QPointF(cx + 6, cy - 6), QPointF(cx - 6, cy + 6));
      break;
    case kStockRedeal: {
      p.setPen(MarkerPen(kMarkerLine, 2.0));
      const QRectF ring(cx - 6.5, cy - 6.5, 13, 13);
      p.drawArc(ring, 100 * 16, 290 * 16);
      // Arrowhead at the open end of the ring (at 100 degrees, pointing anticlockwise).
      QPainterPath head;
      head.moveTo(cx - 2.5, cy - 10.5);
      head.lineTo(cx + 3.0, cy - 6.5);
      head.lineTo(cx - 2.5, cy - 2.5);
      head.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(kMarkerLine));
      p.drawPath(head);
      break;
    }
    case kDiscard: {
      // A tray with an arrow dropping into it.
      p.setPen(MarkerPen(kMarkerInk, 2.0));
      p.drawLine(QPointF(cx, cy - 9), QPointF(cx, cy + 1));
      p.drawLine(QPointF(cx - 4, cy - 3), QPointF(cx, cy + 1));
      p.drawLine(QPointF(cx + 4, cy - 3), QPointF(cx, cy + 1));
      QPainterPath tray;
      tray.moveTo(cx - 7, cy + 1);
      tray.lineTo(cx - 7, cy + 7);
      tray.lineTo(cx + 7, cy + 7);
      tray.lineTo(cx + 7, cy + 1);
      p.drawPath(tray);
      break;
    }
    case kColumn: {
      // Three card tops fanned downwards: a column is built here.
      p.setPen(MarkerPen(kMarkerInk, 1.0));
      for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(cx - 6.5, 6.5 + i * 6, 13, 13), 1.5, 1.5);
      }
      p.setBrush(QColor(kTableGreen));
      p.drawRoundedRect(QRectF(cx - 6.5, 18.5, 13, 17), 1.5, 1.5);
      p.drawLine(QPointF(cx - 3, 24.5), QPointF(cx, 28.5));
      p.drawLine(QPointF(cx + 3, 24.5), QPointF(cx, 28.5));
      break;
    }
    case kRowStock: {
      // A row of three cards: this stock deals rows and is empty now.
      p.setPen(MarkerPen(kMarkerInk, 1.0));
      for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(4.5 + i * 6.5, cy - 5, 5, 10), 1.0, 1.0);
      }
      break;
    }
    case kReserve: {
      // A parking slot: a dashed inner place.
      QPen dashed = MarkerPen(kMarkerInk, 1.0);
      dashed.setCapStyle(Qt::FlatCap);
      dashed.setDashPattern({2.0, 2.0});
      p.setPen(dashed);
      p.drawRect(QRectF(5.5, 7.5, kCardW - 11, kCardH - 15));
      break;
    }
    default:
      break;
  }
  p.restore();
}

QImage DrawPiles(int s) {
  const int w = kCardW * s;
  QImage image(kMarkerCount * w, kCardH * s, QImage::Format_RGB32);
  image.fill(kTableGreen);
  QPainter p(&image);
  for (int frame = 0; frame < kMarkerCount; ++frame) DrawMarker(p, frame, frame * w, s);
  p.end();
  // Frames 0..12: the expected rank, faint and large.
  for (int rank = 0; rank < 13; ++rank) {
    const Pattern& glyph = RankGlyph(rank);
    const int gx = rank * w + (kCardW - 2 * glyph.width()) / 2 * s;
    const int gy = (kCardH - 2 * glyph.height()) / 2 * s;
    Stamp(image, glyph, gx, gy, 2 * s, kMarkerInk);
  }
  return image;
}

// --- Card backs --------------------------------------------------------------------------------

struct BackStyle {
  const char* name;
  QRgb base;
  QRgb second;
};

constexpr std::array<BackStyle, 5> kBacks = {{
    {"Blue", qRgb(0x1d, 0x3f, 0x8f), qRgb(0x86, 0xa8, 0xe8)},
    {"Red", qRgb(0xb0, 0x1c, 0x2a), qRgb(0x86, 0x10, 0x1c)},
    {"Green", qRgb(0x1f, 0x6b, 0x3a), qRgb(0xe0, 0xc0, 0x50)},
    {"Purple", qRgb(0x5b, 0x2a, 0x86), qRgb(0x7e, 0x4c, 0xac)},
    {"Night", qRgb(0x12, 0x1d, 0x48), qRgb(0xf0, 0xd0, 0x60)},
}};

// The pattern colour at pattern coordinates (x, y) in pixels of the picture at scale s.
QRgb BackPattern(size_t style, int x, int y, int s) {
  const BackStyle& b = kBacks[style];
  switch (style) {
    case 0: {  // lattice
      const int period = 4 * s;
      const bool line = (x + y) % period == 0 || (x - y + 1000 * period) % period == 0;
      return line ? b.second : b.base;
    }
    case 1: {  // diamond checks
      const int period = 4 * s;
      const int a = (x + y) / period;
      const int c = (x - y + 1000 * period) / period;
      return (a + c) % 2 == 0 ? b.base : b.second;
    }
    case 2: {  // small dots
      const int period = 4 * s;
      return (x % period < s / 2 + 1 && y % period < s / 2 + 1) ? b.second : b.base;
    }
    case 3: {  // stripes
      const int period = 4 * s;
      return ((x + y) / (period / 2)) % 2 == 0 ? b.base : b.second;
    }
    default: {  // stars inside a gold frame
      const int w = (kCardW - 4) * s;
      const int h = (kCardH - 4) * s;
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      if (edge >= s && edge < 2 * s) return b.second;
      const auto cell =
          PixelHash(static_cast<std::uint32_t>(x / s), static_cast<std::uint32_t>(y / s));
      return edge >= 3 * s && cell % 17 == 0 ? b.second : b.base;
    }
  }
}

QImage DrawBack(size_t style, int s) {
  const int w = kCardW * s;
  const int h = kCardH * s;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kFace);
  const int inset = 2 * s;
  for (int y = inset; y < h - inset; ++y) {
    for (int x = inset; x < w - inset; ++x) {
      image.setPixel(x, y, BackPattern(style, x - inset, y - inset, s));
    }
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (style == 2) {
    // An emblem: a light oval with a spade.
    const QRectF oval(w / 2.0 - 7 * s, h / 2.0 - 9 * s, 14 * s, 18 * s);
    p.setPen(QPen(QColor(kBacks[style].second), s));
    p.setBrush(QColor(0xf4, 0xee, 0xd8));
    p.drawEllipse(oval);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBacks[style].base));
    p.drawPath(SuitPath(0, QRectF(w / 2.0 - 4.5 * s, h / 2.0 - 5 * s, 9 * s, 10 * s)));
  }
  p.end();
  DrawCardEdge(image, 0, w, h, s);
  return image;
}

}  // namespace

QPainterPath SuitPath(int suit, const QRectF& box) {
  QPainterPath path;
  auto circle = [](double cx, double cy, double r) {
    QPainterPath c;
    c.addEllipse(QPointF(cx, cy), r, r);
    return c;
  };
  auto polygon = [](std::initializer_list<QPointF> points) {
    QPainterPath poly;
    poly.addPolygon(QPolygonF(QList<QPointF>(points)));
    poly.closeSubpath();
    return poly;
  };
  switch (suit) {
    case 0:  // spade
      path = circle(0.29, 0.58, 0.22)
                 .united(circle(0.71, 0.58, 0.22))
                 .united(polygon({{0.5, 0.0}, {0.08, 0.53}, {0.92, 0.53}}))
                 .united(polygon({{0.5, 0.55}, {0.28, 1.0}, {0.72, 1.0}}));
      break;
    case 1:  // club
      path = circle(0.5, 0.26, 0.22)
                 .united(circle(0.26, 0.6, 0.22))
                 .united(circle(0.74, 0.6, 0.22))
                 .united(circle(0.5, 0.52, 0.12))
                 .united(polygon({{0.5, 0.5}, {0.28, 1.0}, {0.72, 1.0}}));
      break;
    case 2:  // heart
      path = circle(0.27, 0.3, 0.25)
                 .united(circle(0.73, 0.3, 0.25))
                 .united(polygon({{0.03, 0.38}, {0.5, 0.98}, {0.97, 0.38}, {0.5, 0.3}}));
      break;
    default:  // diamond
      path = polygon({{0.5, 0.0}, {0.9, 0.5}, {0.5, 1.0}, {0.1, 0.5}});
      break;
  }
  QTransform t;
  t.translate(box.left(), box.top());
  t.scale(box.width(), box.height());
  return t.map(path);
}

bool WriteCardPictures(const QDir& dir, int s) {
  bool ok = SavePng(DrawFronts(s), dir.filePath(SkinFile(QStringLiteral("Cards"), s)));
  ok = SavePng(DrawPiles(s), dir.filePath(SkinFile(QStringLiteral("Piles"), s))) && ok;
  const QString deckDir = s == 2 ? QStringLiteral("Deck-VGA") : QStringLiteral("Deck");
  if (!dir.mkpath(deckDir)) return false;
  for (size_t style = 0; style < kBacks.size(); ++style) {
    const QString file = QString::fromLatin1(kBacks[style].name) + QStringLiteral(".png");
    ok = SavePng(DrawBack(style, s), dir.filePath(deckDir + QLatin1Char('/') + file)) && ok;
  }
  return ok;
}

}  // namespace solvenna::skingen
