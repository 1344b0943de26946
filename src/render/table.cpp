// Table background, text colour, end-of-game display, popup menu and confirmation box.
#include "render/table.h"

#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/card_images.h"
#include "render/picture_scale.h"
#include "render/skin.h"

#include <algorithm>
#include <array>

namespace solvenna {

namespace {

// Below the animation the caption follows after this gap, in plain pixels at every display
// scale; the game chooses where on the table the pair goes.
constexpr int kCaptionGap = 3;

// Paints what surrounds the game on the table, and loads and stores the player's display choices
// in the registry. SkinTableLook builds the background on the first paint, and again after a size
// change or a discard, and hands menu and confirmation input to PopupMenu and ConfirmBox. Those
// two act on nothing themselves: they post messages to the view, the closing one first. Their
// SetUp scales the sizes by the shared displayScale and must run before layout, drawing or hit
// tests. The entries below fix the menu's order on screen, while each names the picture row it is
// cut from.
struct PopupEntry {
  int command;
  int pictureRow;
};

// Screen order. Redo takes the picture's spare row 3 and Hint the row 8 added after the others,
// both last before closing, so the other items keep their places. A picture without row 8 (a
// skin drawn for the eight rows) shows no Hint item.
constexpr std::array kPopupEntries = {
    PopupEntry{cmd::kSelectPatience, 0}, PopupEntry{cmd::kCustomize, 1},
    PopupEntry{cmd::kOptions, 2},        PopupEntry{cmd::kStatistics, 4},
    PopupEntry{cmd::kRules, 5},          PopupEntry{cmd::kAbout, 6},
    PopupEntry{cmd::kRedo, 3},           PopupEntry{cmd::kHint, 8},
    PopupEntry{cmd::kCloseMenu, 7},
};

constexpr int kMenuClose = 2;  // msg::kPopupState: hide

Rect Scaled(const Rect& r, int scale) {
  return Rect{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// The drawn size of a picture's cell; a missing picture takes no room.
Size CellSize(const GridSprite& sprite) {
  if (!sprite.HasPicture()) return {};
  return {sprite.frameWidth > 0 ? sprite.frameWidth : sprite.Picture().Width(),
          sprite.frameHeight > 0 ? sprite.frameHeight : sprite.Picture().Height()};
}

}  // namespace

// --- Text colour -----------------------------------------------------------------------------

Colour tableTextColour = kDefaultTextColour;

void LoadTextColour(const Registry* registry) {
  if (registry == nullptr) return;
  if (const auto stored = registry->GetDword(SettingsKeyPath(""), skin::kTextColour)) {
    tableTextColour = ColourFromStored(*stored);
  }
}

// Only the registry is written; tableTextColour keeps its value, so the caller sets it for the new
// colour to show.
bool SaveTextColour(Registry* registry, Colour colour) {
  const std::string root = SettingsKeyPath("");
  if (registry == nullptr || !registry->KeyExists(root)) return false;
  return registry->SetDword(root, skin::kTextColour, StoredFromColour(colour));
}

// --- PopupMenu -------------------------------------------------------------------------------

void LoadAnimation(const Registry* registry) {
  if (registry == nullptr) return;
  const auto stored = registry->GetDword(SettingsKeyPath(""), skin::kAnimation);
  // The range is checked before the cast, so a stored number without a matching mode never reaches
  // `animation`. The value is unsigned, so one upper bound is enough.
  if (stored && *stored <= static_cast<std::uint32_t>(Animation::kOff)) {
    animation = static_cast<Animation>(*stored);
  }
}

bool SaveAnimation(Registry* registry, Animation mode) {
  const std::string root = SettingsKeyPath("");
  if (registry == nullptr || !registry->KeyExists(root)) return false;
  return registry->SetDword(root, skin::kAnimation, static_cast<std::uint32_t>(mode));
}

SolverChoices solverChoices;

void LoadSolverChoices(const Registry* registry) {
  if (registry == nullptr) return;
  const std::string root = SettingsKeyPath("");
  auto load = [&](std::string_view name, bool& choice) {
    const auto stored = registry->GetDword(root, name);
    if (stored && *stored <= 1) choice = *stored == 1;
  };
  load(skin::kShowWinnability, solverChoices.showWinnability);
  load(skin::kWinnableDealsOnly, solverChoices.winnableDealsOnly);
}

bool SaveSolverChoices(Registry* registry, const SolverChoices& choices) {
  const std::string root = SettingsKeyPath("");
  if (registry == nullptr || !registry->KeyExists(root)) return false;
  // The second value is written only if the first write succeeded, so false can also mean that
  // just the first was stored.
  return registry->SetDword(root, skin::kShowWinnability, choices.showWinnability ? 1 : 0) &&
         registry->SetDword(root, skin::kWinnableDealsOnly, choices.winnableDealsOnly ? 1 : 0);
}

void PopupMenu::SetUp(const Registry* registry) {
  topPartHeight_ = kTopPartHeight * displayScale;
  itemHeight_ = kItemHeight * displayScale;
  bottomPartHeight_ = kBottomPartHeight * displayScale;
  // Cleared first, so that a failed load leaves no menu instead of the previous skin's. The items
  // still describe the old picture until Layout runs.
  picture_.Clear();
  PictureShape shape;
  shape.keyFromCorner = true;
  if (LoadScaledPicture(picture_, PictureSources(registry, skin::kPopupMenuItems), shape)) {
    picture_.transparent = true;
  }
}

void PopupMenu::Layout(int clientWidth) {
  // An empty list is how the other methods recognise a missing menu, so it is emptied even when
  // there is no picture to lay out.
  items_.clear();
  if (!picture_.HasPicture()) return;
  x_ = (clientWidth - picture_.Picture().Width()) / 2;
  // A picture wider than the view starts left of it; DrawAt reads a negative x as the sprite's
  // own left, so that is where the sprite is put.
  picture_.SetPosition(x_, kTop);
  int y = kTop + topPartHeight_;
  // At scale 1 a picture 297 high has 297 - 37 - 17 = 243 pixels of rows, so 9 rows and a Hint
  // item; one 270 high has 8 and no Hint. The max keeps a picture shorter than its two end parts
  // at 0 rows.
  const int rows =
      std::max(0, picture_.Picture().Height() - topPartHeight_ - bottomPartHeight_) / itemHeight_;
  for (const PopupEntry& entry : kPopupEntries) {
    // Skipping leaves y alone, so a missing row makes no gap on screen.
    if (entry.pictureRow >= rows) continue;
    // Screen place and picture row are independent: at scale 1 Redo, the seventh item, sits at 2 +
    // 37 + 6 * 27 = 201 but is cut from 3 * 27 + 37 = 118.
    items_.push_back(
        Item{y, y + itemHeight_, entry.command, entry.pictureRow * itemHeight_ + topPartHeight_});
    y += itemHeight_;
  }
}

void PopupMenu::Draw(Bitmap& target) const {
  if (!picture_.HasPicture() || items_.empty()) return;
  const int width = picture_.Picture().Width();
  picture_.DrawAt(target, x_, kTop, width, topPartHeight_, 0, 0);
  for (const Item& item : items_) {
    picture_.DrawAt(target, x_, item.top, width, itemHeight_, 0, item.sourceY);
  }
  // The bottom part is measured from the picture's lower edge but drawn right under the last item,
  // so it closes the menu even when rows were left out.
  picture_.DrawAt(target, x_, items_.back().bottom, width, bottomPartHeight_, 0,
                  picture_.Picture().Height() - bottomPartHeight_);
  if (highlight_ >= 0) {
    // A frame in the table's text colour, inside the item, so any skin shows it.
    const Item& item = items_[static_cast<std::size_t>(highlight_)];
    // One outline per scale step gives a line that thickens with the display. At scale 2 and width
    // 200 the rings start 4 and 5 pixels in and are 192 and 190 wide.
    const int inset = 2 * displayScale;
    for (int ring = 0; ring < displayScale; ++ring) {
      DrawRectOutline(target, x_ + inset + ring, item.top + ring, width - 2 * (inset + ring),
                      itemHeight_ - 2 * ring, tableTextColour);
    }
  }
}

bool PopupMenu::Key(OverlayKey key, MessageSink& view) {
  if (items_.empty()) return false;
  const int count = static_cast<int>(items_.size());
  switch (key) {
    case OverlayKey::kEscape:
      // Closing is only posted; the result is false because it reports a moved highlight, not a
      // handled key.
      view.Post(Message{msg::kPopupState, kMenuClose, 0, {}});
      return false;
    case OverlayKey::kEnter:
      if (highlight_ < 0) return false;
      view.Post(Message{msg::kPopupState, kMenuClose, 0, {}});
      view.Post(
          Message{msg::kCommand, items_[static_cast<std::size_t>(highlight_)].command, 0, {}});
      // Reset only after the command was read through it, so a further Enter does not post the
      // same command again.
      highlight_ = -1;
      return false;
    case OverlayKey::kDown:
      // Down from no highlight takes the first item, and with 9 items index 8 wraps to 0.
      highlight_ = highlight_ < 0 ? 0 : (highlight_ + 1) % count;
      return true;
    case OverlayKey::kUp:
      // Both no highlight and the first item lead to the last one.
      highlight_ = highlight_ <= 0 ? count - 1 : highlight_ - 1;
      return true;
  }
  return false;
}

bool PopupMenu::Contains(int px, int py) const {
  if (items_.empty()) return false;
  // Taken from the last item, not from the picture's height, because dropped rows make the drawn
  // menu shorter than its picture.
  const int bottom = items_.back().bottom + bottomPartHeight_;
  return px >= x_ && px < x_ + picture_.Picture().Width() && py >= kTop && py < bottom;
}

bool PopupMenu::Press(int px, int py, MessageSink& view) const {
  const int width = picture_.Picture().Width();
  for (const Item& item : items_) {
    if (px >= x_ && px <= x_ + width && py >= item.top && py < item.bottom) {
      view.Post(Message{msg::kPopupState, kMenuClose, 0, {}});
      view.Post(Message{msg::kCommand, item.command, 0, {}});
      return true;
    }
  }
  return false;
}

// --- ConfirmBox ------------------------------------------------------------------------------

void ConfirmBox::SetUp(const Registry* registry) {
  // Scaled from the constants each time, so a second SetUp does not multiply the scale. At scale 2
  // the confirm area becomes 34, 104, 148, 176.
  confirmArea_ = Scaled(kConfirmArea, displayScale);
  cancelArea_ = Scaled(kCancelArea, displayScale);
  picture_.Clear();
  LoadScaledPicture(picture_, PictureSources(registry, skin::kMsgBox), PictureShape{});
}

Point ConfirmBox::Origin(const Size& client) const {
  if (!picture_.HasPicture()) return {};
  // Draw and Press both start from this point, so Press must be given the size of the view the box
  // was drawn on. A 156 by 120 box on an 800 by 600 view sits at (322, 240).
  return {(client.width - picture_.Picture().Width()) / 2,
          (client.height - picture_.Picture().Height()) / 2};
}

void ConfirmBox::Draw(Bitmap& target) const {
  const Point at = Origin(target.GetSize());
  // BlitOpaque takes the position as it is. A box larger than the view has a negative origin,
  // which DrawAt would replace by the sprite's own position.
  picture_.BlitOpaque(target, at.x, at.y, -1, -1, 0, 0);
}

bool ConfirmBox::Press(int px, int py, const Size& client, int gameId, int number,
                       MessageSink& view) const {
  const Point at = Origin(client);
  const int x = px - at.x;
  const int y = py - at.y;
  const bool confirm = confirmArea_.Contains(x, y);
  // A press outside both answers posts nothing, so the box stays. With the box at (322, 240) and
  // scale 1, a press at (350, 300) becomes (28, 60) and confirms.
  if (!confirm && !cancelArea_.Contains(x, y)) return false;
  view.Post(Message{msg::kRemoveConfirmation, 0, 0, {}});
  if (confirm) view.Post(Message{msg::kStartDeal, gameId, number, {}});
  return true;
}

// --- SkinTableLook ---------------------------------------------------------------------------

void ConfirmBox::Key(OverlayKey key, int gameId, int number, MessageSink& view) const {
  if (key != OverlayKey::kEnter && key != OverlayKey::kEscape) return;
  view.Post(Message{msg::kRemoveConfirmation, 0, 0, {}});
  if (key == OverlayKey::kEnter) view.Post(Message{msg::kStartDeal, gameId, number, {}});
}

void SkinTableLook::LoadOverlays(int clientWidth) {
  menu_.SetUp(registry_);
  // Layout needs the picture and the scaled heights that SetUp has just prepared.
  menu_.Layout(clientWidth);
  confirm_.SetUp(registry_);
}

void SkinTableLook::PaintBackground(Bitmap& target) {
  if (!backgroundBuilt_ || backgroundSize_ != target.GetSize()) {
    BuildBackground(target.Width(), target.Height());
  }
  if (background_.HasPicture()) {
    // The decoration is already part of this picture, so it is not drawn again.
    background_.BlitOpaque(target, 0, 0, -1, -1, 0, 0);
    return;
  }
  // The plain table is filled in place: a picture of it would hold the table's size in memory
  // for one colour.
  FillRect(target, 0, 0, target.Width(), target.Height(), kDefaultTableColour);
  if (decoration_.HasPicture()) {
    decoration_.BlitTransparent(target, 0, target.Height() - decoration_.Picture().Height(), -1, -1,
                                0, 0);
  }
}

void SkinTableLook::DiscardBackground() {
  background_.Clear();
  // This flag alone forces the rebuild, even when the next target has the same size.
  backgroundBuilt_ = false;
}

void SkinTableLook::BuildBackground(int width, int height) {
  // Set before anything can fail, so a missing picture is not searched for again on every paint.
  backgroundBuilt_ = true;
  backgroundSize_ = {width, height};
  background_.Clear();
  PictureShape keyed;
  keyed.key = kDecorationKeyColour;
  {
    if (LoadScaledPicture(decoration_, PictureSources(registry_, skin::kTable), keyed)) {
      decoration_.transparent = true;
      // Needed because BlitTransparent would otherwise take the corner pixel as the key and ignore
      // keyColour.
      decoration_.keyFromCorner = false;
      decoration_.keyColour = kDecorationKeyColour;
    }
  }
  Sprite tile;
  const auto tilePath = ChosenPicturePath(registry_, skin::kBackground);
  // Returning here leaves background_ empty, which makes PaintBackground fill the plain colour and
  // draw the decoration itself.
  if (!tilePath || !tile.LoadFile(*tilePath)) return;
  Bitmap table(width, height);
  FillPattern(table, 0, 0, width, height, tile.Picture());
  if (decoration_.HasPicture()) {
    decoration_.BlitTransparent(table, 0, height - decoration_.Picture().Height(), -1, -1, 0, 0);
  }
  background_.SetPicture(std::move(table));
}

void SkinTableLook::MenuPressed(int x, int y, const Size&, MessageSink& view) {
  // A press beside the menu closes it; one on its frame does nothing.
  if (!menu_.HasItems() || menu_.Press(x, y, view)) return;
  if (!menu_.Contains(x, y)) view.Post(Message{msg::kPopupState, kMenuClose, 0, {}});
}

void SkinTableLook::ConfirmPressed(int x, int y, const Size& client, int gameId, int number,
                                   MessageSink& view) {
  confirm_.Press(x, y, client, gameId, number, view);
}

void SkinTableLook::LoadPendingEndGamePictures() {
  if (!endPicturesPending_) return;
  // Cleared before loading, so the pictures are tried once per request even if some are missing.
  endPicturesPending_ = false;
  LoadEndGamePictures(registry_);
}

Size SkinTableLook::EndGameSize(bool won) {
  // The sizes below come from these pictures, so they must be loaded first.
  LoadPendingEndGamePictures();
  const GridSprite& animation = won ? winAnimation : loseAnimation;
  const GridSprite& caption = won ? winText : loseText;
  // A picture narrower than one frame counts 0 frames and takes no room, matching DrawEndGame,
  // which then skips it.
  const Size a = animation.FrameCount() > 0 ? CellSize(animation) : Size{};
  const Size t = caption.HasPicture() ? CellSize(caption) : Size{};
  // The gap counts only between two parts: a 200 by 100 animation over a 120 by 20 caption gives
  // 200 by 123, the caption alone 120 by 20.
  const int gap = a.height > 0 && t.height > 0 ? kCaptionGap : 0;
  return {std::max(a.width, t.width), a.height + gap + t.height};
}

void SkinTableLook::DrawEndGame(Bitmap& screen, bool won, int frame, Point at) {
  // This call also loads pending pictures, so it must stay ahead of the drawing.
  const Size box = EndGameSize(won);
  const GridSprite& animation = won ? winAnimation : loseAnimation;
  const GridSprite& caption = won ? winText : loseText;
  // The table under the box is a fresh copy on every paint, so the parts are drawn straight
  // over it instead of into a saved box.
  int y = at.y;
  const int frames = animation.FrameCount();
  if (frames > 0) {
    const Size a = CellSize(animation);
    // The frame wraps, so a running counter can be passed: 7 of 5 frames shows frame 2. Negative
    // values become 0 first, since % would keep their sign and give a negative column.
    animation.DrawCell(screen, std::max(frame, 0) % frames, 0, at.x + (box.width - a.width) / 2, y);
    y += a.height + kCaptionGap;
  }
  if (caption.HasPicture()) {
    caption.DrawCell(screen, 0, 0, at.x + (box.width - CellSize(caption).width) / 2, y);
  }
}

}  // namespace solvenna
