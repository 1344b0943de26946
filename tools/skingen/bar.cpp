// The button bar (background and buttons), the popup menu and the confirmation box.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "skingen.h"

namespace solvenna::skingen {

namespace {

// Bar: a blue gradient with a light top line and a dark bottom line.
constexpr int kBarHeight = 29;
const QColor kBarTop(0x3d, 0x63, 0xa0);
const QColor kBarBottom(0x1a, 0x31, 0x5e);
const QColor kBarHighlight(0x79, 0x9c, 0xd6);
const QColor kBarShadow(0x0a, 0x15, 0x2e);

// Button keys.
const QColor kKeyTop(0x5a, 0x80, 0xc0);
const QColor kKeyBottom(0x2c, 0x4c, 0x86);
const QColor kKeyEdge(0x0e, 0x1d, 0x3c);
const QColor kKeyShine(0x9c, 0xb8, 0xe6);
const QColor kIconInk(0xf4, 0xf7, 0xff);
const QColor kIconOff(0x82, 0x95, 0xb8);

QColor KeyMiddle() {
  return QColor((kKeyTop.red() + kKeyBottom.red()) / 2, (kKeyTop.green() + kKeyBottom.green()) / 2,
                (kKeyTop.blue() + kKeyBottom.blue()) / 2);
}

// Panels (popup menu and confirmation box).
const QColor kPanel(0xf4, 0xf6, 0xfb);
const QColor kPanelEdge(0x1a, 0x31, 0x5e);
const QColor kPanelText(0x14, 0x1e, 0x33);
const QColor kSeparator(0xc8, 0xd0, 0xe0);
const QColor kPopupKey(0xff, 0x00, 0xff);

// The bar colours over `height` rows, used both for the bar and behind every button.
void PaintBarRows(QPainter& p, int width, int height, int yOffset, int barHeight, int s) {
  QLinearGradient g(0, -yOffset, 0, barHeight - yOffset);
  g.setColorAt(0.0, kBarTop);
  g.setColorAt(1.0, kBarBottom);
  p.fillRect(0, 0, width, height, g);
  // Top highlight and bottom shadow lines, where they fall inside this picture.
  for (int i = 0; i < s; ++i) {
    const int top = i - yOffset;
    const int bottom = barHeight - 1 - i - yOffset;
    if (top >= 0 && top < height) p.fillRect(0, top, width, 1, kBarHighlight);
    if (bottom >= 0 && bottom < height) p.fillRect(0, bottom, width, 1, kBarShadow);
  }
}

QImage DrawMenuBar(int s) {
  QImage image(240 * s, kBarHeight * s, QImage::Format_RGB32);
  QPainter p(&image);
  PaintBarRows(p, image.width(), image.height(), 0, image.height(), s);
  return image;
}

// Button frames, in strip order; the off looks reuse the icon before them.
struct ButtonFrame {
  Icon icon;
  bool enabled;
  bool blank;
};

constexpr std::array<ButtonFrame, 14> kButtonFrames = {{
    {Icon::kMenu, true, false},
    {Icon::kDeal, true, false},
    {Icon::kRestart, true, false},
    {Icon::kChooseGame, true, false},
    {Icon::kNumberedDeal, true, false},
    {Icon::kOptions, true, false},
    {Icon::kOptions, false, false},
    {Icon::kMenu, true, true},  // filler, never shown
    {Icon::kUndo, true, false},
    {Icon::kUndo, false, false},
    {Icon::kRules, true, false},
    {Icon::kFullScreen, true, false},
    {Icon::kFullScreenOn, true, false},
    {Icon::kExit, true, false},
}};

// The bar places buttons 2 pixels below its top edge, whatever the scale.
constexpr int kButtonTop = 2;

QImage DrawButtons(int s) {
  const int h = 20 * s;
  QImage image(static_cast<int>(kButtonFrames.size()) * h, h, QImage::Format_RGB32);
  QPainter p(&image);
  PaintBarRows(p, image.width(), h, kButtonTop, kBarHeight * s, s);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (size_t i = 0; i < kButtonFrames.size(); ++i) {
    const ButtonFrame& f = kButtonFrames[i];
    p.save();
    p.translate(static_cast<double>(i) * h, 0);
    p.scale(s, s);
    if (!f.blank) {
      const QRectF key(0.5, 0.5, 19, 19);
      QLinearGradient g(0, 0, 0, 20);
      g.setColorAt(0.0, f.enabled ? kKeyTop : kKeyTop.darker(125));
      g.setColorAt(1.0, f.enabled ? kKeyBottom : kKeyBottom.darker(115));
      p.setPen(QPen(kKeyEdge, 1.0));
      p.setBrush(g);
      p.drawRoundedRect(key, 3.5, 3.5);
      p.setPen(QPen(f.enabled ? kKeyShine : kKeyShine.darker(150), 1.0 / s));
      p.drawLine(QPointF(3, 1.5), QPointF(17, 1.5));
      DrawIcon(p, f.icon, f.enabled ? kIconInk : kIconOff,
               f.enabled ? KeyMiddle() : KeyMiddle().darker(120));
    }
    p.restore();
  }
  return image;
}

// --- Popup menu --------------------------------------------------------------------------------

constexpr int kPopupWidth = 150;
constexpr int kPopupTop = 37;
constexpr int kPopupRow = 27;
constexpr int kPopupBottom = 17;
constexpr int kPopupRows = 9;
// Close menu is shown last: its row has no separator below it.
constexpr int kPopupCloseRow = 7;
constexpr int kPopupHeight = kPopupTop + kPopupRows * kPopupRow + kPopupBottom;

struct PopupRow {
  const char* label;
  Icon icon;
};

constexpr std::array<PopupRow, kPopupRows> kPopupItems = {{
    {"Select Patience", Icon::kChooseGame},
    {"Customize", Icon::kCustomize},
    {"Options", Icon::kOptions},
    {nullptr, Icon::kMenu},  // row 3: drawn by DrawRedoRow
    {"Statistics", Icon::kStatistics},
    {"Solitaire Rules", Icon::kRules},
    {"About", Icon::kAbout},
    {"Close menu", Icon::kClose},
    {"Hint", Icon::kHint},  // row 8: shown before Close menu
}};

// Fills a rounded frame without antialiasing: every pixel is either the key or the panel, so no
// blended pixel near the key colour can appear.
void RoundedPanel(QImage& image, const QRect& r, int radius, QRgb fill, QRgb edge, int edgeWidth) {
  auto inside = [&](int x, int y, int shrink) {
    const int left = r.left() + shrink;
    const int right = r.right() - shrink;
    const int top = r.top() + shrink;
    const int bottom = r.bottom() - shrink;
    if (x < left || x > right || y < top || y > bottom) return false;
    const int rad = radius - shrink;
    const int cx = x < left + rad ? left + rad : (x > right - rad ? right - rad : x);
    const int cy = y < top + rad ? top + rad : (y > bottom - rad ? bottom - rad : y);
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= (rad + 0.3) * (rad + 0.3);
  };
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (!inside(x, y, 0)) continue;
      image.setPixel(x, y, inside(x, y, edgeWidth) ? fill : edge);
    }
  }
}

// The Redo item in the spare row 3: the undo arrow turned to the right, its label and the row's
// separator, in the look of the other rows.
void DrawRedoRow(QPainter& p, int w, int s) {
  constexpr int kRedoRow = 3;
  const int top = (kPopupTop + kRedoRow * kPopupRow) * s;
  p.save();
  p.translate(10 * s + 0.8 * s * 20, top + 5.5 * s);
  p.scale(-0.8 * s, 0.8 * s);
  DrawIcon(p, Icon::kUndo, kPanelEdge, kPanel);
  p.restore();
  p.setPen(kPanelText);
  p.setFont(UiFont(12 * s, false));
  p.drawText(QRect(34 * s, top, w - 40 * s, kPopupRow * s), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Redo"));
  p.fillRect(QRect(8 * s, top + kPopupRow * s - s, w - 16 * s, s), kSeparator);
}

QImage DrawPopup(int s) {
  const int w = kPopupWidth * s;
  QImage image(w, kPopupHeight * s, QImage::Format_RGB32);
  image.fill(kPopupKey);
  const QRgb panel = kPanel.rgb();
  RoundedPanel(image, QRect(0, 0, w, image.height()), 8 * s, panel, kPanelEdge.rgb(), s);
  // Header band inside the frame, to the top part's bottom.
  const int headerBottom = kPopupTop * s - 4 * s;
  for (int y = s; y < headerBottom; ++y) {
    for (int x = s; x < w - s; ++x) {
      if (image.pixel(x, y) == panel) image.setPixel(x, y, kBarBottom.rgb());
    }
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(kIconInk);
  p.setFont(UiFont(13 * s, true));
  p.drawText(QRect(0, s, w, headerBottom - s), Qt::AlignCenter, QStringLiteral("Solvenna"));
  p.fillRect(QRect(s, headerBottom, w - 2 * s, s), kBarHighlight);
  p.setFont(UiFont(12 * s, false));
  for (int row = 0; row < kPopupRows; ++row) {
    const int top = (kPopupTop + row * kPopupRow) * s;
    const PopupRow& item = kPopupItems[static_cast<size_t>(row)];
    if (item.label == nullptr) continue;
    p.save();
    p.translate(10 * s, top + 5.5 * s);
    p.scale(0.8 * s, 0.8 * s);
    DrawIcon(p, item.icon, kPanelEdge, kPanel);
    p.restore();
    p.setPen(kPanelText);
    p.drawText(QRect(34 * s, top, w - 40 * s, kPopupRow * s), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromLatin1(item.label));
    // A separator closes every row but the last one shown.
    if (row != kPopupCloseRow) {
      p.fillRect(QRect(8 * s, top + kPopupRow * s - s, w - 16 * s, s), kSeparator);
    }
  }
  DrawRedoRow(p, w, s);
  return image;
}

// --- Confirmation box --------------------------------------------------------------------------

constexpr int kBoxWidth = 155;
constexpr int kBoxHeight = 96;
constexpr QRect kConfirmArea(17, 52, 74 - 17, 88 - 52);
constexpr QRect kCancelArea(80, 52, 138 - 80, 88 - 52);

void AnswerButton(QPainter& p, const QRect& area, const QString& label, bool primary, int s) {
  const QRectF r(area.left() * s + 1.5 * s, area.top() * s + 1.5 * s, area.width() * s - 3 * s,
                 area.height() * s - 3 * s);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, primary ? kKeyTop : QColor(0xf0, 0xf2, 0xf7));
  g.setColorAt(1.0, primary ? kKeyBottom : QColor(0xc9, 0xd0, 0xdd));
  p.setPen(QPen(kKeyEdge, s));
  p.setBrush(g);
  p.drawRoundedRect(r, 4 * s, 4 * s);
  p.setPen(primary ? kIconInk : kPanelText);
  p.setFont(UiFont(13 * s, true));
  p.drawText(r, Qt::AlignCenter, label);
}

QImage DrawMsgBox(int s) {
  QImage image(kBoxWidth * s, kBoxHeight * s, QImage::Format_RGB32);
  image.fill(kPanel);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // Frame: a dark edge and a header band with the question.
  p.fillRect(image.rect(), kPanelEdge);
  p.fillRect(image.rect().adjusted(s, s, -s, -s), kPanel);
  const QRect header(s, s, image.width() - 2 * s, 20 * s);
  p.fillRect(header, kBarBottom);
  p.setPen(kIconInk);
  p.setFont(UiFont(11 * s, true));
  p.drawText(header, Qt::AlignCenter, QStringLiteral("Abandon this game?"));
  p.setPen(kPanelText);
  p.setFont(UiFont(11 * s, false));
  p.drawText(QRect(s, 22 * s, image.width() - 2 * s, 28 * s), Qt::AlignCenter,
             QStringLiteral("It counts as lost."));
  AnswerButton(p, kConfirmArea, QStringLiteral("Yes"), true, s);
  AnswerButton(p, kCancelArea, QStringLiteral("No"), false, s);
  return image;
}

}  // namespace

bool WriteBarPictures(const QDir& dir, int s) {
  bool ok = SavePng(DrawMenuBar(s), dir.filePath(SkinFile(QStringLiteral("Menu"), s)));
  ok = SavePng(DrawButtons(s), dir.filePath(SkinFile(QStringLiteral("Buttons"), s))) && ok;
  ok = SavePng(DrawPopup(s), dir.filePath(SkinFile(QStringLiteral("PopupMenuItems"), s))) && ok;
  ok = SavePng(DrawMsgBox(s), dir.filePath(SkinFile(QStringLiteral("MsgBox"), s))) && ok;
  return ok;
}

}  // namespace solvenna::skingen
