// Card fronts, empty-pile markers and card backs.
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

constexpr QRgb kFace = qRgb(0xff, 0xff, 0xff);
constexpr QRgb kEdge = qRgb(0x50, 0x50, 0x50);
constexpr QRgb kCourtPanel = qRgb(0xf7, 0xee, 0xd2);
constexpr QRgb kCourtGold = qRgb(0xd8, 0xa8, 0x30);
constexpr QRgb kCourtBlue = qRgb(0x2a, 0x4a, 0x9a);

// Marker colours: light lines that let any table show through.
constexpr QRgb kMarkerLine = qRgba(0xff, 0xff, 0xff, 0x90);
constexpr QRgb kMarkerInk = qRgba(0xff, 0xff, 0xff, 0x70);
constexpr QRgb kMarkerCross = qRgba(0xff, 0x70, 0x60, 0xd0);

const QString kRankText[13] = {QStringLiteral("A"),  QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"),  QStringLiteral("5"), QStringLiteral("6"),
                               QStringLiteral("7"),  QStringLiteral("8"), QStringLiteral("9"),
                               QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                               QStringLiteral("K")};

// The corner radius of a card in pixels.
double CornerRadius(int s) { return s == 1 ? 2.0 : 2.0 * s; }

// The card's shape: a rounded rectangle over the whole frame, its edge on the pixel centres.
QPainterPath CardShape(int w, int h, int s) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0), CornerRadius(s), CornerRadius(s));
  return path;
}

void FillSuit(QPainter& p, int suit, const QRectF& box) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(SuitInk(suit)));
  p.drawPath(SuitPath(suit, box));
}

// A suit pip centred on `centre`, `size` pixels high, turned round when `down`.
void Pip(QPainter& p, int suit, QPointF centre, double size, bool down) {
  p.save();
  p.translate(centre);
  if (down) p.rotate(180);
  FillSuit(p, suit, QRectF(-size * 0.45, -size / 2, size * 0.9, size));
  p.restore();
}

// The rank text of the index, fitted into `box` (width and height), left-aligned at its top.
void DrawRank(QPainter& p, int suit, int rank, const QRectF& box) {
  QFont font = CardFont(static_cast<int>(box.height() * 1.32), rank == 9);
  QPainterPath text;
  text.addText(0, 0, font, kRankText[rank]);
  const QRectF bounds = text.boundingRect();
  // Squeeze only when the glyphs are wider than the box (the ten); never stretch.
  const double sx = std::min(1.0, box.width() / bounds.width());
  const double sy = box.height() / bounds.height();
  QTransform t;
  t.translate(box.left(), box.top());
  t.scale(sx, sy);
  t.translate(-bounds.left(), -bounds.top());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(SuitInk(suit)));
  p.drawPath(t.map(text));
}

// The index: rank at the top-left with a pip beside it and one under it, all of it inside the
// top 8 rows and the left 6 columns (scale-1 units) that fanned cards leave visible; the same
// turned round in the bottom-right corner.
void DrawIndex(QPainter& p, int x0, int suit, int rank, int s) {
  const int w = kCardW * s;
  const int h = kCardH * s;
  auto corner = [&](bool down) {
    p.save();
    if (down) {
      p.translate(x0 + w, h);
      p.rotate(180);
    } else {
      p.translate(x0, 0);
    }
    const double u = s;
    const double rankW = rank == 9 ? 7.2 * u : 5.0 * u;
    DrawRank(p, suit, rank, QRectF(1.2 * u, 1.2 * u, rankW, 6.2 * u));
    // At the smallest size the pips are the hand-made pixel ones (StampIndexPips), which keep
    // spades and clubs apart where a drawn shape is a blot.
    if (s > 1) {
      if (!down) {
        // Beside the rank: read in downward fans.
        const double pipX = (rank == 9 ? 9.0 : 7.2) * u;
        FillSuit(p, suit, QRectF(pipX, 1.2 * u, 5.6 * u, 6.2 * u));
      }
      // Under the rank: read in rightward fans.
      FillSuit(p, suit, QRectF(1.0 * u, 8.6 * u, 5.0 * u, 5.6 * u));
    }
    p.restore();
  };
  corner(false);
  corner(true);
}

void StampIndexPips(QImage& image, int x0, int suit, int rank) {
  const QRgb ink = SuitInk(suit);
  Stamp(image, CornerPip(suit), x0 + (rank == 9 ? 9 : 7), 1, 1, ink);
  Stamp(image, StripPip(suit), x0 + 1, 9, 1, ink);
  Stamp(image, StripPip(suit), x0 + kCardW - 6, kCardH - 15, 1, ink, true);
}

// Pip places of 2..10 in units of the pip field: column 0 left, 1 centre, 2 right; row from 0
// (top) to 1 (bottom).
struct PipPlace {
  int column;
  double row;
};

const std::vector<PipPlace>& PipLayout(int rank) {
  static const std::array<std::vector<PipPlace>, 9> kLayouts = {{
      {{1, 0}, {1, 1}},
      {{1, 0}, {1, 0.5}, {1, 1}},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}},
      {{0, 0},
       {2, 0},
       {0, 1 / 3.0},
       {2, 1 / 3.0},
       {1, 0.5},
       {0, 2 / 3.0},
       {2, 2 / 3.0},
       {0, 1},
       {2, 1}},
      {{0, 0},
       {2, 0},
       {1, 1 / 6.0},
       {0, 1 / 3.0},
       {2, 1 / 3.0},
       {0, 2 / 3.0},
       {2, 2 / 3.0},
       {1, 5 / 6.0},
       {0, 1},
       {2, 1}},
  }};
  return kLayouts.at(static_cast<size_t>(rank - 1));
}

void DrawPips(QPainter& p, int x0, int suit, int rank, int s) {
  const double u = s;
  if (rank == 0 || s == 1) {
    // The Ace, and every number card at the smallest size: one large pip in the middle.
    const double size = rank == 0 ? 15 * u : 11 * u;
    Pip(p, suit, QPointF(x0 + kCardW * u / 2, kCardH * u / 2), size, false);
    return;
  }
  const double size = 6.2 * u;
  const double columns[3] = {9.0 * u, 13.5 * u, 18.0 * u};
  const double top = 11.0 * u;
  const double bottom = 30.0 * u;
  for (const PipPlace& place : PipLayout(rank)) {
    const double y = top + (bottom - top) * place.row;
    Pip(p, suit, QPointF(x0 + columns[place.column], y), size, place.row > 0.5);
  }
}

// Court cards: a framed panel with bands in the court colours, the large letter and a pip.
void DrawCourt(QPainter& p, int x0, int suit, int rank, int s) {
  const double u = s;
  const QRectF panel(x0 + 6.5 * u, 9.5 * u, 14 * u, 22 * u);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kCourtPanel));
  p.drawRoundedRect(panel, 1.5 * u, 1.5 * u);
  p.setBrush(QColor(kCourtGold));
  p.drawRect(QRectF(panel.left(), panel.top() + 2 * u, panel.width(), 1.2 * u));
  p.drawRect(QRectF(panel.left(), panel.bottom() - 3.2 * u, panel.width(), 1.2 * u));
  p.setBrush(QColor(suit >= 2 ? kCardRed : kCourtBlue));
  p.drawRect(QRectF(panel.left(), panel.top() + 3.2 * u, panel.width(), 0.8 * u));
  p.drawRect(QRectF(panel.left(), panel.bottom() - 4.0 * u, panel.width(), 0.8 * u));
  QPen frame{QColor(SuitInk(suit))};
  frame.setWidthF(std::max(1.0, 0.6 * u));
  p.setPen(frame);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel, 1.5 * u, 1.5 * u);
  // The letter over the pip, both centred in the panel.
  QFont font = CardFont(static_cast<int>(10 * u), false);
  QPainterPath letter;
  letter.addText(0, 0, font, kRankText[rank]);
  const QRectF b = letter.boundingRect();
  const QPointF at(panel.center().x() - b.center().x(), panel.top() + 5.2 * u - b.top());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(SuitInk(suit)));
  p.drawPath(letter.translated(at));
  Pip(p, suit, QPointF(panel.center().x(), panel.bottom() - 6.8 * u), 4.4 * u, false);
}

QImage DrawFronts(int s) {
  const int w = kCardW * s;
  const int h = kCardH * s;
  QImage image(52 * w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const QPainterPath shape = CardShape(w, h, s);
  for (int id = 0; id < 52; ++id) {
    const int suit = id / 13;
    const int rank = id % 13;
    const int x0 = id * w;
    QPen edge{QColor(kEdge)};
    edge.setWidthF(1.0);
    p.setPen(edge);
    p.setBrush(QColor(kFace));
    p.drawPath(shape.translated(x0, 0));
    p.save();
    p.setClipPath(shape.translated(x0, 0));
    if (rank >= 10) {
      DrawCourt(p, x0, suit, rank, s);
    } else {
      DrawPips(p, x0, suit, rank, s);
    }
    DrawIndex(p, x0, suit, rank, s);
    p.restore();
  }
  p.end();
  QImage fronts = image.convertToFormat(QImage::Format_ARGB32);
  if (s == 1) {
    for (int id = 0; id < 52; ++id) StampIndexPips(fronts, id * w, id / 13, id % 13);
  }
  return fronts;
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
  QPen pen{QColor::fromRgba(colour)};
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
      p.setBrush(QColor::fromRgba(kMarkerLine));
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
      // Only the visible edges are drawn, so the table shows through every part of it.
      p.setPen(MarkerPen(kMarkerInk, 1.0));
      for (int i = 0; i < 2; ++i) {
        const double top = 6.5 + i * 6;
        QPainterPath tab;
        tab.moveTo(cx - 6.5, top + 6);
        tab.lineTo(cx - 6.5, top + 1.5);
        tab.quadTo(cx - 6.5, top, cx - 5, top);
        tab.lineTo(cx + 5, top);
        tab.quadTo(cx + 6.5, top, cx + 6.5, top + 1.5);
        tab.lineTo(cx + 6.5, top + 6);
        p.drawPath(tab);
      }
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
  QImage image(kMarkerCount * w, kCardH * s, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  for (int frame = 0; frame < kMarkerCount; ++frame) DrawMarker(p, frame, frame * w, s);
  // Frames 0..12: the expected rank, faint and large.
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int rank = 0; rank < 13; ++rank) {
    QPainterPath text;
    text.addText(0, 0, CardFont(16 * s, rank == 9), kRankText[rank]);
    const QRectF b = text.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kMarkerInk));
    p.drawPath(
        text.translated(rank * w + w / 2.0 - b.center().x(), kCardH * s / 2.0 - b.center().y()));
  }
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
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
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(kFace);
  const int inset = 2 * s;
  for (int y = inset; y < h - inset; ++y) {
    for (int x = inset; x < w - inset; ++x) {
      image.setPixel(x, y, BackPattern(style, x - inset, y - inset, s));
    }
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (style == 0) {
    // The default back: a light frame inside the border and a medallion in the middle.
    QPen line(QColor(kBacks[style].second), std::max(1.0, 0.8 * s));
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5 * s, 3.5 * s, w - 7.0 * s, h - 7.0 * s), 1.5 * s, 1.5 * s);
    const QRectF medal(w / 2.0 - 6 * s, h / 2.0 - 6 * s, 12 * s, 12 * s);
    p.setBrush(QColor(kBacks[style].base));
    p.drawEllipse(medal);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xee, 0xd8));
    for (int suit = 0; suit < 4; ++suit) {
      const double a = suit * 3.14159265 / 2;
      const QPointF c(w / 2.0 + 2.8 * s * std::cos(a), h / 2.0 + 2.8 * s * std::sin(a));
      p.drawPath(SuitPath(suit, QRectF(c.x() - 1.8 * s, c.y() - 1.8 * s, 3.6 * s, 3.6 * s)));
    }
  }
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
  // Rounded corners: only the card's shape is kept, inside a soft edge.
  QImage back(w, h, QImage::Format_ARGB32_Premultiplied);
  back.fill(Qt::transparent);
  QPainter q(&back);
  q.setRenderHint(QPainter::Antialiasing, true);
  const QPainterPath shape = CardShape(w, h, s);
  q.setClipPath(shape);
  q.drawImage(0, 0, image);
  q.setClipping(false);
  QPen edge{QColor(kEdge)};
  edge.setWidthF(1.0);
  q.setPen(edge);
  q.setBrush(Qt::NoBrush);
  q.drawPath(shape);
  q.end();
  return back.convertToFormat(QImage::Format_ARGB32);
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
  const QString deckDir = SkinFolder(QStringLiteral("Deck"), s);
  if (!dir.mkpath(deckDir)) return false;
  for (size_t style = 0; style < kBacks.size(); ++style) {
    const QString file = QString::fromLatin1(kBacks[style].name) + QStringLiteral(".png");
    ok = SavePng(DrawBack(style, s), dir.filePath(deckDir + QLatin1Char('/') + file)) && ok;
  }
  return ok;
}

}  // namespace solvenna::skingen
