// Runs a dialog model through the Qt renderer and lets a test or tool act while it is open.
#pragma once

#include "framework/dialog.h"
#include "shell/dialog_renderer.h"

#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace solvenna::testing {

// Run's result when the player left the dialog open; the helper closed it.
constexpr int kLeftOpen = -100;

// The widget of control `id` in `dialog`, null when there is none (or it is not a W).
template <typename W = QWidget>
W* ControlOf(const QDialog& dialog, int id) {
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    const QVariant tag = widget->property("controlId");
    if (tag.isValid() && tag.toInt() == id) return qobject_cast<W*>(widget);
  }
  return nullptr;
}

// Shows `model` over `window` and calls `play` once the dialog is on the screen. Whatever `play`
// leaves open is closed with kLeftOpen, so a faulty run cannot hang.
inline int RunAndPlay(QtDialogRunner& runner, QWidget& window, DialogModel& model,
                      const std::function<void(QDialog&)>& play) {
  QTimer shown;  // dies with this call when the model ends the dialog before it is shown
  shown.setSingleShot(true);
  QObject::connect(&shown, &QTimer::timeout, [&window, &play] {
    auto* dialog = window.findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) return;
    play(*dialog);
    if (dialog->isVisible()) dialog->done(kLeftOpen);
  });
  shown.start(0);
  return runner.Run(model);
}

// Arms `play` for the next dialog that opens over `window` (a dialog the code under test runs
// itself); whatever `play` leaves open is closed with kLeftOpen. Keep the timer until then.
inline std::unique_ptr<QTimer> PlayNextDialog(QWidget& window, std::function<void(QDialog&)> play) {
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, [&window, play = std::move(play)] {
    auto* dialog = window.findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) return;
    play(*dialog);
    if (dialog->isVisible()) dialog->done(kLeftOpen);
  });
  timer->start(0);
  return timer;
}

}  // namespace solvenna::testing
