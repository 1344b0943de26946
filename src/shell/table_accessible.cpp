// Accessible interfaces of the table (piles, cards, the open popup menu) and of the bar.
#include "shell/table_accessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>
#include <map>

#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "model/pile.h"
#include "platform/messages.h"
#include "render/table.h"
#include "shell/button_bar.h"
#include "shell/commands.h"
#include "shell/game_view.h"
#include "shell/table_keys.h"

namespace solvenna {

namespace {

// The word a pile is announced by: what the pile is for in its game.
const char* RoleWord(const Pile& pile) {
  switch (pile.role) {
    case PileRole::kStock:
      return "Stock";
    case PileRole::kWaste:
      return "Waste";
    case PileRole::kFoundation:
      return "Foundation";
    case PileRole::kColumn:
      return "Column";
    case PileRole::kReserve:
      return "Reserve";
    case PileRole::kCell:
      return "Free cell";
    case PileRole::kOther:
      break;
  }
  // kOther, and a role with no case above, is announced by this plain word, so such piles read
  // "Pile 1", "Pile 2".
  return "Pile";
}

// Names start with a capital; in the middle of a sentence they need a small letter, so "Seven of
// hearts" becomes "seven of hearts". It shifts one ASCII letter ('A' is 65, 'a' is 97) and leaves
// empty text and other first characters alone.
std::string LowerFirst(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

// Assistive technologies expect screen coordinates, while the table works in the widget's own. The
// corner is mapped and the size carried over unchanged.
QRect ToScreen(const QWidget* widget, const Rect& r) {
  return QRect(widget->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
}

class TableAccessible;

// One card of a pile: its name when face up, "face-down card" otherwise.
class CardAccessible final : public QAccessibleInterface {
 public:
  // Holds places, not pointers to the pile or card: the lookup runs afresh on every query, so an
  // interface that outlives a move fails isValid() instead of reaching a card that has gone.
  CardAccessible(TableAccessible* table, int pile, int card)
      : table_(table), pile_(pile), card_(card) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

 private:
  // Not owned. The table's cache holds this object's id, and Forget(), which the table's
  // destructor also runs, deletes it before the table goes.
  TableAccessible* table_;
  // Index into TableAccessible::Piles(), which is filtered and sorted, so it is not an index into
  // the game's own pile list.
  int pile_;
  int card_;
};

// One pile: a list named by its role and place.
class PileAccessible final : public QAccessibleInterface {
 public:
  PileAccessible(TableAccessible* table, int pile) : table_(table), pile_(pile) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::List; }
  QAccessible::State state() const override;

 private:
  TableAccessible* table_;
  int pile_;
};

// An item of the open popup menu.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(TableAccessible* table, int item) : table_(table), item_(item) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override { return {}; }
  // The cast matters: with two base classes the action interface sits at another address than the
  // object's start, and a void pointer to the wrong one would be used as if it were right.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TableAccessible* table_;
  int item_;
};

// The table: its piles in reading order, then the popup menu's items while it is open.
class TableAccessible final : public QAccessibleWidget {
 public:
  explicit TableAccessible(GameView* view)
      : QAccessibleWidget(view, QAccessible::Client, QStringLiteral("Table")), view_(view) {}
  // The children keep a raw pointer to this table, so they have to be deleted with it.
  ~TableAccessible() override { Forget(); }

  GameView* View() const { return view_; }
  Game* CurrentGame() const { return view_->CurrentGame(); }
  // Worked out on every call, in the same order that TableKeys walks. That shared order is what
  // lets a pile's child index stand for its place in the keyboard focus. Without a game the list
  // is empty.
  std::vector<Pile*> Piles() const {
    const Game* game = CurrentGame();
    return game != nullptr ? TableKeys::FocusOrder(*game) : std::vector<Pile*>{};
  }
  // Empty unless a menu is open and the current look is a SkinTableLook. Closing the menu
  // therefore shrinks childCount() and makes the item interfaces invalid by itself.
  std::vector<PopupMenu::Item> MenuItems() const {
    const Game* game = CurrentGame();
    if (game == nullptr || !game->IsMenuOpen()) return {};
    auto* look = dynamic_cast<SkinTableLook*>(&CurrentTableLook());
    return look != nullptr ? look->Menu().Items() : std::vector<PopupMenu::Item>{};
  }
  int MenuX() const {
    auto* look = dynamic_cast<SkinTableLook*>(&CurrentTableLook());
    return look != nullptr ? look->Menu().X() : 0;
  }

  int childCount() const override { return static_cast<int>(Piles().size() + MenuItems().size()); }
  // Piles take the first indexes and menu items follow. With 13 piles and 4 open items there are
  // 17 children, and index 15 is item 15 - 13 = 2.
  QAccessibleInterface* child(int index) const override {
    const int piles = static_cast<int>(Piles().size());
    if (index < 0 || index >= childCount()) return nullptr;
    // A card number of -1 in the key stands for the pile itself. Real cards count from 0, so the
    // two cannot clash.
    if (index < piles)
      return Cached({index, -1}, [&] { return new PileAccessible(Self(), index); });
    const int item = index - piles;
    // -2 in the pile's place marks a menu item, keeping these keys apart from those of piles and
    // cards.
    return Cached({-2, item}, [&] { return new MenuItemAccessible(Self(), item); });
  }
  // Cards are grandchildren of the table but live in its cache, so that one Forget() clears the
  // whole tree. The indexes are not checked here; callers pass ones within the pile.
  QAccessibleInterface* CardChild(int pile, int card) const {
    return Cached({pile, card}, [&] { return new CardAccessible(Self(), pile, card); });
  }
  // Looks among the interfaces already made and creates none. With 13 piles, key {3, -1} gives 3
  // and {-2, 2} gives 15. A card's key, such as {3, 5}, passes both tests by and ends at -1, since
  // a card is a child of its pile and not of the table.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [key, id] : cache_) {
      if (QAccessible::accessibleInterface(id) != child) continue;
      if (key.second == -1) return key.first;
      if (key.first == -2) return static_cast<int>(Piles().size()) + key.second;
    }
    return -1;
  }
  // Answers with the focused card, or with the pile when it is empty and FocusCard() gives -1. The
  // focused flags in the card and pile states follow the same rule, and the two have to agree.
  QAccessibleInterface* focusChild() const override {
    const Game* game = CurrentGame();
    if (game == nullptr || !view_->hasFocus()) return nullptr;
    const TableKeys& keys = view_->Keys();
    const std::vector<Pile*> piles = Piles();
    const auto it = std::find(piles.begin(), piles.end(), keys.FocusPile(*game));
    // Also covers a table without piles, where FocusPile() returns null and nothing matches.
    if (it == piles.end()) return nullptr;
    const int pile = static_cast<int>(it - piles.begin());
    const int card = keys.FocusCard(*game);
    return card >= 0 ? CardChild(pile, card) : child(pile);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("Table");
    // The last announcement is offered as the description, so it can be read again after it was
    // spoken.
    if (t == QAccessible::Description) {
      return QString::fromStdString(view_->LastAnnouncement());
    }
    return QAccessibleWidget::text(t);
  }

  // The table changed shape (cards moved, a game came): the child interfaces are made anew.
  void Forget() {
    // Deleting through Qt frees the object and retires its id together. The map is cleared
    // afterwards, so later requests start from an empty cache.
    for (const auto& entry : cache_) QAccessible::deleteAccessibleInterface(entry.second);
    cache_.clear();
  }

 private:
  // Qt's child queries are const, yet the children need a table they can hand back as a non-const
  // parent().
  TableAccessible* Self() const { return const_cast<TableAccessible*>(this); }
  // Returns the one interface kept for `key`, calling `make` when there is none. Repeated queries
  // must give the same pointer, because the indexOfChild() methods compare by address.
  template <typename Make>
  QAccessibleInterface* Cached(std::pair<int, int> key, Make make) const {
    auto found = cache_.find(key);
    if (found != cache_.end()) {
      // Qt answers null for an id it no longer knows. Then a new interface is made and its id
      // replaces the stale entry below.
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second))
        return known;
    }
    QAccessibleInterface* made = make();
    // Registering hands the object over to Qt's cache, so just the id is kept here and nothing in
    // this class deletes the pointer directly.
    cache_[key] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

  GameView* view_;
  // Keys are {pile, -1} for a pile, {pile, card} for a card and {-2, item} for a menu item.
  // Mutable because const queries fill it.
  mutable std::map<std::pair<int, int>, QAccessible::Id> cache_;
};

// --- Cards -----------------------------------------------------------------------------------

bool CardAccessible::isValid() const {
  const std::vector<Pile*> piles = table_->Piles();
  // The pile index is tested first; the short circuit keeps piles[pile_] from being read out of
  // range.
  return pile_ >= 0 && pile_ < static_cast<int>(piles.size()) && card_ >= 0 &&
         card_ < piles[static_cast<std::size_t>(pile_)]->Count();
}

QAccessibleInterface* CardAccessible::parent() const { return table_->child(pile_); }

QString CardAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return {};
  const Card* card = table_->Piles()[static_cast<std::size_t>(pile_)]->CardAt(card_);
  // The card's id is known here, but the screen shows just its back, so the name must not give it
  // away.
  if (card->IsFaceDown()) return QStringLiteral("face-down card");
  return QString::fromStdString(CardName(card->id));
}

QRect CardAccessible::rect() const {
  if (!isValid()) return {};
  const Pile* pile = table_->Piles()[static_cast<std::size_t>(pile_)];
  Point corner;
  // No place for the card gives an empty rectangle. Otherwise the full card size is reported, even
  // where the next card overlaps it, unlike TableKeys::CardBand().
  if (!pile->GetCardPos(card_, corner)) return {};
  return ToScreen(table_->View(),
                  Rect{corner.x, corner.y, corner.x + cardWidth, corner.y + cardHeight});
}

QAccessible::State CardAccessible::state() const {
  QAccessible::State s;
  s.focusable = true;
  const Game* game = table_->CurrentGame();
  if (game != nullptr && isValid()) {
    const TableKeys& keys = table_->View()->Keys();
    const Pile* pile = table_->Piles()[static_cast<std::size_t>(pile_)];
    // Compares with the live keyboard focus, so the flag follows the keys without a new interface
    // being made.
    s.focused = table_->View()->hasFocus() && keys.FocusPile(*game) == pile &&
                keys.FocusCard(*game) == card_;
    // Marks the focused card alone, not the others lifted with it, and needs a lift made by
    // keyboard that is still being dragged.
    s.selected = s.focused && keys.IsLifted(*game);
    // A face-down card with another above it has nothing to tell. In a pile of five with cards 0
    // to 2 face down, those three are invisible; if all five are face down, card 4 stays visible
    // as the top.
    s.invisible = pile->CardAt(card_)->IsFaceDown() && card_ + 1 < pile->Count();
  }
  return s;
}

// --- Piles -----------------------------------------------------------------------------------

bool PileAccessible::isValid() const {
  return pile_ >= 0 && pile_ < static_cast<int>(table_->Piles().size());
}

QAccessibleInterface* PileAccessible::parent() const { return table_; }

int PileAccessible::childCount() const {
  // A stale pile index yields 0, which in turn makes child() refuse every index.
  return isValid() ? table_->Piles()[static_cast<std::size_t>(pile_)]->Count() : 0;
}

QAccessibleInterface* PileAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return table_->CardChild(pile_, index);
}

// Asking CardChild() for each place creates the interfaces not yet made, so this search may fill
// the table's cache, unlike the table's own indexOfChild().
int PileAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int i = 0; i < childCount(); ++i) {
    if (table_->CardChild(pile_, i) == child) return i;
  }
  return -1;
}

QString PileAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid() || table_->CurrentGame() == nullptr) return {};
  return QString::fromStdString(PileAccessibleName(
      *table_->CurrentGame(), *table_->Piles()[static_cast<std::size_t>(pile_)]));
}

QRect PileAccessible::rect() const {
  if (!isValid()) return {};
  return ToScreen(table_->View(), table_->Piles()[static_cast<std::size_t>(pile_)]->GetRect());
}

QAccessible::State PileAccessible::state() const {
  QAccessible::State s;
  s.focusable = true;
  const Game* game = table_->CurrentGame();
  if (game != nullptr && isValid()) {
    const TableKeys& keys = table_->View()->Keys();
    const Pile* pile = table_->Piles()[static_cast<std::size_t>(pile_)];
    // A pile with cards leaves the focus to one of them; an empty pile has to carry it itself.
    // Pile and card thus do not both claim the focus.
    s.focused = table_->View()->hasFocus() && keys.FocusPile(*game) == pile && pile->IsEmpty();
  }
  return s;
}

// --- Popup menu items ------------------------------------------------------------------------

bool MenuItemAccessible::isValid() const {
  // Turns false once the menu closes, because MenuItems() is then empty.
  return item_ >= 0 && item_ < static_cast<int>(table_->MenuItems().size());
}

QAccessibleInterface* MenuItemAccessible::parent() const { return table_; }

QString MenuItemAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return {};
  return CommandName(table_->MenuItems()[static_cast<std::size_t>(item_)].command);
}

QRect MenuItemAccessible::rect() const {
  if (!isValid()) return {};
  const PopupMenu::Item item = table_->MenuItems()[static_cast<std::size_t>(item_)];
  const int x = table_->MenuX();
  // The item spans the view with the same margin on both sides: with x = 40 and a view 400 wide it
  // runs from 40 to 360.
  return ToScreen(table_->View(), Rect{x, item.top, table_->View()->width() - x, item.bottom});
}

void MenuItemAccessible::doAction(const QString& action) {
  if (action != pressAction() || !isValid()) return;
  // Read before anything is posted, so the command does not depend on what the popup message does
  // to the list of items.
  const int command = table_->MenuItems()[static_cast<std::size_t>(item_)].command;
  // The popup message goes ahead of the command, so the order of the two posts is part of the
  // behaviour.
  table_->View()->Sink().Post(Message{msg::kPopupState, 2, 0, {}});
  table_->View()->Sink().Post(Message{msg::kCommand, command, 0, {}});
}

// --- The bar ---------------------------------------------------------------------------------

class BarButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Keeps the button's index, not the button. Each query reads the bar's model again, so changed
  // states and positions show without a new interface.
  BarButtonAccessible(QAccessibleInterface* bar, ButtonBar* widget, int index)
      : bar_(bar), widget_(widget), index_(index) {}
  bool isValid() const override {
    return index_ >= 0 && index_ < static_cast<int>(widget_->Model().Buttons().size());
  }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return bar_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const int command = widget_->Model().Buttons()[static_cast<std::size_t>(index_)].command;
    if (t == QAccessible::Name) return CommandName(command);
    if (t == QAccessible::Help) return CommandToolTip(command);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const auto& b = widget_->Model().Buttons()[static_cast<std::size_t>(index_)];
    // Buttons are square, so the one size serves for width and height.
    const int h = widget_->Model().ButtonSize();
    return QRect(widget_->mapToGlobal(QPoint(b.x, ButtonBarModel::kTopMargin)), QSize(h, h));
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (isValid()) {
      // The other look of the full-screen button means "on", of the others "nothing to do".
      const auto& b = widget_->Model().Buttons()[static_cast<std::size_t>(index_)];
      // With `on` false, an ordinary button is disabled and not checkable, while the full-screen
      // button stays enabled and is checked. With `on` true, both are enabled and unchecked.
      s.disabled = !b.on && b.command != cmd::kToggleFullScreenCommand;
      s.checkable = b.command == cmd::kToggleFullScreenCommand;
      s.checked = s.checkable && !b.on;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid()) {
      // Presses by command, not by position, and leaves the effect to the bar itself.
      widget_->PressButton(widget_->Model().Buttons()[static_cast<std::size_t>(index_)].command);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Not owned; the bar's interface deletes its buttons in its destructor, so this pointer holds
  // for as long as the button exists.
  QAccessibleInterface* bar_;
  ButtonBar* widget_;
  int index_;
};

class BarAccessible final : public QAccessibleWidget {
 public:
  explicit BarAccessible(ButtonBar* bar)
      : QAccessibleWidget(bar, QAccessible::ToolBar, QStringLiteral("Commands")), bar_(bar) {}
  ~BarAccessible() override {
    // The buttons point back to this object and must not outlive it.
    for (QAccessible::Id id : buttons_) QAccessible::deleteAccessibleInterface(id);
  }
  int childCount() const override { return static_cast<int>(bar_->Model().Buttons().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Fills the list up to the wanted index, so that buttons_[i] stands for button i whatever the
    // order of the requests. Asking for child 3 first makes 0, 1, 2 and 3.
    while (static_cast<int>(buttons_.size()) <= index) {
      buttons_.push_back(QAccessible::registerAccessibleInterface(new BarButtonAccessible(
          const_cast<BarAccessible*>(this), bar_, static_cast<int>(buttons_.size()))));
    }
    return QAccessible::accessibleInterface(buttons_[static_cast<std::size_t>(index)]);
  }
  // A button not yet asked for has no interface to compare, so the search covers those made so far
  // and gives -1 otherwise.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      if (QAccessible::accessibleInterface(buttons_[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QStringLiteral("Commands") : QAccessibleWidget::text(t);
  }

 private:
  ButtonBar* bar_;
  mutable std::vector<QAccessible::Id> buttons_;
};

// Qt offers objects of every kind here. The real type decides, not the class name passed in, and
// null leaves the object to Qt's other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<GameView*>(object)) return new TableAccessible(view);
  if (auto* bar = dynamic_cast<ButtonBar*>(object)) return new BarAccessible(bar);
  return nullptr;
}

}  // namespace

// Qt keeps an interface it has already made for a widget, so this has to run before the view or
// the bar is first queried. Further calls do nothing.
void InstallTableAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void ForgetTableChildren(GameView* view) {
  // Without an active assistive technology the query below would build a table interface just to
  // empty it.
  if (!QAccessible::isActive()) return;
  // The cached interfaces stand for places, not cards: after a move, the same object at {3, 5}
  // could bear another card's name. The cast skips a view whose interface did not come from the
  // factory above.
  if (auto* table = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(view))) {
    table->Forget();
  }
}

std::string PileAccessibleName(const Game& game, const Pile& pile) {
  // A stock is told by its size instead of a number: "Stock, 1 card", but "Stock, 0 cards" and
  // "Stock, 24 cards".
  if (pile.role == PileRole::kStock) {
    return "Stock, " + std::to_string(pile.Count()) + (pile.Count() == 1 ? " card" : " cards");
  }
  int place = 0;
  for (const Pile* p : TableKeys::FocusOrder(game)) {
    // Counted before the test for the pile itself, so numbering starts at 1: the third column met
    // in focus order becomes "Column 3".
    if (p->role == pile.role) ++place;
    if (p == &pile) break;
  }
  return std::string(RoleWord(pile)) + " " + std::to_string(place);
}

// Copies ids, faces and names, so the result stays comparable after the game moves on. Piles are
// stored in focus order, which is how DescribeChange() pairs them by index.
TableCards ReadTableCards(Game& game) {
  TableCards table;
  for (const Pile* p : TableKeys::FocusOrder(game)) {
    std::vector<std::pair<int, bool>> cards;
    for (const Card& c : p->cards) cards.emplace_back(c.id, c.IsFaceDown());
    table.piles.push_back(std::move(cards));
    table.names.push_back(PileAccessibleName(game, *p));
  }
  table.won = game.IsWon();
  return table;
}

// The checks run from the most telling change to the least, and the first that fits supplies the
// line.
std::string DescribeChange(const TableCards& before, const TableCards& after) {
  if (before == after) return {};
  // Comes before the move that won the game, and needs the change from not won to won, so a table
  // already won is not announced again.
  if (after.won && !before.won) return "You won!";
  // With another number of piles, equal indexes no longer mean the same pile, so nothing can be
  // compared.
  if (before.piles.size() != after.piles.size()) return {};
  std::vector<std::size_t> gained;
  std::vector<std::size_t> lost;
  for (std::size_t i = 0; i < after.piles.size(); ++i) {
    if (after.piles[i].size() > before.piles[i].size()) gained.push_back(i);
    if (after.piles[i].size() < before.piles[i].size()) lost.push_back(i);
  }
  // A single move adds cards to one pile; several piles growing at once is taken as a deal.
  if (gained.size() > 1) return "Dealt a new row";
  if (gained.size() == 1) {
    const std::size_t t = gained[0];
    // The old size is the index of the first card added. If a column of 5 receives 3 cards,
    // after[5] is the lowest of them and before.back(), card 4, is what it landed on.
    const auto& moved = after.piles[t][before.piles[t].size()];
    const std::string card = moved.second ? "A face-down card" : CardName(moved.first);
    // There is no card to land on, so the pile is named: "King of hearts to column 3".
    if (before.piles[t].empty()) return card + " to " + LowerFirst(after.names[t]);
    const auto& under = before.piles[t].back();
    return card + " onto " +
           (under.second ? "a face-down card" : LowerFirst(CardName(under.first)));
  }
  // Nothing moved between piles: cards were turned.
  for (std::size_t i = 0; i < after.piles.size(); ++i) {
    // Bounded by both sizes, since a pile that lost cards is shorter now than before.
    for (std::size_t k = 0; k < after.piles[i].size() && k < before.piles[i].size(); ++k) {
      // Reports the first card turned face up, in focus order and from the bottom of the pile;
      // cards turned face down are passed over.
      if (after.piles[i][k].second != before.piles[i][k].second && !after.piles[i][k].second) {
        return "Turned up " + LowerFirst(CardName(after.piles[i][k].first));
      }
    }
  }
  // Reached when no pile gained a card and none was turned up, for instance when cards just left a
  // pile.
  return {};
}

}  // namespace solvenna
