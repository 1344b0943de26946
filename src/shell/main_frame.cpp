// Creation of the main window in the order the pictures and the game depend on each other, and
// its message handling.
#include "shell/main_frame.h"

#include "catalogue/game_lists.h"
#include "catalogue/game_session.h"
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
  SetCardGeometryForWidth(width);
  highResolution = displayScale == 2;
  LoadCardImages(&registry_);
  LoadPileMarkers(&registry_);
  LoadTextColour(&registry_);
  LoadAnimation(&registry_);
  InstallCardPainter(&painter_);
  InstallTableLook(&look_);
  look_.LoadOverlays(width);
  look_.LoadEndGamePicturesOnFirstUse();

  barHeight_ = ButtonBarModel::Height();
  const int height = WindowHeightFor(width);
  bar_ = new ButtonBar(this);
  bar_->Load(&registry_, width);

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
  view_->Session().SetClientSize(width, std::max(0, height - barHeight_));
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

void MainFrame::LayOutChildren() {
  const int barHeight = std::min(barHeight_, height());
  bar_->setGeometry(0, 0, width(), barHeight);
  if (view_ != nullptr) view_->setGeometry(0, barHeight, width(), height() - barHeight);
}

}  // namespace solvenna
