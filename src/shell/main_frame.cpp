// Creation of the main window in the order the pictures and the game depend on each other, and
// its message handling.
#include "shell/main_frame.h"

#include "catalogue/game_lists.h"
#include "catalogue/game_session.h"
#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "render/button_bar.h"
#include "render/skin.h"
#include "render/sprite.h"
#include "shell/button_bar.h"
#include "shell/commands.h"
#include "shell/game_view.h"
#include "shell/message_event.h"
#include "shell/session_dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace solvenna {

void MainFrame::Queue::Post(const Message& message) {
  QCoreApplication::postEvent(&frame_, new MessageEvent(message));
}

void MainFrame::Queue::Send(const Message& message) { frame_.Handle(message); }

MainFrame::MainFrame(Registry& registry, const std::string& skinDir, int width, QWidget* parent)
    : QWidget(parent), registry_(registry), dialogs_(this), look_(&registry) {
  setWindowTitle(QStringLiteral("Solvenna"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  boxes_.SetParent(this);
  // Shown once the event in hand is done: a modal box opened in the middle of a move or of a
  // result being counted would run the event loop, and the game with it, inside that work.
  registry_.SetWriteFailureHandler([this](const std::string& message) {
    QTimer::singleShot(0, this,
                       [this, message] { boxes_.Inform(MessageBoxes::kCaption, message); });
  });

  // Every picture goes through the decoder, and every size through the display scale.
  SetImageDecoder(&decoder_);
  LoadTextColour(&registry_);
  LoadAnimation(&registry_);
  LoadSolverChoices(&registry_);
  InstallCardPainter(&painter_);
  InstallTableLook(&look_);
  const int height = WindowHeightFor(width);
  bar_ = new ButtonBar(this);
  const qreal ratio = devicePixelRatioF();
  ApplyScale(ScaleForWindow(static_cast<int>(std::lround(width * ratio)),
                            static_cast<int>(std::lround(height * ratio))));
  // Nothing is ever out of reach: the smallest window holds the scale-1 table and bar.
  setMinimumSize(
      static_cast<int>(std::ceil(kTableBaseWidth / ratio)),
      static_cast<int>(std::ceil((kTableBaseHeight + ButtonBarModel::kBaseHeight) / ratio)));

  Host host;
  host.registry = &registry_;
  host.text = &text_;
  host.images = &decoder_;
  host.boxes = &boxes_;
  host.help = &help_;
  host.dialogs = &dialogs_;
  view_ = new GameView(host, &queue_, this);
  bar_->SetCommandTarget(&view_->Sink());
  ConnectSessionDialogs(view_->Session(), dialogs_, registry_, skinDir, decoder_);

  resize(width, height);
  LayOutChildren();
  // A hidden widget hears of its size only when shown; the game is laid out before that.
  view_->Relayout();
  view_->Session().Start(GetRecentGame(&registry_, 0));
  view_->setFocus();
  AddShortcuts();

  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Shutdown(); });
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { Shutdown(); });
}

MainFrame::~MainFrame() {
  // The store outlives the window: later failures go to standard error alone.
  registry_.SetWriteFailureHandler(nullptr);
  // The game may still draw while it closes; the pictures and services it uses go after it.
  Shutdown();
  delete view_;
  view_ = nullptr;
  if (&CurrentTableLook() == &look_) InstallTableLook(nullptr);
  if (InstalledCardPainter() == &painter_) InstallCardPainter(nullptr);
  if (CurrentImageDecoder() == &decoder_) SetImageDecoder(nullptr);
}

bool MainFrame::HasGame() const { return view_ != nullptr && view_->CurrentGame() != nullptr; }

GameSession& MainFrame::Session() { return view_->Session(); }

void MainFrame::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void MainFrame::Shutdown() {
  if (view_ != nullptr) view_->Session().Shutdown();
}

void MainFrame::AddShortcuts() {
  for (const CommandKey& key : kCommandKeys) {
    auto* shortcut = new QShortcut(QKeySequence(key.keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The same way as a bar button, so an open popup or confirmation box drops it too.
    const int command = key.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      view_->Sink().Post(Message{msg::kCommand, command, 0, {}});
    });
  }
}

bool MainFrame::event(QEvent* event) {
  if (event->type() == MessageEvent::kType) {
    Handle(static_cast<MessageEvent*>(event)->message);
    return true;
  }
  return QWidget::event(event);
}

void MainFrame::Handle(const Message& message) {
  switch (message.id) {
    case msg::kSetTitle:
      setWindowTitle(QString::fromStdString(message.text));
      break;
    case msg::kToggleFullScreen:
      ToggleFullScreen();
      break;
    case msg::kButtonState:
      bar_->SetState(static_cast<int>(message.wParam), message.lParam != 0);
      break;
    case msg::kClose:
      close();
      break;
    default:
      break;
  }
}

void MainFrame::ToggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
    bar_->SetState(cmd::kToggleFullScreenCommand, true);
  } else {
    showFullScreen();
    bar_->SetState(cmd::kToggleFullScreenCommand, false);
  }
}

void MainFrame::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutChildren();
}

int MainFrame::ScaleForWindow(int width, int height) {
  for (int scale = kMaxDisplayScale; scale > 1; --scale) {
    if (kTableBaseWidth * scale <= width &&
        (kTableBaseHeight + ButtonBarModel::kBaseHeight) * scale <= height) {
      return scale;
    }
  }
  return 1;
}

QSize MainFrame::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return {static_cast<int>(std::lround(width() * ratio)),
          static_cast<int>(std::lround(height() * ratio))};
}

void MainFrame::ApplyScale(int scale) {
  if (scale == appliedScale_) return;
  appliedScale_ = scale;
  SetDisplayScale(scale);
  highResolution = displayScale >= 2;
  LoadCardImages(&registry_);
  LoadPileMarkers(&registry_);
  look_.LoadOverlays(kTableBaseWidth * displayScale);
  // Read when the first end-of-game display of this scale is drawn.
  look_.LoadEndGamePicturesOnFirstUse();
  look_.DiscardBackground();
  bar_->Load(&registry_, DeviceSize().width());
  if (view_ != nullptr) {
    if (Game* game = view_->CurrentGame()) {
      for (Pile* p : game->piles) p->MarkDirty();
    }
  }
}

void MainFrame::LayOutChildren() {
  const QSize device = DeviceSize();
  const bool rescaled = appliedScale_ != ScaleForWindow(device.width(), device.height());
  ApplyScale(ScaleForWindow(device.width(), device.height()));
  bar_->SetWidth(device.width());
  const qreal ratio = devicePixelRatioF();
  const int barHeight =
      std::min(static_cast<int>(std::ceil(ButtonBarModel::Height() / ratio)), height());
  bar_->setGeometry(0, 0, width(), barHeight);
  if (view_ == nullptr) return;
  const QRect place(0, barHeight, width(), height() - barHeight);
  if (view_->geometry() == place && rescaled) {
    view_->Relayout();  // the same size at another scale: no resize reaches the view
  } else {
    view_->setGeometry(place);
  }
}

}  // namespace solvenna
