// The main window: the skinned button bar on top and the table below it, the frame's messages
// (title, full screen, button looks, close) and the keyboard shortcuts.
#pragma once

#include <QWidget>

#include <string>

#include "platform/host.h"
#include "platform/messages.h"
#include "render/card_images.h"
#include "render/table.h"
#include "shell/dialog_renderer.h"
#include "shell/qt_host.h"

namespace solvenna {

class ButtonBar;
class GameSession;
class GameView;
class Registry;

class MainFrame final : public QWidget {
 public:
  // A portrait pocket screen: 480 wide (display scale 2) by default, 240 with --qvga.
  static constexpr int kDefaultWidth = 480;
  static constexpr int kQvgaWidth = 240;
  static int WindowHeightFor(int width) { return width * 4 / 3; }
  // The largest display scale whose table and bar fit a window of this many device pixels.
  static int ScaleForWindow(int width, int height);

  // Loads the skin for a view `width` pixels wide and opens the most recent game. `registry`
  // must outlive the frame; `skinDir` holds the built-in pictures (the select-game icons).
  MainFrame(Registry& registry, const std::string& skinDir, int width = kDefaultWidth,
            QWidget* parent = nullptr);
  ~MainFrame() override;

  // False when not a single game could be made.
  bool HasGame() const;
  ButtonBar& Bar() { return *bar_; }
  GameView& View() { return *view_; }
  GameSession& Session();
  // A later start of the program asked for this window.
  void BringToFront();
  // Every way out ends here: the game is saved and closed once, whichever way comes first.
  void Shutdown();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The frame's end of the view's messages: posted ones come back through the event loop.
  class Queue final : public MessageSink {
   public:
    explicit Queue(MainFrame& frame) : frame_(frame) {}
    void Post(const Message& message) override;
    void Send(const Message& message) override;

   private:
    MainFrame& frame_;
  };

  void Handle(const Message& message);
  void ToggleFullScreen();
  void LayOutChildren();
  // Every picture read again at display scale `scale`, the texts sized with it.
  void ApplyScale(int scale);
  QSize DeviceSize() const;
  void AddShortcuts();

  Registry& registry_;
  QtTextRenderer text_;
  QtImageDecoder decoder_;
  QtMessageBoxes boxes_;
  QtHelpViewer help_;
  QtDialogRunner dialogs_;
  SkinCardPainter painter_;
  SkinTableLook look_;
  Queue queue_{*this};
  int appliedScale_ = 0;
  ButtonBar* bar_ = nullptr;
  GameView* view_ = nullptr;
};

}  // namespace solvenna
