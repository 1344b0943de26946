// Freecell, Baker's Game and Eight Off through the headless driver: layouts, the deal, the
// supermove limit, building, automatic play, the dead end, the win and saved games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

constexpr int kFreecell = 1;
constexpr int kBakersGame = 11;
constexpr int kEightOff = 12;

// The pile list: free cells, four foundations, eight columns, the transit pile.
int Cells(int game) { return game == kEightOff ? 8 : 4; }
// Foundations start right after the cells: piles 4 to 7 in Freecell and Baker's Game, 8 to 11 in
// Eight Off.
int Foundation(int game, int i) { return Cells(game) + i; }
// The 4 skips the foundations, so the columns are piles 8 to 15, or 12 to 19 in Eight Off. Going
// through these helpers lets one test body serve all three games.
int Column(int game, int i) { return Cells(game) + 4 + i; }

TEST(FreecellPlayTest, DealsAllCardsFaceUpIntoEightColumns) {
  // No Ace leaves the columns by itself before the deal is looked at.
  TempDir dir("solvenna-freecell-deal");
  PlayOptions options;
  options.settingsFile =
      SettingsFile(dir, AutocompleteOff({"Freecell", "Baker's Game", "Eight Off"}));
  std::vector<int> firstDeal;
  for (int game : {kFreecell, kBakersGame, kEightOff}) {
    SCOPED_TRACE(game);
    TableDriver table(game, options);
    const Json state = table.State();
    // This gives 17 piles with four cells and 21 with eight.
    ASSERT_EQ(static_cast<int>(state["piles"].size()), Cells(game) + 4 + 8 + 1);
    std::vector<int> kinds;
    for (const Json& pile : state["piles"]) kinds.push_back(pile["kind"].get<int>());
    EXPECT_EQ(kinds.front(), 0x100);
    EXPECT_EQ(kinds[static_cast<std::size_t>(Foundation(game, 0))], 0x200);
    EXPECT_EQ(kinds[static_cast<std::size_t>(Column(game, 7))], 0x407);
    EXPECT_EQ(kinds.back(), 0x800);
    for (int i = 0; i < Cells(game); ++i) EXPECT_EQ(table.Count(i), 0) << "cell " << i;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(table.Count(Foundation(game, i)), 0);
      EXPECT_EQ(state["piles"][Foundation(game, i)]["marker"], 0) << "the Ace marker";
    }
    std::vector<int> columns;
    for (int i = 0; i < 8; ++i) {
      const Json& pile = state["piles"][Column(game, i)];
      // 4 x 7 + 4 x 6 = 52, so the whole deck is in the columns.
      EXPECT_EQ(pile["cards"].size(), i < 4 ? 7u : 6u) << "column " << i;
      for (const Json& card : pile["cards"]) {
        EXPECT_EQ(card[1], 0);
        // Ids are gathered column by column, so the comparison below covers the order of the cards
        // as well as which cards were dealt.
        columns.push_back(card[0].get<int>());
      }
    }
    EXPECT_TRUE(state["inProgress"].get<bool>());
    // The same shuffle and the same deal in all three games.
    if (firstDeal.empty()) firstDeal = columns;
    // On the first pass the deal is compared with itself. The check starts to count with the
    // second game.
    EXPECT_EQ(columns, firstDeal);
  }
}

TEST(FreecellPlayTest, LayoutFollowsTheWidth) {
  struct Case {
    int game;
    int width;
    int cellX[2];  // first and last cell
    int cellY;
    int foundationX[2];
    int foundationY;
    int columnX[2];
    int columnY;
    int columnHeight;  // seven cards
  };
  // Each number at width 480 is twice the one at 240 while the 640 stays the same, so the layout
  // must scale with the width. Freecell has cells and foundations in one row, whereas Eight Off
  // puts its cells below the foundations, at 47 against 3.
  const Case cases[] = {
      {kFreecell, 240, {5, 89}, 5, {123, 207}, 5, {5, 208}, 51, 101},
      {kFreecell, 480, {10, 178}, 10, {246, 414}, 10, {10, 416}, 102, 202},
      {kEightOff, 240, {5, 208}, 47, {63, 150}, 3, {5, 208}, 91, 95},
      {kEightOff, 480, {10, 416}, 94, {126, 300}, 6, {10, 416}, 182, 190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " at " + std::to_string(c.width));
    TableDriver table(c.game, PlayOptions{c.width, 640, {}, {}});
    const Json piles = table.State()["piles"];
    auto at = [&](int pile) {
      return std::make_pair(piles[pile]["x"].get<int>(), piles[pile]["y"].get<int>());
    };
    EXPECT_EQ(at(0), std::make_pair(c.cellX[0], c.cellY));
    EXPECT_EQ(at(Cells(c.game) - 1), std::make_pair(c.cellX[1], c.cellY));
    EXPECT_EQ(at(Foundation(c.game, 0)), std::make_pair(c.foundationX[0], c.foundationY));
    EXPECT_EQ(at(Foundation(c.game, 3)), std::make_pair(c.foundationX[1], c.foundationY));
    EXPECT_EQ(at(Column(c.game, 0)), std::make_pair(c.columnX[0], c.columnY));
    EXPECT_EQ(at(Column(c.game, 7)), std::make_pair(c.columnX[1], c.columnY));
    // The table is already dealt once the driver is built, so column 0 holds seven cards here.
    EXPECT_EQ(piles[Column(c.game, 0)]["h"], c.columnHeight);
  }
}

TEST(FreecellPlayTest, RunsAreLiftedUpToTheSupermoveLimit) {
  // An alternating run of eleven cards, King of spades at the bottom.
  std::vector<int> run;
  // Even ranks are spades and odd ones hearts, with the Ace as 0: the King is 12 and black, the
  // Queen 11 and red. Stopping at the Three leaves out the Aces and Twos, so nothing can start a
  // foundation.
  for (int rank = kKing; rank >= kThree; --rank)
    run.push_back(CardId(rank, rank % 2 == 0 ? kSpades : kHearts));
  // Cards that block cells and columns without building on anything.
  std::vector<int> fillers;
  // Clubs and diamonds never repeat a card of the run, and starting at Three keeps the fillers off
  // the empty foundations too.
  for (int rank = kThree; rank <= kKing; ++rank) {
    fillers.push_back(CardId(rank, kClubs));
    fillers.push_back(CardId(rank, kDiamonds));
  }
  struct Case {
    int emptyCells;
    int emptyColumns;
    int limit;
  };
  // These limits equal the empty cells plus one, times the empty columns, counting at least one
  // column. One cell and three columns give 2 x 3 = 6, four cells and two columns 5 x 2 = 10, and
  // three cells with no column 4.
  const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {3, 0, 4}, {2, 1, 3}, {1, 3, 6}, {4, 2, 10}};
  TableDriver table(kFreecell);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.emptyCells) + " cells, " + std::to_string(c.emptyColumns) +
                 " columns");
    std::vector<std::pair<int, std::vector<int>>> piles{{Column(kFreecell, 0), run}};
    // Both loops below advance the same index, so no filler is laid twice. The fullest case needs
    // 4 + 7 = 11 of the 22.
    std::size_t next = 0;
    for (int cell = c.emptyCells; cell < 4; ++cell) piles.push_back({cell, {fillers[next++]}});
    for (int i = 1 + c.emptyColumns; i < 8; ++i) {
      piles.push_back({Column(kFreecell, i), {fillers[next++]}});
    }
    const int source = Column(kFreecell, 0);
    // Without an empty column the run has nowhere to go, so it is dropped back on its own column
    // and only the lifting is checked.
    const int target = c.emptyColumns > 0 ? Column(kFreecell, 1) : source;
    const int size = static_cast<int>(run.size());
    table.Position(piles);
    // The index names the lowest card lifted. With eleven cards and a limit of 4, index 6 would
    // lift five and index 7 lifts four. The refused drag comes first because an accepted one
    // shortens the column and shifts the count.
    EXPECT_FALSE(table.Drag(source, size - c.limit - 1, target)) << "one card over the limit";
    EXPECT_TRUE(table.Drag(source, size - c.limit, target));
    if (target != source) {
      // The target began empty, so its size is the number of cards that moved.
      EXPECT_EQ(table.Count(target), c.limit);
    }
  }
}

TEST(FreecellPlayTest, ColumnsAreBuiltByEachVariantsRule) {
  struct Case {
    int game;
    std::vector<int> target;  // the column dropped on
    int card;
    bool accepted;
  };
  const int ten = CardId(kTen, kSpades);
  // A Ten of spades is offered Nines of its own suit, of the other black suit and of a red one.
  // Freecell takes only the red Nine, the other two games only the spade. The empty columns take
  // cards that are not Kings.
  const Case cases[] = {
      {kFreecell, {ten}, CardId(kNine, kHearts), true},
      {kFreecell, {ten}, CardId(kNine, kClubs), false},
      {kFreecell, {ten}, CardId(kNine, kSpades), false},
      {kFreecell, {ten}, CardId(kEight, kHearts), false},
      {kFreecell, {}, CardId(kFive, kDiamonds), true},
      {kBakersGame, {ten}, CardId(kNine, kSpades), true},
      {kBakersGame, {ten}, CardId(kNine, kClubs), false},
      {kBakersGame, {ten}, CardId(kNine, kHearts), false},
      {kBakersGame, {}, CardId(kQueen, kHearts), true},
      {kEightOff, {ten}, CardId(kNine, kSpades), true},
      {kEightOff, {ten}, CardId(kNine, kHearts), false},
      {kEightOff, {}, CardId(kThree, kClubs), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": card " + std::to_string(c.card));
    TableDriver table(c.game);
    const int from = Column(c.game, 0);
    const int to = Column(c.game, 1);
    table.Position({{from, {CardId(kKing, kDiamonds), c.card}}, {to, c.target}});
    // Drag reports that the card was lifted, not that the target took it, so it is true for
    // refused drops as well. Acceptance has to be read from the counts.
    EXPECT_TRUE(table.Drag(from, 1, to));
    EXPECT_EQ(table.Count(to), static_cast<int>(c.target.size()) + (c.accepted ? 1 : 0));
    // A refused card returns to its column, on top of the King.
    EXPECT_EQ(table.Count(from), c.accepted ? 1 : 2);
  }
}

TEST(FreecellPlayTest, CellsAndFoundationsTakeSingleCardsAndFoundationsGiveThemBack) {
  TableDriver table(kFreecell);
  const int column = Column(kFreecell, 0);
  const int foundation = Foundation(kFreecell, 0);
  // A run of two may be lifted, but neither an empty cell nor the foundation takes it.
  table.Position({{column, {CardId(kTen, kClubs), CardId(kNine, kSpades), CardId(kEight, kHearts)}},
                  {foundation, FromAce(kHearts, 7)},
                  {Column(kFreecell, 1), {CardId(kNine, kClubs)}}});
  // True again means only lifted: the pair comes back, as the empty cell shows.
  EXPECT_TRUE(table.Drag(column, 1, 0));
  EXPECT_EQ(table.Count(0), 0);
  EXPECT_TRUE(table.Drag(column, 2, foundation));
  EXPECT_EQ(table.Count(foundation), 8) << "a single card goes up";
  // This is the same drag as before, but with the Eight gone index 1 is the top card, so a single
  // Nine travels and the cell takes it.
  EXPECT_TRUE(table.Drag(column, 1, 0));
  EXPECT_EQ(table.Ids(0), std::vector<int>{CardId(kNine, kSpades)});
  // The Eight comes back down onto the black Nine.
  EXPECT_TRUE(table.Drag(foundation, 7, Column(kFreecell, 1)));
  EXPECT_EQ(table.Ids(Column(kFreecell, 1)),
            (std::vector<int>{CardId(kNine, kClubs), CardId(kEight, kHearts)}));
  // A tap sends the top card of a cell or column to its foundation.
  table.Tap(Column(kFreecell, 1));
  EXPECT_EQ(table.Count(foundation), 8);
  // Set replaces this one pile and leaves the rest, so the foundation still ends in the Eight and
  // takes the Nine.
  table.Set(1, {CardId(kNine, kHearts)});
  table.Tap(1);
  EXPECT_EQ(table.Count(foundation), 9);
  EXPECT_EQ(table.Count(1), 0);
}

// Black foundations hold four and three cards, red ones two each; the red Threes and the black
// Five lie free.
void LayAutoPlayPosition(TableDriver& table, int game) {
  table.Position({{Foundation(game, 0), FromAce(kSpades, 4)},
                  {Foundation(game, 1), FromAce(kClubs, 3)},
                  {Foundation(game, 2), FromAce(kHearts, 2)},
                  {Foundation(game, 3), FromAce(kDiamonds, 2)},
                  {0, {CardId(kThree, kHearts)}},
                  {Column(game, 0), {CardId(kFive, kSpades)}},
                  {Column(game, 1), {CardId(kThree, kDiamonds)}},
                  {Column(game, 2), {CardId(kKing, kClubs), CardId(kQueen, kDiamonds)}}});
}

TEST(FreecellPlayTest, AutomaticPlayIsCautiousInFreecellAndEagerInBakersGame) {
  struct Case {
    int game;
    bool autocomplete;
    std::vector<int> upCounts;  // foundation sizes after the automatic moves
  };
  // Counts run spades, clubs, hearts, diamonds. The eager games also play the Five of spades,
  // taking that pile from 4 to 5. Freecell holds it back because the red foundations get no
  // further than three.
  const Case cases[] = {
      // Both black foundations hold two cards, so the red Threes go; the Five waits for the red
      // foundations to reach four.
      {kFreecell, true, {4, 3, 3, 3}},
      {kBakersGame, true, {5, 3, 3, 3}},
      {kEightOff, true, {5, 3, 3, 3}},
      {kFreecell, false, {4, 3, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + (c.autocomplete ? " on" : " off"));
    TempDir dir("solvenna-freecell-auto");
    PlayOptions options;
    // Empty settings leave automatic play on. The switch is kept under the game's name, and the
    // only case with it off is Freecell.
    options.settingsFile = SettingsFile(dir, c.autocomplete ? "{}" : AutocompleteOff({"Freecell"}));
    TableDriver table(c.game, options);
    LayAutoPlayPosition(table, c.game);
    // Any move of the player sets automatic play going.
    ASSERT_TRUE(table.Drag(Column(c.game, 2), 1, Column(c.game, 3)));
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) counts.push_back(table.Count(Foundation(c.game, i)));
    EXPECT_EQ(counts, c.upCounts);
  }
}

TEST(FreecellPlayTest, ADeadEndIsLostAndCounted) {
  TempDir dir("solvenna-freecell-lost");
  PlayOptions options;
  options.settingsFile = SettingsFile(dir, "{}");
  TableDriver table(kFreecell, options);
  // Black cards on every column, red ones in the cells: nothing fits anywhere once the last
  // cell is taken.
  const int tops[] = {CardId(kFive, kSpades), CardId(kSeven, kSpades), CardId(kNine, kSpades),
                      CardId(kJack, kSpades), CardId(kKing, kSpades),  CardId(kThree, kClubs),
                      CardId(kFive, kClubs)};
  // The cards in play are Threes, Fives, Sevens, Nines, Jacks and a King, so no two are one rank
  // apart and nothing can be built. With no Ace among them the foundations stay shut. Cell 3 is
  // left free as the last way out.
  std::vector<std::pair<int, std::vector<int>>> piles{
      {0, {CardId(kThree, kHearts)}},
      {1, {CardId(kFive, kHearts)}},
      {2, {CardId(kSeven, kHearts)}},
      {Column(kFreecell, 0), {CardId(kThree, kSpades), CardId(kNine, kHearts)}}};
  // Column 0 already holds the Three and the Nine, so the tops fill columns 1 to 7 and none is
  // empty.
  for (int i = 0; i < 7; ++i) piles.push_back({Column(kFreecell, i + 1), {tops[i]}});
  table.Position(piles);
  EXPECT_TRUE(table.State()["movesLeft"].get<bool>());
  // The Nine takes the last cell and uncovers the Three of spades, which fits nowhere either. The
  // loss must be noticed right after this move.
  EXPECT_TRUE(table.Drag(Column(kFreecell, 0), 1, 3));
  const Json state = table.State();
  EXPECT_FALSE(state["movesLeft"].get<bool>());
  EXPECT_FALSE(state["inProgress"].get<bool>());
  EXPECT_FALSE(state["won"].get<bool>());
  EXPECT_EQ(StoredValue(options.settingsFile, "Freecell", "Loses"), 1);
  EXPECT_EQ(StoredValue(options.settingsFile, "Freecell", "Wins"), 0);
}

TEST(FreecellPlayTest, TheLastKingsGoUpByThemselvesAndWin) {
  for (int game : {kFreecell, kBakersGame, kEightOff}) {
    SCOPED_TRACE(game);
    TempDir dir("solvenna-freecell-won");
    PlayOptions options;
    options.settingsFile = SettingsFile(dir, "{}");
    TableDriver table(game, options);
    std::vector<std::pair<int, std::vector<int>>> piles;
    const Suit suits[] = {kSpades, kClubs, kHearts, kDiamonds};
    for (int i = 0; i < 4; ++i) {
      // Twelve cards from the Ace end in the Queen, so each foundation lacks just its King.
      piles.push_back({Foundation(game, i), FromAce(suits[i], 12)});
      piles.push_back({Column(game, i), {CardId(kKing, suits[i])}});
    }
    table.Position(piles);
    // The tap sends up the first King only. The other three must follow by automatic play, which
    // the empty settings leave on.
    table.Tap(Column(game, 0));
    const Json state = table.State();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Count(Foundation(game, i)), 13);
    EXPECT_TRUE(state["won"].get<bool>());
    EXPECT_FALSE(state["inProgress"].get<bool>());
    const std::string name = state["name"].get<std::string>();
    // Each game gets its own settings file, so the count is 1 every time. The wins are stored
    // under the name the state reports.
    EXPECT_EQ(StoredValue(options.settingsFile, name, "Wins"), 1);
  }
}

}  // namespace
}  // namespace solvenna::testing
