// Mouse, keyboard, timer and paint handling of the table widget, its message queue, and what it
// tells assistive technologies.
#include "shell/game_view.h"

#include <QAccessible>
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

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/game.h"
#include "model/card_art.h"
#include "shell/message_event.h"

namespace solvenna {

void GameView::Queue::Post(const Message& message) {
  QCoreApplication::postEvent(&view_, new MessageEvent(message));
}

void GameView::Queue::Send(const Message& message) { view_.Deliver(message); }

void GameView::Queue::Invalidate() { view_.update(); }

GameView::GameView(const Host& host, MessageSink* frame, QWidget* parent)
    : QWidget(parent),
      session_(WithView(host, &sink_), frame),
      solver_(std::make_unique<TableSolver>(session_, host.boxes, sink_)) {
  // Before anything asks for this widget's accessible interface, which Qt then keeps.
  InstallTableAccessibility();
  // The game paints every pixel itself, without an erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  UpdateTimer();
}

GameView::~GameView() {
  timer_.stop();
  solver_.reset();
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
  NoteTableChange();
  if (solver_) solver_->Follow();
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
  // Painted from the game's own image: a copy of the whole table on every paint would cost as
  // much memory as the table again.
  const Bitmap& screen = game->Screen();
  if (screen.IsNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // The table is drawn in device pixels: one pixel of the picture is one pixel of the screen.
  const qreal ratio = devicePixelRatioF();
  QImage image(reinterpret_cast<const uchar*>(screen.Pixels().data()), screen.Width(),
               screen.Height(), static_cast<qsizetype>(screen.Width()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), image);
  // The focus outline, drawn in the same device pixels round the pile on the centred table.
  if (const Game* game = CurrentGame()) {
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    const Point table = game->TableOrigin();
    PaintFocus(painter, QPoint(table.x, table.y));
    painter.restore();
  }
  // A picture older than the last resize does not cover the whole widget.
  const qreal shownWidth = screen.Width() / ratio;
  const qreal shownHeight = screen.Height() / ratio;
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
  // The mouse has the table now: the focus outline waits for the next key.
  if (keys_.OutlineShown()) {
    keys_.HideOutline();
    update();
  }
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
  TableKeyPress(event);
}

void GameView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  DropDragBack();
}

void GameView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  NotifyFocus();
}

// Keyboard play on the table, after the overlays and the opening deal had their say.
void GameView::TableKeyPress(QKeyEvent* event) {
  Game* game = CurrentGame();
  std::optional<TableKeys::Key> key;
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
        key = TableKeys::Key::kLeft;
        break;
      case Qt::Key_Right:
        key = TableKeys::Key::kRight;
        break;
      case Qt::Key_Up:
        key = TableKeys::Key::kUp;
        break;
      case Qt::Key_Down:
        key = TableKeys::Key::kDown;
        break;
      case Qt::Key_Home:
        key = TableKeys::Key::kHome;
        break;
      case Qt::Key_End:
        key = TableKeys::Key::kEnd;
        break;
      case Qt::Key_Space:
        key = TableKeys::Key::kSpace;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        key = TableKeys::Key::kEnter;
        break;
      case Qt::Key_Escape:
        key = TableKeys::Key::kEscape;
        break;
      default:
        break;
    }
  }
  if (game == nullptr || !key || !keys_.Press(*game, *key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // A lifted stack is a drag without a stylus: no button-up of an earlier press may drop it.
  if (keys_.IsLifted(*game)) stylusDown_ = false;
  UpdateTimer();
  update();
  NotifyFocus();
}

void GameView::PaintFocus(QPainter& painter, QPoint origin) const {
  const Game* game = CurrentGame();
  if (game == nullptr || !keys_.OutlineShown() || !hasFocus() || game->IsMenuOpen() ||
      game->IsConfirmOpen()) {
    return;
  }
  const Rect outline = keys_.OutlineRect(*game);
  if (outline.IsEmpty()) return;
  // Lines one scale unit wide, round the pile and outside it; the focused card is marked by
  // thicker stretches of the sides beside what shows of it.
  const int s = std::max(1, displayScale);
  const QColor ink = keys_.IsLifted(*game) ? QColor(255, 200, 0) : QColor(255, 255, 255);
  const QRect r(origin + QPoint(outline.left, outline.top),
                QSize(outline.Width(), outline.Height()));
  painter.fillRect(QRect(r.left(), r.top(), r.width(), s), ink);
  painter.fillRect(QRect(r.left(), r.bottom() - s + 1, r.width(), s), ink);
  painter.fillRect(QRect(r.left(), r.top(), s, r.height()), ink);
  painter.fillRect(QRect(r.right() - s + 1, r.top(), s, r.height()), ink);
  const Rect band = keys_.CardBand(*game);
  if (band.IsEmpty()) return;
  const bool rightward = band.Width() < cardWidth && band.Height() == cardHeight;
  if (rightward) {
    const int left = origin.x() + band.left;
    painter.fillRect(QRect(left, r.top() - s, band.Width(), 2 * s), ink);
    painter.fillRect(QRect(left, r.bottom() - s + 1, band.Width(), 2 * s), ink);
  } else {
    const int top = origin.y() + band.top;
    painter.fillRect(QRect(r.left() - s, top, 2 * s, band.Height()), ink);
    painter.fillRect(QRect(r.right() - s + 1, top, 2 * s, band.Height()), ink);
  }
}

void GameView::NotifyFocus() {
  if (!QAccessible::isActive() || !hasFocus()) return;
  ForgetTableChildren(this);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  if (table == nullptr) return;
  QAccessibleInterface* focus = table->focusChild();
  if (focus == nullptr) return;
  QAccessibleEvent event(focus, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void GameView::NoteTableChange() {
  Game* game = CurrentGame();
  if (game == nullptr || game->HasPendingMoves() || game->IsDragging()) return;
  TableCards now = ReadTableCards(*game);
  if (game != settledGame_ || game->gameNumber != settledNumber_) {
    // Another game or deal: nothing to announce, the focus starts again.
    settledGame_ = game;
    settledNumber_ = game->gameNumber;
    settled_ = std::move(now);
    keys_.Reset();
    ForgetTableChildren(this);
    return;
  }
  if (now == settled_) return;
  const std::string line = DescribeChange(settled_, now);
  settled_ = std::move(now);
  ForgetTableChildren(this);
  if (line.empty()) return;
  announcement_ = line;
  // Said by a screen reader as the table's changed description, and as an alert (Qt drops both
  // while no assistive technology listens).
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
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
  NoteTableChange();
  if (solver_) solver_->Follow();
}

}  // namespace solvenna
