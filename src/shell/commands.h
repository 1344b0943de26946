// The window commands a player reaches from the keyboard and the bar: their keys and the names
// their tooltips give, said once for the shortcuts, the tooltips and the tests.
#pragma once

#include <QKeySequence>
#include <QString>

#include "platform/messages.h"

namespace solvenna {

struct CommandKey {
  int command;
  QKeyCombination keys;
};

// The keyboard shortcuts of the main window.
inline constexpr CommandKey kCommandKeys[] = {
    {cmd::kUndo, Qt::CTRL | Qt::Key_Z},
    {cmd::kRedo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {cmd::kRedo, Qt::CTRL | Qt::Key_Y},
    {cmd::kHint, QKeyCombination(Qt::Key_H)},
    {cmd::kDeal, QKeyCombination(Qt::Key_F2)},
    {cmd::kRestart, Qt::CTRL | Qt::Key_R},
    {cmd::kSelectPatience, Qt::CTRL | Qt::Key_O},
    {cmd::kRulesOfThisGame, QKeyCombination(Qt::Key_F1)},
    {cmd::kToggleFullScreenCommand, QKeyCombination(Qt::Key_F11)},
    {cmd::kExit, Qt::CTRL | Qt::Key_Q},
};

// The name of a bar button's or popup item's command ("Deal"), empty for an unknown one.
QString CommandName(int command);
// The tooltip of a bar button: its name, and its key in brackets when it has one ("Deal (F2)").
QString CommandToolTip(int command);

}  // namespace solvenna
