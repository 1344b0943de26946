// Painting and presses of the skinned button bar.
#include "shell/button_bar.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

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

void ButtonBar::SetState(int command, bool on) {
  if (!model_.SetState(command, on)) return;
  for (const ButtonBarModel::Button& button : model_.Buttons()) {
    if (button.command != command) continue;
    const int size = model_.ButtonSize();
    update(button.x, ButtonBarModel::kTopMargin, size, size);
  }
}

void ButtonBar::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // Beyond the "Menu" picture (a window wider than the skin) the bar shows the window colour.
  const QColor back = palette().color(QPalette::Window);
  Bitmap picture(width(), height(), Rgb(back.red(), back.green(), back.blue()));
  model_.Draw(picture);
  const QImage image(reinterpret_cast<const uchar*>(picture.Pixels().data()), picture.Width(),
                     picture.Height(), static_cast<qsizetype>(picture.Width()) * 4,
                     QImage::Format_RGB32);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(0, 0, image);
}

void ButtonBar::Press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || target_ == nullptr) return;
  const QPoint p = event->position().toPoint();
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
  const QString tip = CommandToolTip(model_.Hit(help->pos().x(), help->pos().y()));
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
