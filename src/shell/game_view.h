// The table widget: owns the game session, feeds it mouse (stylus) events and timer ticks, and
// shows the game's screen image.
#pragma once

#include <QBasicTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "catalogue/game_session.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "shell/table_accessible.h"
#include "shell/table_keys.h"
#include "shell/table_solver.h"

namespace solvenna {

class Game;

class GameView final : public QWidget {
 public:
  static constexpr int kTimerMs = 30;

  // `host.view` is replaced by the view's own message queue; `frame` receives the frame's
  // messages.
  GameView(const Host& host, MessageSink* frame, QWidget* parent = nullptr);
  ~GameView() override;

  GameSession& Session() { return session_; }
  bool IsTicking() const { return timer_.isActive(); }
  Game* CurrentGame() const { return session_.CurrentGame(); }
  // The view's message queue: what the game and the bar post to the view.
  MessageSink& Sink() { return sink_; }
  // The view's size in device pixels, the game's own unit.
  QSize DeviceSize() const;
  // Lays the game out again at the view's size (after a change of the display scale).
  void Relayout();
  // Keyboard play on the table and the line said for the last finished move.
  const TableKeys& Keys() const { return keys_; }
  const std::string& LastAnnouncement() const { return announcement_; }
  // The hint, the winnability line and winnable deals of this table.
  TableSolver& Solver() { return *solver_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The popup menu and the confirmation box answer Escape, Enter and the arrows; any key during
  // the opening deal lands it at once.
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Posted messages travel as events through the event loop; sent ones are handled at once.
  class Queue final : public MessageSink {
   public:
    explicit Queue(GameView& view) : view_(view) {}
    void Post(const Message& message) override;
    void Send(const Message& message) override;
    void Invalidate() override;

   private:
    GameView& view_;
  };

  static Host WithView(Host host, MessageSink* view) {
    host.view = view;
    return host;
  }
  void Deliver(const Message& message);
  // The timer runs only while something moves or a timed game's clock shows: an idle table
  // costs nothing.
  bool NeedsTicks() const;
  void UpdateTimer();
  void StylusDown(QMouseEvent* event);
  // A point of the widget in the table's coordinates.
  QPoint TablePoint(const QMouseEvent* event) const;
  // The button-up will never come: the lifted cards go back where they came from.
  void DropDragBack();

  // The focus outline over the table image, at the table's scale.
  void TableKeyPress(QKeyEvent* event);
  void PaintFocus(QPainter& painter, QPoint origin) const;
  // Once the table has settled: a finished move is announced, the accessible tree follows.
  void NoteTableChange();
  void NotifyFocus();

  Queue sink_{*this};
  TableKeys keys_;
  TableCards settled_;
  const Game* settledGame_ = nullptr;
  int settledNumber_ = -1;
  std::string announcement_;
  GameSession session_;
  // After the session: it goes first, while the session it follows is still there.
  std::unique_ptr<TableSolver> solver_;
  QBasicTimer timer_;
  bool stylusDown_ = false;
};

}  // namespace solvenna
