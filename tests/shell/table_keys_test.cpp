// The table played by keys alone on Qt's offscreen platform, Redo's keys, and what the table and
// the bar tell an assistive technology (through Qt's accessibility test hooks).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "framework/game.h"
#include "games/klondike.h"
#include "model/card_art.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "shell/button_bar.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/start_up.h"
#include "shell/table_keys.h"

namespace solvenna {
namespace {

// The second pass lets work queued during the first one run before the caller looks at the result.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Gives each test its own window, registry file and Klondike deal 1, so that tests share no state.
// Tests press keys through Key and FocusOn, then read the outcome from the game's piles or from
// Keys().
class TableKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may rely on the
    // window and the game being there.
    ASSERT_TRUE(dir_.isValid());
    registry_ = std::make_unique<Registry>(dir_.filePath("registry.json").toStdString());
    ShellPaths paths;
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    paths.helpDir = dir_.filePath("help").toStdString();
    paths.saveDir = dir_.filePath("saves").toStdString();
    WriteInstallationValues(*registry_, paths);
    // Every card that reaches a foundation here is put there by a key.
    WriteBool(registry_.get(), "Klondike", "Autocomplete", false);
    // The frame is handed the registry here, so the paths and the Autocomplete choice have to be
    // written before this line.
    frame_ = std::make_unique<MainFrame>(*registry_, SOLVENNA_BUILD_SKIN_DIR, 480);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    if (frame_->Session().CurrentId() != gameid::kKlondike) {
      ASSERT_TRUE(frame_->Session().SwitchTo(gameid::kKlondike));
    }
    // A fixed deal number makes the layout repeatable. Settle lets the request be handled, and the
    // flush then finishes the deal's moves, so that a test starts from a table at rest.
    frame_->Session().RequestDeal(gameid::kKlondike, 1);
    Settle();
    Game()->FlushMoves();
    // Qt gives a child widget the keyboard focus only while its window is active, so activation is
    // asked for first.
    frame_->activateWindow();
    View().setFocus();
    Settle();
  }

  // The cast gives null when another game is current, and callers use the result unchecked. A test
  // that switches games has to go through View().CurrentGame() instead.
  KlondikeGame* Game() const { return dynamic_cast<KlondikeGame*>(frame_->View().CurrentGame()); }
  GameView& View() { return frame_->View(); }
  const TableKeys& Keys() { return View().Keys(); }

  // A key on the table, then the timer's steps until nothing moves (a lifted stack stays up).
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), key, modifiers);
    Settle();
    // A lifted stack ends the wait too, as it stays up until a later key. The ASSERT leaves only
    // this helper when five seconds run out: the calling test is marked failed but goes on.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !Game()->HasPendingMoves() || Game()->IsDragging(); }, 5000));
    // Two more timer periods give the view time for its last ticks after the moves have ended.
    QTest::qWait(2 * GameView::kTimerMs);
    Settle();
  }
  // Starts from Home so that the walk does not depend on where the focus was, then presses Right
  // until `pile` is reached. The cap of 40 ends the walk if the pile never comes up, and the
  // ASSERT then reports it. Without `card`, the focus stays on whichever card the walk arrived at.
  void FocusOn(const Pile& pile, int card = -1) {
    Key(Qt::Key_Home);
    for (int i = 0; i < 40 && Keys().FocusPile(*Game()) != &pile; ++i) Key(Qt::Key_Right);
    ASSERT_EQ(Keys().FocusPile(*Game()), &pile);
    if (card < 0) return;
    // Up only lowers the index: from card 6, asking for card 4 takes two presses. An index above
    // the current one, or one that Up cannot reach, fails the check below.
    for (int i = 0; i < 30 && Keys().FocusCard(*Game()) > card; ++i) Key(Qt::Key_Up);
    ASSERT_EQ(Keys().FocusCard(*Game()), card);
  }
  // Lifts the top card of `from` and drops it on `to`, by keys only.
  void MoveByKeys(const Pile& from, const Pile& to) {
    // Space serves for both lifting and dropping, and the walk to `to` happens with the card in
    // the air. Nothing is lifted afterwards whether the drop was taken or refused, so callers must
    // check for themselves where the card ended up.
    FocusOn(from);
    Key(Qt::Key_Space);
    ASSERT_TRUE(Keys().IsLifted(*Game()));
    FocusOn(to);
    Key(Qt::Key_Space);
    EXPECT_FALSE(Keys().IsLifted(*Game()));
  }
  int FoundationCards() {
    int n = 0;
    for (const Pile& f : Game()->foundations) n += f.Count();
    return n;
  }
  // A face-up top card of a column or the waste that a foundation takes, by the game's rule.
  std::pair<Pile*, Pile*> FoundationMove() {
    KlondikeGame* g = Game();
    std::vector<Pile*> sources{&g->waste};
    for (FannedPile& c : g->tableau) sources.push_back(&c);
    for (Pile* from : sources) {
      // Emptiness is tested first, so that no top card is read from an empty pile.
      if (from->IsEmpty() || from->TopCard()->IsFaceDown()) continue;
      for (Pile& f : g->foundations) {
        if (g->CanPlace(from->kind, from->TopCard(), &f)) return {from, &f};
      }
    }
    // The null pair tells the caller that no card can go home now and the stock has to be turned.
    return {nullptr, nullptr};
  }

  QTemporaryDir dir_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(TableKeysTest, KeysAlonePlayADealToSeveralFoundationMoves) {
  int keyedHome = 0;
  // Each turn either plays one card home or taps the stock. The limit of 120 keeps a deal that
  // gets stuck from looping forever, and the count after the loop then fails.
  for (int turn = 0; turn < 120 && keyedHome < 3; ++turn) {
    const auto [from, to] = FoundationMove();
    if (from == nullptr) {
      // Enter on the stock taps it: a card turns over onto the waste.
      FocusOn(Game()->stock);
      const int waste = Game()->waste.Count();
      // Read before the key is pressed, because the tap may take the last card. Enter on an empty
      // stock is pressed as well, but no waste count is expected of it.
      const bool cardLeft = !Game()->stock.IsEmpty();
      Key(Qt::Key_Return);
      if (cardLeft) {
        EXPECT_EQ(Game()->waste.Count(), waste + 1);
      }
      continue;
    }
    const int before = FoundationCards();
    // The id is kept because the source has another top card, or none, after the move. Comparing
    // it shows that this very card arrived, not just that the count grew.
    const int card = from->TopCard()->id;
    MoveByKeys(*from, *to);
    ASSERT_EQ(FoundationCards(), before + 1);
    EXPECT_EQ(to->TopCard()->id, card);
    ++keyedHome;
  }
  EXPECT_EQ(keyedHome, 3);
  EXPECT_TRUE(Keys().OutlineShown());
}

TEST_F(TableKeysTest, ARefusedDropGoesBackAndEscapeCancelsALift) {
  KlondikeGame* g = Game();
  // Column 7's top card on the empty first foundation: only an Ace would go there.
  FannedPile& column = g->tableau[6];
  const int card = column.TopCard()->id;
  // The rank is the id modulo 13, with 0 for an Ace: id 20 gives 7, an eight. An Ace would be a
  // legal move here and the refusal would go untested.
  ASSERT_NE(card % 13, 0);
  // The undo count must be the same after the refused drop and after the cancelled lift: neither
  // may leave a step to undo.
  const int history = g->undo.Count();
  MoveByKeys(column, g->foundations[0]);
  EXPECT_EQ(column.TopCard()->id, card) << "a refused drop goes back";
  EXPECT_TRUE(g->foundations[0].IsEmpty());
  EXPECT_EQ(g->undo.Count(), history);

  FocusOn(column);
  // Qt::Key_Enter is the keypad's key, while Key_Return is the main one. Here it lifts, as Space
  // does in MoveByKeys.
  Key(Qt::Key_Enter);
  ASSERT_TRUE(Keys().IsLifted(*g));
  // A lifted card is out of its pile while it is up, so the column counts 6 until Escape brings it
  // back to 7.
  EXPECT_EQ(column.Count(), 6);
  // Moves the focus off the column first, so that Escape has to return the card to where it came
  // from and not to the focused pile.
  Key(Qt::Key_Left);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Keys().IsLifted(*g));
  EXPECT_EQ(column.Count(), 7);
  EXPECT_EQ(column.TopCard()->id, card);
  EXPECT_EQ(g->undo.Count(), history);
}

TEST_F(TableKeysTest, UpAndDownWalkOnlyTheFaceUpCardsAndTheMouseHidesTheOutline) {
  KlondikeGame* g = Game();
  FocusOn(g->tableau[6]);
  // Arriving at a pile focuses its top card, index 6 of seven.
  EXPECT_EQ(Keys().FocusCard(*g), 6);
  Key(Qt::Key_Up);
  EXPECT_EQ(Keys().FocusCard(*g), 6) << "the cards under the top one are face down";
  // Kept for the comparison at the end: once the mouse has hidden the outline, walking back to the
  // same card must draw the same picture. That also shows that the click changed nothing else on
  // the table.
  const QImage outlined = View().grab().toImage();
  Key(Qt::Key_End);
  EXPECT_EQ(Keys().FocusPile(*g), TableKeys::FocusOrder(*g).back());
  QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(View().width() - 3, View().height() - 3));
  Settle();
  EXPECT_FALSE(Keys().OutlineShown());
  FocusOn(g->tableau[6]);
  EXPECT_TRUE(Keys().OutlineShown());
  EXPECT_EQ(View().grab().toImage(), outlined);
}

TEST_F(TableKeysTest, RedoKeysPlayBackWhatUndoTookBack) {
  KlondikeGame* g = Game();
  FocusOn(g->stock);
  Key(Qt::Key_Return);
  const int waste = g->waste.Count();
  ASSERT_EQ(waste, 1);
  // Sent to the frame, not to the table as Key does, so this goes through the window's own
  // handling of Undo and Redo.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  g->FlushMoves();
  EXPECT_EQ(g->waste.Count(), 0);
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  g->FlushMoves();
  EXPECT_EQ(g->waste.Count(), 1);
  // Undoes the same move again, so that Ctrl+Y is tried on its own after Ctrl+Shift+Z.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  QTest::keyClick(frame_.get(), Qt::Key_Y, Qt::ControlModifier);
  Settle();
  g->FlushMoves();
  EXPECT_EQ(g->waste.Count(), 1);
  // Redo has to restore the card's face as well as its pile, since it lay face down in the stock.
  EXPECT_FALSE(g->waste.TopCard()->IsFaceDown());
}

// Names come in child order, so comparing the lists checks the reading order too.
QStringList ChildNames(QAccessibleInterface* parent) {
  QStringList names;
  for (int i = 0; i < parent->childCount(); ++i) names << parent->child(i)->text(QAccessible::Name);
  return names;
}

TEST_F(TableKeysTest, TheTableIsATreeOfNamedPilesAndCards) {
  KlondikeGame* g = Game();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&View());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Table");
  EXPECT_EQ(ChildNames(table),
            (QStringList{"Stock, 24 cards", "Waste 1", "Foundation 1", "Foundation 2",
                         "Foundation 3", "Foundation 4", "Column 1", "Column 2", "Column 3",
                         "Column 4", "Column 5", "Column 6", "Column 7"}));
  // Children 0 and 1 are the stock and waste, 2 to 5 the foundations and 6 to 12 the columns, so
  // child 12 is Column 7.
  QAccessibleInterface* column = table->child(12);
  EXPECT_EQ(column->role(), QAccessible::List);
  ASSERT_EQ(column->childCount(), 7);
  // A hidden card is read out without its rank or suit, so the tree does not give away what the
  // player cannot see.
  EXPECT_EQ(column->child(0)->text(QAccessible::Name), "face-down card");
  EXPECT_EQ(column->child(6)->role(), QAccessible::ListItem);
  EXPECT_EQ(column->child(6)->text(QAccessible::Name),
            QString::fromStdString(CardName(g->tableau[6].TopCard()->id)));
  EXPECT_EQ(column->child(6)->parent(), column);

  // The focused card is the accessible focus; an empty pile is focused as itself.
  FocusOn(g->tableau[6]);
  QAccessibleInterface* focus = table->focusChild();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->text(QAccessible::Name), column->child(6)->text(QAccessible::Name));
  EXPECT_TRUE(focus->state().focused);
  EXPECT_FALSE(column->child(5)->state().focused);
  FocusOn(g->foundations[1]);
  focus = table->focusChild();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->text(QAccessible::Name), "Foundation 2");
  EXPECT_EQ(focus->role(), QAccessible::List);
}

// "Column 1" ... "Column `count`".
QStringList Numbered(const QString& role, int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << role + " " + QString::number(i);
  return names;
}

// Each pile is named by what it is for in its game, numbered among the piles of that role in
// reading order: Spider's finished suits lie on foundations, Freecell's and Scorpion Head's
// single-card places are free cells, Canfield plays from a reserve.
TEST_F(TableKeysTest, PilesAreNamedByWhatTheyAreFor) {
  struct Named {
    GameId game;
    QStringList names;
  };
  const Named kNamed[] = {
      {gameid::kSpider, Numbered("Column", 10) + Numbered("Foundation", 8) +
                            QStringList{"Stock, 0 cards", "Stock, 10 cards", "Stock, 10 cards",
                                        "Stock, 10 cards", "Stock, 10 cards", "Stock, 10 cards"}},
      {gameid::kFreecell,
       Numbered("Free cell", 4) + Numbered("Foundation", 4) + Numbered("Column", 8)},
      {gameid::kScorpionHead, Numbered("Column", 7) + Numbered("Free cell", 4)},
      {gameid::kCanfield, QStringList{"Stock, 34 cards", "Waste 1"} + Numbered("Foundation", 4) +
                              QStringList{"Reserve 1"} + Numbered("Column", 4)},
  };
  for (const Named& row : kNamed) {
    SCOPED_TRACE("game " + std::to_string(row.game));
    ASSERT_TRUE(frame_->Session().SwitchTo(row.game));
    frame_->Session().RequestDeal(row.game, 1);
    Settle();
    // Goes through the base class, as Game() would be null for these games.
    View().CurrentGame()->FlushMoves();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(table, nullptr);
    // Joined into one string so that a mismatch prints as readable text.
    EXPECT_EQ(ChildNames(table).join(" | ").toStdString(), row.names.join(" | ").toStdString());
  }
}

TEST_F(TableKeysTest, BarButtonsAndPopupItemsHaveNames) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&frame_->Bar());
  ASSERT_NE(bar, nullptr);
  const QStringList buttons = ChildNames(bar);
  // Only the presence of these names is checked, so further buttons may be added, but the loop
  // below requires the button role of every child.
  for (const char* name : {"Menu", "Deal", "Restart game", "Select Patience", "Select game",
                           "Options", "Undo", "Rules of this game", "Togle full screen", "Exit"}) {
    EXPECT_TRUE(buttons.contains(name)) << name;
  }
  for (int i = 0; i < bar->childCount(); ++i) EXPECT_EQ(bar->child(i)->role(), QAccessible::Button);

  frame_->Bar().PressButton(cmd::kMenuButton);
  Settle();
  ASSERT_TRUE(Game()->IsMenuOpen());
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&View());
  QStringList items;
  // The open menu's items are children of the table, and the role picks them out. The comparison
  // after the loop is exact, so both the set of items and their order matter.
  for (int i = 0; i < table->childCount(); ++i) {
    if (table->child(i)->role() == QAccessible::MenuItem)
      items << table->child(i)->text(QAccessible::Name);
  }
  EXPECT_EQ(items, (QStringList{"Select Patience", "Customize", "Options", "Statistics",
                                "Solitaire Rules", "About", "Redo", "Hint", "Close menu"}));
}

TEST_F(TableKeysTest, EveryFinishedMoveIsAnnouncedInOneLine) {
  KlondikeGame* g = Game();
  // A deal with a column move: its card goes onto another column's card.
  for (int number = 1; number < 200; ++number) {
    g->Deal(number);
    g->FlushMoves();
    Settle();
    for (int from = 0; from < KlondikeGame::kColumns; ++from) {
      for (int to = 0; to < KlondikeGame::kColumns; ++to) {
        FannedPile& a = g->tableau[from];
        FannedPile& b = g->tableau[to];
        if (from == to || !g->CanPlace(a.kind, a.TopCard(), &b)) continue;
        // Both names are taken before the move, because afterwards the moved card is itself the
        // top of `b`.
        const std::string moved = CardName(a.TopCard()->id);
        std::string under = CardName(b.TopCard()->id);
        // The second card stands inside the sentence, so "Eight of spades" becomes "eight of
        // spades".
        under[0] = static_cast<char>(std::tolower(under[0]));
        MoveByKeys(a, b);
        EXPECT_EQ(View().LastAnnouncement(), moved + " onto " + under);
        // A screen reader hears it as the table's description changing.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&View());
        EXPECT_EQ(table->text(QAccessible::Description),
                  QString::fromStdString(moved + " onto " + under));
        return;
      }
    }
  }
  ADD_FAILURE() << "no deal with a column move";
}

TEST(DescribeChangeTest, NamesWhatMoved) {
  TableCards before;
  // Each pair is a card id and whether it lies face down. Id 10 is the jack of spades, 20 the
  // eight of clubs and 7 the eight of spades.
  before.piles = {{{10, true}, {20, false}}, {}, {{7, false}}};
  before.names = {"Column 1", "Foundation 1", "Column 2"};
  TableCards onto = before;
  onto.piles[0].pop_back();
  onto.piles[2].push_back({20, false});
  EXPECT_EQ(DescribeChange(before, onto), "Eight of clubs onto eight of spades");
  TableCards home = before;
  home.piles[0].pop_back();
  home.piles[1].push_back({20, false});
  EXPECT_EQ(DescribeChange(before, home), "Eight of clubs to foundation 1");
  // Built from `home`, so the only difference is the jack's face, now that the eight above it has
  // gone.
  TableCards turned = home;
  turned.piles[0][0].second = false;
  EXPECT_EQ(DescribeChange(home, turned), "Turned up jack of spades");
  // Two piles gain a card in a single change, and that is described as one dealt row, not as
  // separate moves.
  TableCards row = before;
  row.piles[1].push_back({1, false});
  row.piles[2].push_back({2, false});
  row.piles[0].clear();
  EXPECT_EQ(DescribeChange(before, row), "Dealt a new row");
  // Only the flag differs from `onto`, so the win is announced without any card having moved.
  TableCards won = onto;
  won.won = true;
  EXPECT_EQ(DescribeChange(onto, won), "You won!");
  // Two equal tables give an empty line, so nothing is said when nothing changed.
  EXPECT_EQ(DescribeChange(before, before), "");
}

}  // namespace
}  // namespace solvenna
