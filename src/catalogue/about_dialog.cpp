// The About dialog.
#include "catalogue/about_dialog.h"

namespace solvenna {

const DialogTemplate& AboutDialog::Template() const {
  // Built on the first call and shared by every AboutDialog, so the returned reference outlives
  // the dialog object.
  static const DialogTemplate kTemplate{
      kResourceId,
      kTitle,
      {
          {ControlClass::kIcon, aboutid::kIcon, "", 60, 20, 40, 30},
          {ControlClass::kLabel, aboutid::kVersion, kVersionText, 10, 58, 140, 12,
           ctlstyle::kCentred},
          {ControlClass::kButton, dlgid::kOk, "Ok", 55, 80, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void ShowAboutDialog(DialogRunner& runner) {
  // The model lives on the stack and is gone once Run has returned.
  AboutDialog model;
  runner.Run(model);
}

}  // namespace solvenna
