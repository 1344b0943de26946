// What the table looks like beyond its piles: background, the skinned popup menu and
// confirmation box, and the end-of-game display. The skin layer installs the real one; the
// built-in look is a plain green table without overlays.
#pragma once

#include "platform/bitmap.h"

namespace solvenna {

class MessageSink;

// The keys the popup menu and the confirmation box answer.
enum class OverlayKey { kEscape, kEnter, kUp, kDown };

constexpr Colour kDefaultTableColour = Rgb(0, 128, 0);
constexpr Colour kDefaultTextColour = Rgb(255, 255, 0);

class TableLook {
 public:
  virtual ~TableLook() = default;

  // Paints the table background over the whole target (built once per size by the skin layer).
  virtual void PaintBackground(Bitmap& target);
  // The background must be rebuilt (the size or the chosen picture changed).
  virtual void DiscardBackground() {}

  // The popup menu: false when the skin has no picture for it, so it can never be opened.
  virtual bool HasMenu() const { return false; }
  virtual void DrawMenu(Bitmap&) {}
  // A press while the menu is open: posts the chosen command to `view` (or nothing).
  virtual void MenuPressed(int, int, const Size&, MessageSink&) {}
  // A key while the menu is open: arrows move the highlight, Enter takes the highlighted item,
  // Escape closes the menu. True when the menu must be drawn again.
  virtual bool MenuKey(OverlayKey, MessageSink&) { return false; }
  // The menu was opened: nothing is highlighted yet.
  virtual void MenuOpened() {}

  // The confirmation box for abandoning a game; false when the skin has no picture for it.
  virtual bool HasConfirmBox() const { return false; }
  virtual void DrawConfirmBox(Bitmap&) {}
  // A press while the box is open: posts the answer for (gameId, number) to `view`.
  virtual void ConfirmPressed(int, int, const Size&, int, int, MessageSink&) {}
  // A key while the box is open: Enter answers Yes, Escape No; arrows do nothing.
  virtual void ConfirmKey(OverlayKey, int, int, MessageSink&) {}

  // The colour of every text drawn on the table.
  virtual Colour TextColour() const { return kDefaultTextColour; }

  // The win or lose display's pictures, the animation over its caption: their size (empty when
  // the skin has neither), and frame `frame` of them composed over `screen` (a copy of the
  // table) with their top-left corner at `at`.
  virtual Size EndGameSize(bool) { return {}; }
  virtual void DrawEndGame(Bitmap&, bool, int, Point) {}
};

// The look in use; never null (the built-in one unless another was installed; not owned).
TableLook& CurrentTableLook();
void InstallTableLook(TableLook* look);

}  // namespace solvenna
