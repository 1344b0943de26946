// The skinned table look: background, text colour, end display, popup menu, confirmation box.
#pragma once

#include "framework/game.h"
#include "framework/table_look.h"
#include "platform/bitmap.h"
#include "platform/messages.h"
#include "render/sprite.h"

#include <vector>

namespace solvenna {

class Registry;

// The key colour of the skin's "Table" decoration.
constexpr Colour kDecorationKeyColour = Rgb(0x19, 0x7D, 0x20);

// The colour of every text on the table (and of the Customize preview).
extern Colour tableTextColour;
// Replaces tableTextColour by the stored "TextColor" when there is one.
void LoadTextColour(const Registry* registry);
// Stores "TextColor" into the settings root only when the root already exists; false when nothing
// was written.
bool SaveTextColour(Registry* registry, Colour colour);
// The stored "Animation" (0 normal, 1 fast, 2 off) into `animation`; other values leave it.
void LoadAnimation(const Registry* registry);
// Stores the choice into the settings root only when the root already exists.
bool SaveAnimation(Registry* registry, Animation mode);

// The player's choices of what the solver does on the table (Customize), both off at first.
struct SolverChoices {
  bool showWinnability = false;    // a line saying whether the position can still be won
  bool winnableDealsOnly = false;  // random deals are ones the solver proved won
  bool operator==(const SolverChoices&) const = default;
};
extern SolverChoices solverChoices;
// The stored "ShowWinnability" and "WinnableDealsOnly" (0 or 1) into `solverChoices`; a missing
// or other value leaves its choice.
void LoadSolverChoices(const Registry* registry);
// Stores the choices into the settings root only when the root already exists.
bool SaveSolverChoices(Registry* registry, const SolverChoices& choices);

// The skin's "PopupMenuItems" picture: a top part, one row per item, a bottom part. It is laid
// out once, when the view is created, centred on the view's width.
class PopupMenu {
 public:
  static constexpr int kTop = 2;
  // Heights at display scale 1.
  static constexpr int kTopPartHeight = 37;
  static constexpr int kItemHeight = 27;
  static constexpr int kBottomPartHeight = 17;

  struct Item {
    int top = 0;
    int bottom = 0;  // exclusive
    int command = 0;
    int sourceY = 0;  // the item's row in the picture
  };

  // Scales the heights by displayScale and loads the picture (drawn keyed by its corner pixel).
  void SetUp(const Registry* registry);
  // Places the items; without a picture there are none.
  void Layout(int clientWidth);

  bool HasItems() const { return !items_.empty(); }
  void Draw(Bitmap& target) const;
  // A press on an item posts msg::kPopupState (2, close) and then msg::kCommand with the item's
  // command id in wParam, the way the bar's buttons reach the view; true when one was hit.
  bool Press(int px, int py, MessageSink& view) const;
  // Arrows move the highlight (wrapping), Enter takes the highlighted item, Escape closes the
  // menu; true when the highlight moved.
  bool Key(OverlayKey key, MessageSink& view);
  void ClearHighlight() { highlight_ = -1; }
  // Is the point on the menu's picture (its items or its frame)?
  bool Contains(int px, int py) const;
  int Highlight() const { return highlight_; }

  int X() const { return x_; }
  const std::vector<Item>& Items() const { return items_; }

 private:
  Sprite picture_;
  int x_ = 0;
  int topPartHeight_ = kTopPartHeight;
  int itemHeight_ = kItemHeight;
  int bottomPartHeight_ = kBottomPartHeight;
  std::vector<Item> items_;
  int highlight_ = -1;  // the item Enter takes; -1: none yet
};

// The skin's "MsgBox" picture, centred on the view, with its confirm and cancel areas.
class ConfirmBox {
 public:
  // Answer areas relative to the box at display scale 1.
  static constexpr Rect kConfirmArea{17, 52, 74, 88};
  static constexpr Rect kCancelArea{80, 52, 138, 88};

  // Scales the answer areas by displayScale and loads the picture.
  void SetUp(const Registry* registry);

  bool HasPicture() const { return picture_.HasPicture(); }
  // The box's top-left on a view of `client` size (the view's corner without a picture).
  Point Origin(const Size& client) const;
  void Draw(Bitmap& target) const;
  // Confirm posts the box's removal and then the deal of (gameId, number); cancel posts only the
  // removal. True when either answer was hit.
  bool Press(int px, int py, const Size& client, int gameId, int number, MessageSink& view) const;
  // Enter confirms, Escape cancels, as a press on the answer would.
  void Key(OverlayKey key, int gameId, int number, MessageSink& view) const;

 private:
  Sprite picture_;
  Rect confirmArea_ = kConfirmArea;
  Rect cancelArea_ = kCancelArea;
};

class SkinTableLook : public TableLook {
 public:
  explicit SkinTableLook(const Registry* registry) : registry_(registry) {}

  // Loads the popup menu and the confirmation box and lays the menu out (view creation).
  void LoadOverlays(int clientWidth);

  // Built once per size from the chosen "Background" tiled from the corner (plain green without
  // one) and the "Table" decoration in the bottom-left corner.
  void PaintBackground(Bitmap& target) override;
  // The next paint reloads the pictures and rebuilds the background.
  void DiscardBackground() override;

  bool HasMenu() const override { return menu_.HasItems(); }
  void DrawMenu(Bitmap& target) override { menu_.Draw(target); }
  void MenuPressed(int x, int y, const Size& client, MessageSink& view) override;
  bool MenuKey(OverlayKey key, MessageSink& view) override { return menu_.Key(key, view); }
  void MenuOpened() override { menu_.ClearHighlight(); }

  bool HasConfirmBox() const override { return confirm_.HasPicture(); }
  void DrawConfirmBox(Bitmap& target) override { confirm_.Draw(target); }
  void ConfirmPressed(int x, int y, const Size& client, int gameId, int number,
                      MessageSink& view) override;
  void ConfirmKey(OverlayKey key, int gameId, int number, MessageSink& view) override {
    confirm_.Key(key, gameId, number, view);
  }

  Colour TextColour() const override { return tableTextColour; }

  // The animation frame over the caption, both centred on the wider of the two; a missing
  // picture leaves its part out.
  Size EndGameSize(bool won) override;
  void DrawEndGame(Bitmap& screen, bool won, int frame, Point at) override;
  // The win and lose pictures are the largest of the skin and most sessions never show them:
  // read them when the first end-of-game display is drawn instead of at start-up.
  void LoadEndGamePicturesOnFirstUse() { endPicturesPending_ = true; }

  const PopupMenu& Menu() const { return menu_; }

 private:
  void BuildBackground(int width, int height);
  void LoadPendingEndGamePictures();

  const Registry* registry_;
  bool endPicturesPending_ = false;
  Sprite background_;  // the tiled picture with the decoration; none on a plain table
  bool backgroundBuilt_ = false;
  Size backgroundSize_;
  Sprite decoration_;
  PopupMenu menu_;
  ConfirmBox confirm_;
};

}  // namespace solvenna
