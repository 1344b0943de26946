// Shows the platform-free dialog models as modal Qt dialogs covering the main window.
#pragma once

#include "framework/dialog.h"

#include <QPointer>
#include <QWidget>

namespace solvenna {

// Every control of the template becomes one widget named "ctl<id>" with the property "controlId",
// so tests and tools can find it. Escape and the window's close button reach the model as a
// dlgid::kCancel command; the dialog closes with kCancel when the model leaves it open.
class QtDialogRunner final : public DialogRunner {
 public:
  // The dialogs take the size and place of `parent` (a 480 x 640 page when it is null).
  explicit QtDialogRunner(QWidget* parent);

  int Run(DialogModel& model) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace solvenna
