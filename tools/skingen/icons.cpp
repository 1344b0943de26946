// The line icons shared by the bar buttons and the popup menu rows.
#include <QPainter>
#include <QPainterPath>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

// Draws each icon as a few strokes and filled shapes in a 20 x 20 box, leaving size and position
// to the transform already on the painter. DrawIcon brackets the work with save and restore and
// picks the shapes by icon, while the helpers above it draw forms that are reused or mirrored.
// These helpers set pen and brush and don't put them back, so each shape has to choose its own
// before drawing.
QPen IconPen(const QColor& ink, double width) {
  QPen pen(ink);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A curved arrow: the nearly closed ring of "start again", or the hook of undo.
void CurvedArrow(QPainter& p, const QColor& ink, bool fullRing) {
  p.setPen(IconPen(ink, 2.0));
  // The hook is an open path, and drawPath would fill the area it spans if a brush were set.
  p.setBrush(Qt::NoBrush);
  if (fullRing) {
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // ring starts at 120 degrees and runs 280, ending at 40, which leaves an 80 degree gap at the
    // top; the head sits on the 120 degree end.
    p.drawArc(QRectF(4.5, 5, 11, 11), 120 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(4.0, 3.5);
    head.lineTo(9.5, 5.5);
    head.lineTo(5.0, 9.5);
    head.closeSubpath();
    // Without a pen the head keeps its exact size; the 2.0 pen would add one unit all round.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
  } else {
    // Undo: a hook going left.
    QPainterPath hook;
    hook.moveTo(7.0, 7.5);
    hook.lineTo(11.5, 7.5);
    // Both control points lie at x = 18, but the curve only reaches 11.5 + 0.75 * 6.5, about 16.4,
    // so the stroke stays inside the box.
    hook.cubicTo(18.0, 7.5, 18.0, 15.5, 11.5, 15.5);
    hook.lineTo(7.5, 15.5);
    p.drawPath(hook);
    QPainterPath head;
    head.moveTo(3.0, 7.5);
    head.lineTo(8.0, 3.5);
    head.lineTo(8.0, 11.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
  }
}

// Draws four L-shaped arms by mirroring one. Pointing outwards, the first runs (4, 8), (4, 4), (8,
// 4); inwards it runs (8, 4), (8, 8), (4, 8), so the bend faces the centre.
void Corners(QPainter& p, const QColor& ink, bool inwards) {
  p.setPen(IconPen(ink, 2.0));
  p.setBrush(Qt::NoBrush);
  const double a = inwards ? 8.0 : 4.0;  // the corner point offset from the box edge
  const double b = inwards ? 4.0 : 8.0;  // the arm ends
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner % 2 == 1;
    const bool bottom = corner >= 2;
    // Mirroring is about the middle of the 20-unit box: for the bottom right corner, 4 becomes 16
    // and 8 becomes 12.
    auto X = [&](double v) { return right ? 20.0 - v : v; };
    auto Y = [&](double v) { return bottom ? 20.0 - v : v; };
    QPainterPath arm;
    arm.moveTo(X(a), Y(b));
    arm.lineTo(X(a), Y(a));
    arm.lineTo(X(b), Y(a));
    p.drawPath(arm);
  }
}

void SmallCard(QPainter& p, const QColor& ink, const QRectF& r, bool filled) {
  p.setPen(IconPen(ink, 1.2));
  p.setBrush(filled ? QBrush(ink) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(r, 1.2, 1.2);
}

}  // namespace

// An icon without a case draws nothing, so a new Icon value needs one here. The caller's painter
// state is unchanged afterwards.
void DrawIcon(QPainter& p, Icon icon, const QColor& ink, const QColor& paper) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case Icon::kMenu:
      p.setPen(IconPen(ink, 2.0));
      for (double y : {6.0, 10.0, 14.0}) p.drawLine(QPointF(5, y), QPointF(15, y));
      break;
    case Icon::kDeal: {
      // A hand of three cards fanned out, a pip on the front one.
      for (double angle : {-24.0, 0.0, 24.0}) {
        p.save();
        p.translate(10, 17);
        p.rotate(angle);
        p.setPen(IconPen(ink, 1.3));
        // Filling with the paper colour hides the outlines of the cards drawn before; an empty
        // brush would let them show through.
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(-3.5, -13, 7, 10), 1.2, 1.2);
        p.restore();
      }
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawPath(SuitPath(2, QRectF(8, 6.5, 4, 4)));
      break;
    }
    case Icon::kRestart:
      CurvedArrow(p, ink, true);
      break;
    case Icon::kChooseGame:
      for (int i = 0; i < 4; ++i) {
        const double x = i % 2 == 0 ? 4.5 : 11.0;
        const double y = i < 2 ? 3.5 : 11.0;
        // Cards 0 and 3 are filled, which gives a diagonal pair.
        SmallCard(p, ink, QRectF(x, y, 4.5, 5.5), i == 0 || i == 3);
      }
      break;
    case Icon::kNumberedDeal:
      p.setPen(IconPen(ink, 1.8));
      p.drawLine(QPointF(8.5, 4), QPointF(7, 16));
      p.drawLine(QPointF(13, 4), QPointF(11.5, 16));
      p.drawLine(QPointF(4.5, 8), QPointF(15.5, 8));
      p.drawLine(QPointF(4, 12.5), QPointF(15, 12.5));
      break;
    case Icon::kOptions:
      p.setPen(IconPen(ink, 1.6));
      for (int i = 0; i < 3; ++i) {
        // The rows fall at 5.5, 10 and 14.5, and the knobs below repeat these heights.
        const double y = 5.5 + i * 4.5;
        p.drawLine(QPointF(4, y), QPointF(16, y));
      }
      p.setPen(IconPen(ink, 1.0));
      p.setBrush(ink);
      p.drawEllipse(QPointF(12, 5.5), 1.8, 1.8);
      p.drawEllipse(QPointF(7, 10), 1.8, 1.8);
      p.drawEllipse(QPointF(13.5, 14.5), 1.8, 1.8);
      break;
    case Icon::kUndo:
      CurvedArrow(p, ink, false);
      break;
    case Icon::kHint:
      // A lit bulb: the glass, its neck and the screw base.
      p.setPen(IconPen(ink, 1.5));
      p.drawEllipse(QPointF(10, 8), 5, 5);
      p.drawLine(QPointF(8, 13), QPointF(8, 15));
      p.drawLine(QPointF(12, 13), QPointF(12, 15));
      p.drawLine(QPointF(7.5, 15.5), QPointF(12.5, 15.5));
      p.drawLine(QPointF(8.5, 17.5), QPointF(11.5, 17.5));
      break;
    case Icon::kRules:
    case Icon::kAbout: {
      p.setPen(IconPen(ink, 1.5));
      p.drawEllipse(QPointF(10, 10), 7, 7);
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setBold(true);
      // The size is in painter units, so the letter grows with the circle.
      font.setPixelSize(11);
      p.setFont(font);
      p.setPen(ink);
      p.drawText(QRectF(3, 3.5, 14, 14), Qt::AlignCenter,
                 icon == Icon::kRules ? QStringLiteral("?") : QStringLiteral("i"));
      break;
    }
    case Icon::kFullScreen:
      Corners(p, ink, false);
      break;
    case Icon::kFullScreenOn:
      Corners(p, ink, true);
      break;
    case Icon::kExit:
    case Icon::kClose:
      p.setPen(IconPen(ink, 2.2));
      p.drawLine(QPointF(5.5, 5.5), QPointF(14.5, 14.5));
      p.drawLine(QPointF(14.5, 5.5), QPointF(5.5, 14.5));
      break;
    case Icon::kCustomize: {
      // A card back with a brush stroke of colour.
      SmallCard(p, ink, QRectF(4.5, 3.5, 9, 13), false);
      p.setPen(IconPen(ink, 1.0));
      for (double d = 0; d < 12; d += 3) {
        p.drawLine(QPointF(5.5, 6.5 + d), QPointF(12.5, 4.5 + d));
      }
      p.setPen(IconPen(ink, 2.4));
      p.drawLine(QPointF(16.5, 9.5), QPointF(12.5, 16.0));
      break;
    }
    case Icon::kStatistics:
      p.setPen(IconPen(ink, 1.4));
      p.drawLine(QPointF(3.5, 16.5), QPointF(16.5, 16.5));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      // The three bars end at the same height, 10 + 5.5 = 5 + 10.5 = 8 + 7.5 = 15.5, just above
      // the base line.
      p.drawRect(QRectF(4.5, 10, 3, 5.5));
      p.drawRect(QRectF(8.5, 5, 3, 10.5));
      p.drawRect(QRectF(12.5, 8, 3, 7.5));
      break;
  }
  p.restore();
}

}  // namespace solvenna::skingen
