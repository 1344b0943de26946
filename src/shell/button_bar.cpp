// Painting and presses of the skinned button bar.
#include "shell/button_bar.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

#include "platform/bitmap.h"
#include "shell/commands.h"
#include "shell/table_accessible.h"

namespace solvenna {

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent) {
  // Its buttons are told apart by name, not only by picture.
  InstallTableAccessibility();
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ButtonBar::Load(const Registry* registry, int clientWidth) {
  model_.Load(registry, clientWidth);
  update();
}

void ButtonBar::SetWidth(int clientWidth) {
  model_.SetWidth(clientWidth);
  update();
}

QPoint ButtonBar::DevicePoint(QPointF logical) const {
  return (logical * devicePixelRatioF()).toPoint();
}

void ButtonBar::SetState(int command, bool on) {
  if (model_.SetState(command, on)) update();
}

void ButtonBar::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // The bar is drawn in device pixels, so that it is as sharp as the table on any screen.
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::ceil(width() * ratio));
  const int h = static_cast<int>(std::ceil(height() * ratio));
  // Without a "Menu" picture the bar shows the window colour.
  const QColor back = palette().color(QPalette::Window);
  Bitmap picture(w, h, Rgb(back.red(), back.green(), back.blue()));
  model_.Draw(picture);
  QImage image(reinterpret_cast<const uchar*>(picture.Pixels().data()), picture.Width(),
               picture.Height(), static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPointF(0, 0), image);
}

void ButtonBar::Press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || target_ == nullptr) return;
  const QPoint p = DevicePoint(event->position());
  const int command = model_.Hit(p.x(), p.y());
  if (command != 0) target_->Post(Message{msg::kCommand, command, 0, {}});
}

void ButtonBar::mousePressEvent(QMouseEvent* event) { Press(event); }

void ButtonBar::PressButton(int command) {
  if (target_ != nullptr && command != 0) target_->Post(Message{msg::kCommand, command, 0, {}});
}

bool ButtonBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QPoint at = DevicePoint(help->pos());
  const QString tip = CommandToolTip(model_.Hit(at.x(), at.y()));
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  return true;
}

// Two quick taps on Undo are two undos, not one double click.
void ButtonBar::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

}  // namespace solvenna
