// Text, picture decoding, message boxes and the help viewer on top of Qt.
#include "shell/qt_host.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>

#include <cstring>

#include "model/card_art.h"
#include "shell/rules_viewer.h"

namespace solvenna {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont TableFont() {
  QFont font = QApplication::font();
  font.setPixelSize(QtTextRenderer::kBasePixelSize * displayScale);
  return font;
}

int Alignment(int flags) {
  int align = Qt::AlignLeft;
  if (flags & text::kCentre) align = Qt::AlignHCenter;
  if (flags & text::kRight) align = Qt::AlignRight;
  align |= (flags & text::kVCentre) ? Qt::AlignVCenter : Qt::AlignTop;
  if (flags & text::kSingleLine) align |= Qt::TextSingleLine;
  return align;
}

}  // namespace

void QtTextRenderer::DrawText(Bitmap& target, const Rect& rect, std::string_view text,
                              Colour colour, int flags) {
  if (target.IsNull() || rect.IsEmpty() || text.empty()) return;
  QImage image(reinterpret_cast<uchar*>(target.Row(0)), target.Width(), target.Height(),
               static_cast<qsizetype>(target.Width()) * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(TableFont());
  painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Alignment(flags),
                   FromUtf8(text));
}

Size QtTextRenderer::Measure(std::string_view text) {
  const QFontMetrics metrics(TableFont());
  return Size{metrics.horizontalAdvance(FromUtf8(text)), metrics.height()};
}

bool QtImageDecoder::Decode(const std::string& path, Bitmap& out) {
  QImageReader reader(QFile::decodeName(path.c_str()));
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) return false;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return false;
  if (image.width() > kMaxSide || image.height() > kMaxSide) return false;
  image = image.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return false;
  Bitmap decoded(image.width(), image.height());
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Colour);
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(decoded.Row(y), image.constScanLine(y), rowBytes);
  }
  out = std::move(decoded);
  return true;
}

void QtMessageBoxes::Inform(std::string_view caption, std::string_view text) {
  QMessageBox::information(parent_,
                           caption.empty() ? QString(MessageBoxes::kCaption) : FromUtf8(caption),
                           FromUtf8(text));
}

bool QtMessageBoxes::Ask(std::string_view caption, std::string_view text) {
  return QMessageBox::question(
             parent_, caption.empty() ? QString(MessageBoxes::kCaption) : FromUtf8(caption),
             FromUtf8(text), QMessageBox::Yes | QMessageBox::No,
             QMessageBox::No) == QMessageBox::Yes;
}

QtHelpViewer::QtHelpViewer() = default;
QtHelpViewer::~QtHelpViewer() = default;

bool QtHelpViewer::Open(const std::string& file, const std::string& anchor) {
  // A window of its own beside the table (not a child of it), so that it can be moved aside.
  if (!viewer_) viewer_ = std::make_unique<RulesViewer>();
  return viewer_->Open(QFile::decodeName(file.c_str()), FromUtf8(anchor));
}

}  // namespace solvenna
