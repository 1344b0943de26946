// The end-of-game pictures: the win and lose animations and their captions, each with its mask.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

constexpr int kFrames = 8;
constexpr int kAnimHeight = 60;
constexpr int kWinFrameWidth = 80;
constexpr int kLoseFrameWidth = 90;
constexpr int kCaptionHeight = 26;

// Lays out frames drawn with alpha into the masked layout: the pictures side by side in the
// upper half (white where transparent), their masks in the lower half (white = opaque). Alpha
// is cut at one half, so every pixel is either fully drawn or fully transparent.
QImage MaskedStrip(const std::vector<QImage>& frames) {
  const int fw = frames.front().width();
  const int fh = frames.front().height();
  QImage out(fw * static_cast<int>(frames.size()), 2 * fh, QImage::Format_RGB32);
  out.fill(Qt::white);
  for (size_t i = 0; i < frames.size(); ++i) {
    const QImage frame = frames[i].convertToFormat(QImage::Format_ARGB32);
    const int x0 = static_cast<int>(i) * fw;
    for (int y = 0; y < fh; ++y) {
      for (int x = 0; x < fw; ++x) {
        const QRgb c = frame.pixel(x, y);
        const bool opaque = qAlpha(c) >= 128;
        out.setPixel(x0 + x, y, opaque ? qRgb(qRed(c), qGreen(c), qBlue(c)) : qRgb(255, 255, 255));
        out.setPixel(x0 + x, fh + y, opaque ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
      }
    }
  }
  return out;
}

// Draws `count` frames of `width` x 60 (scale-1 units) with `paint`(painter, frame).
std::vector<QImage> RenderFrames(int width, int s,
                                 const std::function<void(QPainter&, int)>& paint) {
  std::vector<QImage> frames;
  for (int f = 0; f < kFrames; ++f) {
    QImage frame(width * s, kAnimHeight * s, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(s, s);
    paint(p, f);
    frames.push_back(frame);
  }
  return frames;
}

QPainterPath StarPath(QPointF centre, double outer, double inner, double turn) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = turn + i * std::numbers::pi / 5 - std::numbers::pi / 2;
    const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (i == 0) {
      star.moveTo(pt);
    } else {
      star.lineTo(pt);
    }
  }
  star.closeSubpath();
  return star;
}

// Win: a golden cup with a glint running over it and stars twinkling around.
void PaintWinFrame(QPainter& p, int f) {
  const QColor outline(0x5a, 0x36, 0x00);
  // Handles.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(outline, 5.0));
  p.drawArc(QRectF(22, 12, 12, 14), 90 * 16, 180 * 16);
  p.drawArc(QRectF(46, 12, 12, 14), 270 * 16, 180 * 16);
  p.setPen(QPen(QColor(0xf0, 0xc0, 0x30), 3.0));
  p.drawArc(QRectF(22, 12, 12, 14), 90 * 16, 180 * 16);
  p.drawArc(QRectF(46, 12, 12, 14), 270 * 16, 180 * 16);
  // Bowl, stem and base.
  QPainterPath cup;
  cup.moveTo(27, 9);
  cup.lineTo(53, 9);
  cup.cubicTo(53, 26, 47, 33, 42, 34);
  cup.lineTo(42, 41);
  cup.lineTo(48, 43);
  cup.lineTo(48, 46);
  cup.lineTo(32, 46);
  cup.lineTo(32, 43);
  cup.lineTo(38, 41);
  cup.lineTo(38, 34);
  cup.cubicTo(33, 33, 27, 26, 27, 9);
  cup.closeSubpath();
  QLinearGradient gold(27, 0, 53, 0);
  gold.setColorAt(0.0, QColor(0xb0, 0x70, 0x00));
  gold.setColorAt(0.35, QColor(0xff, 0xe0, 0x60));
  gold.setColorAt(0.6, QColor(0xf0, 0xb8, 0x20));
  gold.setColorAt(1.0, QColor(0x9a, 0x5c, 0x00));
  p.setPen(QPen(outline, 1.2));
  p.setBrush(gold);
  p.drawPath(cup);
  p.drawRoundedRect(QRectF(28, 46, 24, 6), 1.5, 1.5);
  // The glint slides across the bowl.
  p.save();
  p.setClipPath(cup);
  const double gx = 22 + f * 5.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 230, 220));
  QPainterPath glint;
  glint.moveTo(gx, 9);
  glint.lineTo(gx + 4, 9);
  glint.lineTo(gx - 4, 34);
  glint.lineTo(gx - 8, 34);
  glint.closeSubpath();
  p.drawPath(glint);
  p.restore();
  // A star on the bowl.
  p.setPen(QPen(outline, 0.8));
  p.setBrush(QColor(0xff, 0xf6, 0xc0));
  p.drawPath(StarPath(QPointF(40, 19), 5.5, 2.3, 0));
  // Twinkling stars around the cup, each on its own phase.
  struct Spark {
    double x, y, phase;
  };
  static constexpr Spark kSparks[] = {{11, 10, 0.0},   {69, 9, 0.5},    {7, 33, 0.25},
                                      {73, 31, 0.75},  {16, 51, 0.375}, {64, 51, 0.875},
                                      {40, 3.5, 0.625}};
  for (const Spark& sp : kSparks) {
    const double t = std::sin(2 * std::numbers::pi * (f / double(kFrames) + sp.phase));
    const double size = 1.5 + 3.5 * std::max(0.0, t);
    p.setPen(QPen(QColor(0x60, 0x40, 0x00), 0.8));
    p.setBrush(QColor(0xff, 0xf4, 0x9a));
    p.drawPath(StarPath(QPointF(sp.x, sp.y), size, size * 0.4, f * 0.2));
  }
}

// Lose: a rain cloud over a card lying in a puddle, the rain falling.
void PaintLoseFrame(QPainter& p, int f) {
  // Puddle and the fallen card.
  p.setPen(QPen(QColor(0x20, 0x3c, 0x70), 1.0));
  p.setBrush(QColor(0x6c, 0x9c, 0xe0));
  p.drawEllipse(QRectF(22, 49, 46, 9));
  p.save();
  p.translate(45, 50);
  p.rotate(-12);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
  p.setBrush(QColor(0xfa, 0xfa, 0xfa));
  p.drawRoundedRect(QRectF(-8, -11, 16, 12), 1.5, 1.5);
  p.setBrush(QColor(0x1d, 0x3f, 0x8f));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(-6.5, -9.5, 13, 9));
  p.restore();
  // Rain: five streams, each drop falling 3 units a frame over a 24-unit run.
  QPen drop(QColor(0x3a, 0x6e, 0xd8), 2.0);
  drop.setCapStyle(Qt::RoundCap);
  p.setPen(drop);
  static constexpr double kStreams[] = {27, 36, 45, 54, 63};
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k < 2; ++k) {
      const double run = std::fmod(f * 3.0 + i * 7.0 + k * 12.0, 24.0);
      const double y = 27 + run;
      const double x = kStreams[i] - run * 0.25;
      if (y + 4 < 50) p.drawLine(QPointF(x, y), QPointF(x - 1, y + 4));
    }
  }
  // The cloud, bobbing gently.
  const double bob = (f % 4 < 2) ? 0.0 : 1.0;
  QPainterPath cloud;
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QPointF(31, 17 + bob), 9, 8);
  cloud.addEllipse(QPointF(45, 12 + bob), 12, 11);
  cloud.addEllipse(QPointF(59, 17 + bob), 9, 8);
  cloud.addRoundedRect(QRectF(23, 15 + bob, 44, 11), 5, 5);
  cloud = cloud.simplified();
  QLinearGradient grey(0, 1, 0, 27);
  grey.setColorAt(0.0, QColor(0xd8, 0xdc, 0xe6));
  grey.setColorAt(1.0, QColor(0x80, 0x87, 0x98));
  p.setPen(QPen(QColor(0x3c, 0x42, 0x52), 1.2));
  p.setBrush(grey);
  p.drawPath(cloud);
}

// A caption with a dark outline, as wide as its text plus a margin.
QImage DrawCaption(const QString& text, const QColor& top, const QColor& bottom, int s) {
  QFont font = UiFont(20 * s, true);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  const int width = (static_cast<int>(std::ceil(bounds.width())) + 10 * s + 1) / 2 * 2;
  QImage frame(width, kCaptionHeight * s, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate((width - bounds.width()) / 2 - bounds.left(),
              (frame.height() - bounds.height()) / 2 - bounds.top());
  QPen edge(QColor(0x1c, 0x16, 0x08), 3.5 * s);
  edge.setJoinStyle(Qt::RoundJoin);
  p.strokePath(path, edge);
  QLinearGradient fill(0, bounds.top(), 0, bounds.bottom());
  fill.setColorAt(0.0, top);
  fill.setColorAt(1.0, bottom);
  p.fillPath(path, fill);
  p.end();
  return MaskedStrip({frame});
}

}  // namespace

bool WriteEndPictures(const QDir& dir, int s) {
  bool ok = SavePng(MaskedStrip(RenderFrames(kWinFrameWidth, s, PaintWinFrame)),
                    dir.filePath(SkinFile(QStringLiteral("WinSprite"), s)));
  ok = SavePng(MaskedStrip(RenderFrames(kLoseFrameWidth, s, PaintLoseFrame)),
               dir.filePath(SkinFile(QStringLiteral("LoseSprite"), s))) &&
       ok;
  ok = SavePng(DrawCaption(QStringLiteral("You won!"), QColor(0xff, 0xf2, 0x80),
                           QColor(0xf0, 0xa8, 0x10), s),
               dir.filePath(SkinFile(QStringLiteral("WinText"), s))) &&
       ok;
  ok = SavePng(DrawCaption(QStringLiteral("Game over"), QColor(0xf0, 0xf4, 0xff),
                           QColor(0x9c, 0xae, 0xd0), s),
               dir.filePath(SkinFile(QStringLiteral("LoseText"), s))) &&
       ok;
  return ok;
}

}  // namespace solvenna::skingen
