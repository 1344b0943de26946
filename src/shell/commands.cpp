// Names and keys of the window commands.
#include "shell/commands.h"

namespace solvenna {

// Maps a command id to the fixed English name shown for it; CommandToolTip starts from that name
// and adds the keys from kCommandKeys. An id without a case gives an empty string, which
// ButtonBar::event takes as no tooltip to show.
QString CommandName(int command) {
  switch (command) {
    case cmd::kMenuButton:
      return QStringLiteral("Menu");
    case cmd::kDeal:
      return QStringLiteral("Deal");
    case cmd::kRestart:
      return QStringLiteral("Restart game");
    case cmd::kSelectPatience:
      return QStringLiteral("Select Patience");
    case cmd::kSelectGame:
      return QStringLiteral("Select game");
    case cmd::kOptions:
      return QStringLiteral("Options");
    case cmd::kUndo:
      return QStringLiteral("Undo");
    case cmd::kRedo:
      return QStringLiteral("Redo");
    case cmd::kHint:
      return QStringLiteral("Hint");
    case cmd::kRulesOfThisGame:
      return QStringLiteral("Rules of this game");
    case cmd::kToggleFullScreenCommand:
      return QStringLiteral("Togle full screen");
    case cmd::kExit:
      return QStringLiteral("Exit");
    case cmd::kCustomize:
      return QStringLiteral("Customize");
    case cmd::kStatistics:
      return QStringLiteral("Statistics");
    case cmd::kRules:
      return QStringLiteral("Solitaire Rules");
    case cmd::kAbout:
      return QStringLiteral("About");
    case cmd::kCloseMenu:
      return QStringLiteral("Close menu");
    default:
      return {};
  }
}

// A command listed in kCommandKeys needs a case in CommandName too, or its tip would be a bare
// bracketed key instead of empty.
QString CommandToolTip(int command) {
  QString tip = CommandName(command);
  for (const CommandKey& key : kCommandKeys) {
    // The loop goes on after a match: kRedo has two entries, so its tip gets both in table order,
    // "Redo (Ctrl+Shift+Z) (Ctrl+Y)" where the platform spells keys that way.
    if (key.command == command) {
      tip += QStringLiteral(" (%1)").arg(QKeySequence(key.keys).toString(QKeySequence::NativeText));
    }
  }
  return tip;
}

}  // namespace solvenna
