// The skinned button bar across the top of the window: the model's picture, and a press on a
// button posted to the view as its command.
#pragma once

#include <QWidget>

#include "platform/messages.h"
#include "render/button_bar.h"

namespace solvenna {

class Registry;

class ButtonBar final : public QWidget {
 public:
  explicit ButtonBar(QWidget* parent = nullptr);

  // Reads the pictures (again at each display scale) and lays the buttons out for a bar
  // `clientWidth` device pixels wide.
  void Load(const Registry* registry, int clientWidth);
  // A new width in device pixels: the buttons are laid out again from the right end.
  void SetWidth(int clientWidth);
  // Where presses go (the view's message queue); null drops them.
  void SetCommandTarget(MessageSink* target) { target_ = target; }
  // msg::kButtonState: the look of one button; only its square is repainted.
  void SetState(int command, bool on);
  const ButtonBarModel& Model() const { return model_; }
  // Posts a button's command as a press on it would (its accessible press action).
  void PressButton(int command);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Tooltips: the button's name and key.
  bool event(QEvent* event) override;

 private:
  void Press(QMouseEvent* event);
  // A point of the widget in the model's device pixels.
  QPoint DevicePoint(QPointF logical) const;

  ButtonBarModel model_;
  MessageSink* target_ = nullptr;
};

}  // namespace solvenna
