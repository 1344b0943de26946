// Text, picture decoding, message boxes and the help viewer on top of Qt.
#include "shell/qt_host.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A FIFO would hold the open (and every read) until someone writes to it, and a device may never
// end: the file is opened without waiting and its type is checked on the open descriptor itself,
// so nothing can be put in its place between the check and the reads.
bool OpenRegularFileForReading(const std::string& path, QFile& file, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    problem = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    problem = "is not a regular file";
    return false;
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    problem = "cannot be opened: " + file.errorString().toStdString();
    return false;
  }
  return true;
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
  const Point at = target.DrawOffset();
  painter.drawText(QRect(rect.left + at.x, rect.top + at.y, rect.Width(), rect.Height()),
                   Alignment(flags), FromUtf8(text));
}

Size QtTextRenderer::Measure(std::string_view text) {
  const QFontMetrics metrics(TableFont());
  return Size{metrics.horizontalAdvance(FromUtf8(text)), metrics.height()};
}

bool QtImageDecoder::Decode(const std::string& path, Bitmap& out) {
  std::string problem;
  if (DecodeFile(path, out, problem)) return true;
  if (reported_.insert(path).second) {
    std::fprintf(stderr, "solvenna: picture %s %s\n", path.c_str(), problem.c_str());
  }
  return false;
}

bool QtImageDecoder::DecodeFile(const std::string& path, Bitmap& out, std::string& problem) {
  QFile file;
  if (!OpenRegularFileForReading(path, file, problem)) return false;
  QImageReader reader(&file);
  // As when reading by name: the suffix is a hint, the content decides.
  reader.setFormat(QFileInfo(QFile::decodeName(path.c_str())).suffix().toLatin1());
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
    problem =
        "is larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + " pixels";
    return false;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    problem = "cannot be decoded: " + reader.errorString().toStdString();
    return false;
  }
  if (image.width() > kMaxSide || image.height() > kMaxSide) {
    problem =
        "is larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + " pixels";
    return false;
  }
  // A picture's own transparency (rounded card corners, marker outlines) is kept; the table
  // lays it over what lies below.
  image =
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    problem = "cannot be converted";
    return false;
  }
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
