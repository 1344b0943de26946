// Dialog templates and the default command handling of a model.
#include "framework/dialog.h"

namespace solvenna {

const ControlTemplate* DialogTemplate::Find(int id) const {
  for (const ControlTemplate& c : controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

void DialogModel::OnCommand(Dialog& dialog, int id) {
  if (id == dlgid::kOk || id == dlgid::kCancel) dialog.End(id);
}

}  // namespace solvenna
