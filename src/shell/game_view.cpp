// Mouse, timer and paint handling of the table widget, and its message queue.
#include "shell/game_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>

#include <cmath>
#include <optional>

#include "framework/game.h"
#include "shell/message_event.h"

namespace solvenna {

void GameView::Queue::Post(const Message& message) {
  QCoreApplication::postEvent(&view_, new MessageEvent(message));
}

void GameView::Queue::Send(const Message& message) { view_.Deliver(message); }

void GameView::Queue::Invalidate() { view_.update(); }

GameView::GameView(const Host& host, MessageSink* frame, QWidget* parent)
    : QWidget(parent), session_(WithView(host, &sink_), frame) {
  // The game paints every pixel itself, without an erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  UpdateTimer();
}

GameView::~GameView() {
  timer_.stop();
  session_.Shutdown();
}

void GameView::Deliver(const Message& message) {
  if (message.id == msg::kAfterDialog) {
    // The pocket platform restored its shell here; on a desktop the window comes back to front.
    if (QWidget* top = window()) {
      top->raise();
      top->activateWindow();
    }
    return;
  }
  session_.HandleMessage(message);
}

bool GameView::event(QEvent* event) {
  bool handled = false;
  if (event->type() == MessageEvent::kType) {
    Deliver(static_cast<MessageEvent*>(event)->message);
    handled = true;
  } else {
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate) {
      DropDragBack();
    }
    handled = QWidget::event(event);
  }
  // Everything that can set cards moving arrives here: stylus events, commands and messages.
  UpdateTimer();
  return handled;
}

bool GameView::NeedsTicks() const {
  const Game* game = CurrentGame();
  if (game == nullptr) return false;
  return game->HasPendingMoves() || game->IsDragging() || (game->timing && game->inProgress);
}

void GameView::UpdateTimer() {
  const bool needed = NeedsTicks();
  if (needed && !timer_.isActive()) timer_.start(kTimerMs, Qt::PreciseTimer, this);
  if (!needed && timer_.isActive()) timer_.stop();
}

void GameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  Game* game = CurrentGame();
  if (game == nullptr || width() <= 0 || height() <= 0) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  game->Paint(screen_);
  if (screen_.IsNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // The table is drawn in device pixels: one pixel of the picture is one pixel of the screen.
  const qreal ratio = devicePixelRatioF();
  QImage image(reinterpret_cast<const uchar*>(screen_.Pixels().data()), screen_.Width(),
               screen_.Height(), static_cast<qsizetype>(screen_.Width()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), image);
  // A picture older than the last resize does not cover the whole widget.
  const qreal shownWidth = screen_.Width() / ratio;
  const qreal shownHeight = screen_.Height() / ratio;
  if (shownWidth < width()) {
    painter.fillRect(QRectF(shownWidth, 0, width() - shownWidth, height()), Qt::black);
  }
  if (shownHeight < height()) {
    painter.fillRect(QRectF(0, shownHeight, width(), height() - shownHeight), Qt::black);
  }
}

QSize GameView::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return {static_cast<int>(std::lround(width() * ratio)),
          static_cast<int>(std::lround(height() * ratio))};
}

void GameView::Relayout() {
  const QSize size = DeviceSize();
  session_.SetViewSize(size.width(), size.height());
  update();
}

void GameView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

QPoint GameView::TablePoint(const QMouseEvent* event) const {
  const QPointF device = event->position() * devicePixelRatioF();
  Point origin;
  if (const Game* game = CurrentGame()) origin = game->TableOrigin();
  return QPoint(static_cast<int>(std::floor(device.x())) - origin.x,
                static_cast<int>(std::floor(device.y())) - origin.y);
}

void GameView::StylusDown(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Game* game = CurrentGame();
  if (game == nullptr) return;
  stylusDown_ = true;
  const QPoint p = TablePoint(event);
  game->OnStylusDown(p.x(), p.y());
}

void GameView::mousePressEvent(QMouseEvent* event) { StylusDown(event); }

// Qt turns a quick second press into a double click; on the table it is just another tap.
void GameView::mouseDoubleClickEvent(QMouseEvent* event) { StylusDown(event); }

void GameView::mouseMoveEvent(QMouseEvent* event) {
  Game* game = CurrentGame();
  if (!stylusDown_ || game == nullptr || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = TablePoint(event);
  game->OnStylusMove(p.x(), p.y());
}

void GameView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !stylusDown_) return;
  stylusDown_ = false;
  if (Game* game = CurrentGame()) {
    const QPoint p = TablePoint(event);
    game->OnStylusUp(p.x(), p.y());
  }
}

void GameView::keyPressEvent(QKeyEvent* event) {
  Game* game = CurrentGame();
  if (game == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  std::optional<OverlayKey> key;
  switch (event->key()) {
    case Qt::Key_Escape:
      key = OverlayKey::kEscape;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = OverlayKey::kEnter;
      break;
    case Qt::Key_Up:
      key = OverlayKey::kUp;
      break;
    case Qt::Key_Down:
      key = OverlayKey::kDown;
      break;
    default:
      break;
  }
  if (key && game->OnOverlayKey(*key)) return;
  if (game->IsDealing() && !event->isAutoRepeat()) {
    game->FinishOpeningDeal();
    return;
  }
  QWidget::keyPressEvent(event);
}

void GameView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  DropDragBack();
}

void GameView::DropDragBack() {
  Game* game = CurrentGame();
  if (game == nullptr || !game->IsDragging()) return;
  stylusDown_ = false;
  game->CancelDrag();
  update();
}

void GameView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  if (Game* game = CurrentGame()) game->OnTimer();
  UpdateTimer();
}

}  // namespace solvenna
