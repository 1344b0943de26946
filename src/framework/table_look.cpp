// The built-in table look: plain green, no overlays.
#include "framework/table_look.h"

namespace solvenna {

void TableLook::PaintBackground(Bitmap& target) {
  FillRect(target, 0, 0, target.Width(), target.Height(), kDefaultTableColour);
}

namespace {
TableLook builtInLook;
TableLook* currentLook = &builtInLook;
}  // namespace

TableLook& CurrentTableLook() { return *currentLook; }

void InstallTableLook(TableLook* look) { currentLook = look != nullptr ? look : &builtInLook; }

}  // namespace solvenna
