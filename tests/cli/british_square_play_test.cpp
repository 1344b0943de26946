// The British Square family played through the headless driver: deals, the grid layouts, the
// stock, British Square's column directions and turning foundations, Deuces' foundations, the
// refilled columns, automatic play, the end of a game and the saved-game trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::Json;
using testing::TableDriver;

// Drives four solitaire games with text commands and checks the table state that comes back as
// JSON. The tests that play cards open a game by id, deal, replace the dealt cards with a small
// position through Lay or Set, then drag, tap or undo and compare the piles. Pile numbers come
// from the table of games: foundations start at 0, columns follow at `foundations`, then stock and
// waste, so a wrong count there shifts every later pile. Ranks run from 0 for the Ace to 12 for
// the King.
struct Game {
  int id;
  const char* name;
  int foundations;  // also the index of the first column
  int columns;
};

constexpr Game kBritishSquare{90, "British Square", 4, 16};
constexpr Game kBusyAces{91, "Busy Aces", 8, 12};
constexpr Game kDeuces{92, "Deuces", 8, 10};
constexpr Game kCourtyard{93, "Courtyard", 8, 12};
constexpr Game kGames[] = {kBritishSquare, kBusyAces, kDeuces, kCourtyard};

// With 4 foundations and 16 columns the stock is pile 20 and the waste pile 21; with 8 and 12 they
// have the same numbers, and Deuces with 8 and 10 has them at 18 and 19.
int StockOf(const Game& g) { return g.foundations + g.columns; }
int WasteOf(const Game& g) { return StockOf(g) + 1; }

// Settings are keyed by the game's name, so each of the four needs its own entry to keep automatic
// play from moving cards a test has laid.
Json ManualFamily() {
  Json settings = Json::object();
  for (const Game& g : kGames) settings[g.name] = {{"Autocomplete", 0}};
  return settings;
}

// Gives the card number as text, ready to be joined into Lay and Set strings. The call inside must
// stay qualified, or it would find this function instead of the numeric one.
std::string CardId(int rank, int suit) { return std::to_string(testing::CardId(rank, suit)); }

// Ranks `from` to `to` of `suit`, in that order, in `set` notation.
std::string Ranks(int from, int to, int suit) {
  std::string cards;
  // The direction follows from the arguments: Ranks(12, 1, s) counts down from King to Two and
  // gives 12 cards, while equal arguments give a single card.
  const int step = from <= to ? 1 : -1;
  for (int r = from;; r += step) {
    cards += (cards.empty() ? "" : " ") + CardId(r, suit);
    // The end test comes after the append so that `to` itself is included in both directions.
    if (r == to) break;
  }
  return cards;
}

// Lifts only the top card, whose index is the count less one. The source pile must hold a card, or
// the index sent would be -1.
void Drag(TableDriver& d, int from, int to) {
  d.Ask("drag " + std::to_string(from) + " " + std::to_string(d.Count(from) - 1) + " " +
        std::to_string(to));
}

TEST(BritishSquarePlayTest, EachVariantDealsOneCardToEachColumn) {
  TableDriver d(ManualFamily());
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 7");
    const Json s = d.State();
    // The three piles beyond the columns are the stock, the waste and one more. This is an ASSERT
    // because the lines below index into the array.
    ASSERT_EQ(static_cast<int>(s["piles"].size()), StockOf(g) + 3);
    for (int f = 0; f < g.foundations; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int k = 0; k < g.columns; ++k) {
      const Json& cards = s["piles"][g.foundations + k]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "column " << k;
      EXPECT_EQ(cards[0][1], 0);
    }
    // Two decks make 104 cards, so British Square keeps 104 - 16 = 88 in the stock and Deuces 104
    // - 10 = 94.
    EXPECT_EQ(d.Count(StockOf(g)), 104 - g.columns);
    EXPECT_EQ(d.Count(WasteOf(g)), 0);
    // The cross is there right after the deal because these games never turn the waste over.
    EXPECT_NE(s["piles"][StockOf(g)]["flags"].get<int>() & pileflag::kCross, 0);
    // The marker is the rank that starts a foundation: 1, the Two, for Deuces and 0, the Ace, for
    // the others.
    EXPECT_EQ(s["piles"][0]["marker"], g.id == kDeuces.id ? 1 : 0);
  }
}

TEST(BritishSquarePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  // Each expected position is a margin plus a slot times a pitch: British Square's pile 19 is in
  // slot 4 of row 3, so x = 11 + 4 * 38 = 163 and y = 5 + 3 * 46 = 143. At 480 the rows double,
  // but the x values are worked out afresh: the eight-slot games start at 6 with a pitch of 59, so
  // slot 7 is at 6 + 7 * 59 = 419, not 2 * 208 = 416.
  const Case cases[] = {
      // British Square: six slots from 11, 38 apart; rows 46 apart from 5.
      {240, 291, 90, 4, 49, 5},
      {240, 291, 90, 19, 163, 143},
      {240, 291, 90, 3, 201, 143},
      {240, 291, 90, 20, 11, 51},
      {240, 291, 90, 21, 11, 97},
      // Eight slots from 5, 29 apart.
      {240, 291, 91, 7, 208, 5},
      {240, 291, 91, 8, 63, 51},
      {240, 291, 91, 19, 208, 97},
      {240, 291, 92, 8, 63, 97},
      {240, 291, 92, 10, 63, 5},
      {240, 291, 92, 16, 208, 51},
      {240, 291, 92, 7, 179, 97},
      {240, 291, 92, 18, 5, 5},
      {240, 291, 93, 8, 63, 143},
      {240, 291, 93, 12, 92, 5},
      {240, 291, 93, 19, 208, 143},
      {240, 291, 93, 4, 92, 143},
      // 480 wide, scale 2.
      {480, 582, 90, 19, 327, 286},
      {480, 582, 90, 21, 23, 194},
      {480, 582, 92, 9, 124, 102},
      {480, 582, 92, 17, 419, 194},
      {480, 582, 93, 0, 183, 194},
  };
  for (const Case& c : cases) {
    // The window size is fixed when the driver is built, so each case needs its own.
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(BritishSquarePlayTest, ColumnsBuildInSuitOneTopCardAtATime) {
  struct Case {
    int game;
    std::string target;
    std::string mover;
    bool accepted;
  };
  const Case cases[] = {
      {90, CardId(6, 0), CardId(5, 0), true},
      {90, CardId(6, 0), CardId(7, 0), true},
      {90, CardId(6, 0), CardId(5, 2), false},
      {90, CardId(6, 0), CardId(8, 0), false},
      {90, "", CardId(3, 1), true},
      {91, CardId(6, 0), CardId(5, 0), true},
      {91, CardId(6, 0), CardId(7, 0), false},
      {91, CardId(6, 0), CardId(5, 1), false},
      {92, CardId(6, 0), CardId(5, 0), true},
      {92, "", CardId(9, 3), true},
      {93, CardId(6, 0), CardId(7, 0), false},
      {93, "", CardId(9, 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": [" + c.target + "] <- [" + c.mover + "]");
    TableDriver d(ManualFamily());
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    // The index of the first column equals the number of foundations: 4 in British Square, 8 in
    // the other three.
    const int target = c.game == 90 ? 4 : 8;
    // A card stays behind under the mover: only the top card is ever lifted.
    d.Lay({{target, c.target}, {target + 1, CardId(0, 3) + " " + c.mover}});
    // Index 0 is the Ace of diamonds under the mover. The destination is an empty column, so no
    // rank or suit there can be the reason for the refusal.
    d.Ask("drag " + std::to_string(target + 1) + " 0 " + std::to_string(target + 2));
    EXPECT_EQ(d.Count(target + 2), 0) << "a card with another on it stays";
    // Taken per case because the target starts with one card or, for the empty-column cases, with
    // none.
    const int before = d.Count(target);
    d.Ask("drag " + std::to_string(target + 1) + " 1 " + std::to_string(target));
    EXPECT_EQ(d.Count(target), c.accepted ? before + 1 : before);
  }
}

TEST(BritishSquarePlayTest, TheSecondCardFixesAColumnsDirectionUntilItIsUndone) {
  TableDriver d(ManualFamily());
  d.Ask("game 90");
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    d.Ask("deal 1");
    const std::string next = CardId(up ? 7 : 5, 0);   // the Eight or the Six of spades
    const std::string after = CardId(up ? 8 : 4, 0);  // the Nine or the Five
    const std::string back = CardId(up ? 5 : 7, 0);   // the other direction
    // Each card gets a column of its own, so all of them are free to move. Stock and waste are
    // left empty, so a column that gives up its card is not refilled.
    d.Lay({{4, CardId(6, 0)}, {5, next}, {6, back}, {7, after}});
    Drag(d, 5, 4);
    ASSERT_EQ(d.Count(4), 2);
    Drag(d, 6, 4);
    EXPECT_EQ(d.Count(4), 2) << "the other direction is closed";
    // Taking back the second card must also clear the direction, or the opposite card tried next
    // would still be refused.
    d.Ask("undo");
    EXPECT_EQ(d.Count(4), 1);
    Drag(d, 6, 4);
    EXPECT_EQ(d.Count(4), 2) << "open again after the undo";
    d.Ask("undo");
    Drag(d, 5, 4);
    Drag(d, 7, 4);
    ASSERT_EQ(d.Count(4), 3);
    // Undoing a later card keeps the direction the second card set.
    d.Ask("undo");
    ASSERT_EQ(d.Count(4), 2);
    // The card laid here has to fit the top card in the closed direction. In the upward pass the
    // top is the Eight, so a Seven would fit only downwards; in the downward pass the top is the
    // Six, and the same Seven would fit only upwards. The earlier `back` card is two ranks away
    // and would be refused whatever the direction.
    d.Set(6, CardId(6, 0));
    Drag(d, 6, 4);
    EXPECT_EQ(d.Count(4), 2);
    Drag(d, 7, 4);
    EXPECT_EQ(d.Count(4), 3);
  }
}

TEST(BritishSquarePlayTest, BritishSquareFoundationsRunUpThenDownAndTakeOneAceOfASuit) {
  TableDriver d;  // Autocomplete on: British Square still plays nothing by itself
  d.Ask("game 90");
  d.Ask("deal 1");
  // Foundation 0 holds Ace to Queen of hearts, 12 cards, so the first King makes 13 and the
  // second, from the other deck, is where the run turns.
  d.Lay({{0, Ranks(0, 11, 2)}, {4, CardId(0, 2)}, {5, CardId(12, 2)}, {6, CardId(12, 2)}});
  d.Ask("drag 4 0 1");
  EXPECT_EQ(d.Count(1), 0) << "hearts already have their foundation";
  d.Ask("drag 5 0 0");
  d.Ask("drag 6 0 0");
  EXPECT_EQ(d.Count(0), 14) << "the King, then the other King";
  // After the second King the run goes down, so the Queen is wanted next.
  d.Set(7, CardId(11, 2));
  d.Ask("tap 7");  // a tap plays a card to the first foundation that takes it
  EXPECT_EQ(d.Count(0), 15);
  // 13 cards up and 12 down make 25; the Ace of diamonds completes the suit's 26 cards from both
  // decks.
  d.Lay({{0, Ranks(0, 12, 3) + " " + Ranks(12, 1, 3)}, {4, CardId(0, 3)}, {5, CardId(0, 1)}});
  // Both Aces could be played at this point, so a column that keeps its card shows that automatic
  // play left them alone.
  d.Settle(5);
  EXPECT_EQ(d.Count(5), 1) << "no card goes up by itself";
  d.Ask("tap 4");
  EXPECT_EQ(d.Count(0), 26);
  d.Ask("tap 5");
  EXPECT_EQ(d.Cards(1), CardId(0, 1));
}

TEST(BritishSquarePlayTest, DeucesFoundationsRunFromTheTwoToTheKingAndEndWithTheAce) {
  TableDriver d(ManualFamily());
  d.Ask("game 92");
  d.Ask("deal 1");
  d.Lay({{8, CardId(0, 1)}, {9, CardId(1, 1)}, {10, CardId(2, 1)}});
  d.Ask("drag 8 0 0");
  EXPECT_EQ(d.Count(0), 0) << "an Ace does not start a foundation";
  d.Ask("drag 9 0 0");
  d.Ask("drag 10 0 0");
  EXPECT_EQ(d.Count(0), 2);
  // Two to King is 12 cards and the Ace makes 13. The Two of clubs would be next if the ranks went
  // round again, so only the foundation being full can refuse it; the tap then starts foundation 1
  // with it.
  d.Lay({{0, Ranks(1, 12, 1)}, {8, CardId(0, 1)}, {9, CardId(1, 1)}});
  d.Ask("drag 8 0 0");
  EXPECT_EQ(d.Count(0), 13);
  d.Ask("drag 9 0 0");
  EXPECT_EQ(d.Count(0), 13) << "a complete foundation takes nothing more";
  d.Ask("tap 9");
  EXPECT_EQ(d.Cards(1), CardId(1, 1));
}

TEST(BritishSquarePlayTest, EmptyColumnsAreRefilledFromTheWasteElseTheStockWhereTheGameSaysSo) {
  struct Case {
    const Game* game;
    bool refills;
  };
  const Case cases[] = {
      {&kBritishSquare, true}, {&kCourtyard, true}, {&kBusyAces, false}, {&kDeuces, false}};
  for (const Case& c : cases) {
    const Game& g = *c.game;
    SCOPED_TRACE(g.name);
    TableDriver d(ManualFamily());
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 2");
    const int col = g.foundations;
    d.Lay({});
    // Filling each column first leaves no other gap that could draw a card from the waste or
    // stock. The highest number used is 36 + 15 = 51, the last card of a deck.
    for (int k = 0; k < g.columns; ++k) d.Set(col + k, std::to_string(36 + k));
    d.Set(col, CardId(5, 0));
    d.Set(col + 1, CardId(4, 0));
    d.Set(col + 2, CardId(3, 0));
    // The last card in the notation is the top one and `d` marks it face down, so 21 leaves the
    // stock first and must arrive in the column face up.
    d.Set(StockOf(g), "20d 21d");
    d.Set(WasteOf(g), "30");
    Drag(d, col + 1, col);  // the Five on the Six
    EXPECT_EQ(d.Cards(col + 1), c.refills ? "30" : "");
    Drag(d, col + 2, col);  // the Four on the Five; the waste is empty now
    EXPECT_EQ(d.Cards(col + 2), c.refills ? "21" : "");
    EXPECT_EQ(d.Cards(StockOf(g)), c.refills ? "20d" : "20d 21d");
    // Two undos cover two drags and their two refills: a refill belongs to the move that emptied
    // the column and goes back with it.
    d.Ask("undo");
    d.Ask("undo");
    EXPECT_EQ(d.Cards(StockOf(g)), "20d 21d");
    EXPECT_EQ(d.Cards(WasteOf(g)), "30");
    EXPECT_EQ(d.Cards(col + 1), CardId(4, 0));
  }
}

TEST(BritishSquarePlayTest, WithAutocompleteEveryFittingCardGoesUpColumnsBeforeTheWaste) {
  // British Square is left out because it plays nothing by itself whatever the setting.
  for (const Game& g : {kBusyAces, kDeuces, kCourtyard}) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(g.name) + (on ? " on" : " off"));
      TableDriver d(on ? Json::object() : ManualFamily());
      d.Ask("game " + std::to_string(g.id));
      d.Ask("deal 1");
      const int col = g.foundations;
      const int first = g.id == kDeuces.id ? 1 : 0;
      // Two columns show the next cards of foundation 0; a copy of the first waits in the waste.
      d.Lay({});
      // Fills the columns with hearts and then diamonds from the Five up. No red foundation has
      // been started, so none of these cards can go up.
      for (int k = 0; k < g.columns; ++k) d.Set(col + k, CardId(4 + k % 8, 2 + k / 8));
      d.Set(0, CardId(first, 0));
      d.Set(col, CardId(first + 1, 0));
      d.Set(col + 3, CardId(first + 2, 0));
      d.Set(col + 4, CardId(first + 3, 1) + " " + CardId(12, 3));
      d.Set(WasteOf(g), CardId(first + 1, 0));
      d.Settle(col + 4);
      // With the setting on, the laid card is joined by the next two spades from the columns, one
      // making the other playable; with it off, nothing moves.
      EXPECT_EQ(d.Count(0), on ? 3 : 1);
      // The waste's copy came too late: the column's card had gone up first. (Courtyard has
      // since moved it into the emptied column.)
      EXPECT_EQ(d.Count(WasteOf(g)) + d.Count(col), on ? 1 : 2);
    }
  }
}

TEST(BritishSquarePlayTest, TheStockTurnsOneCardAndIsNeverTurnedAgain) {
  TableDriver d(ManualFamily());
  d.Ask("game 91");
  d.Ask("deal 1");
  // The Five of the notation's stock order does not matter here; what counts is that 4 lies on top
  // of 3, so it is turned first, and that the third tap finds the stock empty and must change
  // nothing.
  d.Lay({{8, "5"}, {20, "3d 4d"}});
  d.Ask("tap 20");
  EXPECT_EQ(d.Cards(21), "4");
  d.Ask("tap 20");
  d.Ask("tap 20");
  EXPECT_EQ(d.Cards(21), "4 3");
  EXPECT_EQ(d.Count(20), 0);
}

TEST(BritishSquarePlayTest, TheLastCardsWinTheGame) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 2");
    d.Lay({});
    const bool turning = g.id == kBritishSquare.id;
    const bool deuces = g.id == kDeuces.id;
    for (int f = 0; f < g.foundations; ++f) {
      const int suit = f % 4;
      // Each foundation lacks exactly one card. British Square gets the full climb and the descent
      // to the Two, 25 cards, and waits for an Ace; Deuces waits for an Ace on its King; the other
      // two wait for a King.
      if (turning) {
        d.Set(f, Ranks(0, 12, suit) + " " + Ranks(12, 1, suit));
      } else {
        d.Set(f, deuces ? Ranks(1, 12, suit) : Ranks(0, 11, suit));
      }
      d.Set(g.foundations + f, CardId(turning || deuces ? 0 : 12, suit));
    }
    // British Square is played out by hand; the others go up by themselves after the first.
    for (int f = 0; f < (turning ? g.foundations : 1); ++f) {
      d.Ask("tap " + std::to_string(g.foundations + f));
    }
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    // The driver is new for each game, so the stored count must be exactly 1.
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(BritishSquarePlayTest, ASavedGameKeepsTheColumnDirectionsAndRefusesABadTrailer) {
  TableDriver d(ManualFamily());
  d.Ask("game 90");
  d.Ask("deal 3");
  d.Lay({{4, CardId(6, 0)}, {5, CardId(7, 0)}, {6, CardId(5, 0)}, {7, CardId(8, 0)}});
  Drag(d, 5, 4);  // built up from here on
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("British Square"));
  // The iterators below step back four words from the end, which needs at least that many.
  ASSERT_GE(words.size(), 4u);
  // The four closing words are all zero even though a column already has a direction.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  // Leaving for another game and coming back means the table must be restored from the file.
  d.Ask("game 91");
  d.Ask("game 90");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  Drag(d, 6, 4);
  EXPECT_EQ(d.Count(4), 2) << "still built up";
  Drag(d, 7, 4);
  EXPECT_EQ(d.Count(4), 3);

  words[words.size() - 3] = 1;  // a redeal the game never makes
  testing::WriteWords(d.SaveFile("British Square"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
}

}  // namespace
}  // namespace solvenna
