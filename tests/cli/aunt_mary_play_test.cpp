// Aunt Mary, Brisbane and Australian Patience played through the headless driver: the deals with
// their hidden cards, layout, lifting runs and groups, the column rules of each game, the stock
// that is gone through once, the cards that go up by themselves, a win and the saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// Suit numbers as CardId expects them. They also fix the order of the foundation strings in the
// automatic-play cases, but they don't tie a suit to a foundation pile: other tests start Hearts
// on pile 0.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
// Piles 0 to 3 are the foundations. The drag and tap commands below spell some pile numbers out,
// so "drag 5 1 4" means from the second column, card index 1, to the first column, and depends on
// this value.
constexpr int kColumn = 4;  // the first column

// `waste` and `stock` are pile indices, not card counts. They follow the columns, so they shift
// with the column count and with whether there is a waste.
struct Game {
  int id;
  const char* name;
  int columns;
  int waste;  // -1: none
  int stock;
};

// Six columns take piles 4 to 9, which puts the waste at 10 and the stock at 11. Brisbane's seven
// columns end at 10 and, with no waste, its stock is at 11 too.
constexpr Game kAuntMary{51, "Aunt Mary", 6, 10, 11};
constexpr Game kBrisbane{52, "Brisbane", 7, -1, 11};
constexpr Game kAustralian{53, "Australian Patience", 7, 11, 12};
constexpr Game kGames[] = {kAuntMary, kBrisbane, kAustralian};

// Ranks count from zero, so 0 is the Ace, 5 the Six and 12 the King.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
// The "d" suffix marks a face-down card in the strings given to Lay and returned by Cards. Both
// list a pile from bottom to top.
std::string Down(int rank, int suit) { return C(rank, suit) + "d"; }
// Ace up to `count` cards of `suit`.
std::string FromAce(int suit, int count) {
  // A count of 12 ends at the Queen, one short of a full suit, and a count of 0 gives an empty
  // string.
  std::string run;
  for (int r = 0; r < count; ++r) run += (r ? " " : "") + C(r, suit);
  return run;
}

// Settings with Autocomplete off for the three games, so that no card goes up by itself between
// laying a position and checking it.
Json Manual() { return testing::ManualPlay({"Aunt Mary", "Brisbane", "Australian Patience"}); }

// The game has to be chosen before the deal. Tests that lay their own position still deal first,
// to have a game in play.
void Open(TableDriver& d, const Game& g, int number = 3) {
  d.Ask("game " + std::to_string(g.id));
  d.Ask("deal " + std::to_string(number));
}

// A card left in the stock, so that the position is not won by emptying the table.
std::string StockCard(const Game& g) { return g.waste < 0 ? "" : Down(8, kSpades); }

TEST(AuntMaryPlayTest, EachGameDealsItsColumnsWithTheirHiddenCards) {
  struct Case {
    Game game;
    std::vector<int> cards;   // in each column
    std::vector<int> hidden;  // face down at the bottom of each column
    int stock;
  };
  // Each row accounts for all 52 cards: 36 + 16, then 3 * 8 + 4 * 7 with nothing left over, then
  // 28 + 24.
  const Case cases[] = {
      {kAuntMary, {6, 6, 6, 6, 6, 6}, {0, 1, 2, 3, 4, 5}, 16},
      {kBrisbane, {8, 8, 8, 7, 7, 7, 7}, {0, 1, 2, 3, 4, 5, 6}, 0},
      {kAustralian, {4, 4, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 0, 0, 0}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game.name);
    TableDriver d(Manual());
    Open(d, c.game, 9);
    const Json s = d.State();
    // The stock is the last pile but one, so the list is two longer than its index: 13 piles for
    // Aunt Mary, whose stock is 11.
    ASSERT_EQ(s["piles"].size(), static_cast<std::size_t>(c.game.stock + 2));
    for (int i = 0; i < c.game.columns; ++i) {
      const Json& cards = s["piles"][kColumn + i]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.cards[static_cast<std::size_t>(i)]);
      for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        // The second value of a card is 1 when it is face down. Hidden cards lie at the bottom:
        // with three hidden, cards 0 to 2 give 1 and the rest 0.
        EXPECT_EQ(cards[k][1].get<int>(), k < c.hidden[static_cast<std::size_t>(i)] ? 1 : 0)
            << "column " << i << " card " << k;
      }
    }
    for (int f = 0; f < 4; ++f) EXPECT_EQ(d.Count(f), 0);
    EXPECT_EQ(d.Count(c.game.stock), c.stock);
    if (c.game.waste >= 0) {
      EXPECT_EQ(d.Count(c.game.waste), 0);
    }
    const int flags = s["piles"][c.game.stock]["flags"].get<int>();
    EXPECT_NE(flags & pileflag::kCross, 0) << "never turned back";
    // Brisbane still has a pile at the stock's index, but one without an outline.
    EXPECT_EQ((flags & pileflag::kOutline) != 0, c.game.waste >= 0) << "Brisbane has no stock";
  }
}

TEST(AuntMaryPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    Game game;
    int width, height, pile, x, y;
  };
  // Columns are 32 apart at width 240. Aunt Mary's six start one slot in, at 11 + 32 = 43, below
  // the waste, while the seven of Australian Patience start at 11, below the stock. Doubling the
  // window doubles each coordinate.
  const Case cases[] = {
      {kAuntMary, 240, 291, 0, 107, 5},    {kAuntMary, 240, 291, 3, 203, 5},
      {kAuntMary, 240, 291, 4, 43, 51},    {kAuntMary, 240, 291, 9, 203, 51},
      {kAuntMary, 240, 291, 11, 11, 5},    {kAuntMary, 240, 291, 10, 43, 5},
      {kAustralian, 240, 291, 4, 11, 51},  {kAustralian, 240, 291, 10, 203, 51},
      {kAustralian, 240, 291, 12, 11, 5},  {kAustralian, 240, 291, 11, 43, 5},
      {kAuntMary, 480, 582, 0, 214, 10},   {kAuntMary, 480, 582, 4, 86, 102},
      {kAuntMary, 480, 582, 11, 22, 10},   {kAuntMary, 480, 582, 10, 86, 10},
      {kBrisbane, 480, 582, 4, 22, 102},   {kBrisbane, 480, 582, 10, 406, 102},
      {kAustralian, 480, 582, 11, 86, 10},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game.id));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.game.name << " " << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.game.name << " " << c.width << " pile " << c.pile;
  }
}

TEST(AuntMaryPlayTest, ColumnsTakeWhatEachGameAllows) {
  struct Case {
    Game game;
    std::string target;
    std::string group;  // on a face-down card of column 1, dragged from its first face-up card
    bool accepted;
  };
  // Aunt Mary wants the next lower rank in the other colour, Brisbane the next lower in any suit,
  // Australian Patience the next lower in the same suit. An empty column takes any card in
  // Brisbane but only a King in the other two. Just the lowest card of the group has to fit; those
  // above it may be in no order where the game lifts such groups.
  const Case cases[] = {
      {kAuntMary, C(6, kHearts), C(5, kSpades), true},
      {kAuntMary, C(6, kHearts), C(5, kDiamonds), false},
      {kAuntMary, C(6, kHearts), C(4, kSpades), false},
      {kAuntMary, "", C(11, kSpades), false},
      {kAuntMary, "", C(12, kSpades) + " " + C(11, kHearts), true},
      {kBrisbane, C(6, kHearts), C(5, kHearts), true},
      {kBrisbane, C(6, kHearts), C(5, kSpades) + " " + C(9, kClubs) + " " + C(2, kClubs), true},
      {kBrisbane, C(6, kHearts), C(6, kSpades), false},
      {kBrisbane, "", C(3, kSpades) + " " + C(10, kHearts), true},
      {kAustralian, C(7, kClubs), C(6, kClubs) + " " + C(0, kHearts), true},
      {kAustralian, C(7, kClubs), C(6, kSpades), false},
      {kAustralian, C(7, kHearts), C(6, kClubs), false},
      {kAustralian, "", C(11, kClubs), false},
      {kAustralian, "", C(12, kClubs) + " " + C(3, kHearts), true},
      // Nothing is built on a face-down card.
      {kBrisbane, Down(6, kHearts), C(5, kHearts), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game.name) + " [" + c.target + "] <- " + c.group);
    TableDriver d(Manual());
    Open(d, c.game);
    d.Lay({{kColumn, c.target},
           {kColumn + 1, Down(12, kDiamonds) + " " + c.group},
           {c.game.stock, StockCard(c.game)}});
    const int before = d.Count(kColumn + 1);
    d.Ask("drag 5 1 4");
    // An accepted group leaves only the King of Diamonds that lay beneath it; a refused one leaves
    // the count as it was.
    EXPECT_EQ(d.Count(kColumn + 1), c.accepted ? 1 : before);
  }
}

TEST(AuntMaryPlayTest, WhatMayBeLiftedAndThatOnlySingleCardsGoToTheFoundations) {
  struct Case {
    Game game;
    std::string column;
    int index;
    bool lifted;
  };
  const Case cases[] = {
      {kAuntMary, C(8, kHearts) + " " + C(7, kClubs) + " " + C(6, kDiamonds), 0, true},
      {kAuntMary, C(8, kHearts) + " " + C(7, kHearts), 0, false},
      {kAuntMary, C(8, kHearts) + " " + C(3, kClubs), 0, false},
      {kAuntMary, Down(8, kHearts) + " " + C(7, kClubs), 0, false},
      {kBrisbane, C(8, kHearts) + " " + C(8, kClubs) + " " + C(1, kHearts), 0, true},
      {kBrisbane, Down(8, kHearts) + " " + C(8, kClubs), 0, false},
      {kAustralian, C(2, kHearts) + " " + C(10, kSpades), 0, true},
      {kAustralian, C(2, kHearts) + " " + Down(10, kSpades) + " " + C(9, kClubs), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game.name) + " [" + c.column + "] from " + std::to_string(c.index));
    TableDriver d(Manual());
    Open(d, c.game);
    d.Lay({{kColumn, c.column}, {c.game.stock, StockCard(c.game)}});
    const Json answer = d.Ask("drag 4 " + std::to_string(c.index) + " 5");
    // This reads whether the cards could be lifted, not whether they landed. Aunt Mary's run from
    // the Nine is lifted although the empty column 5 would take only a King.
    EXPECT_EQ(answer.value("dragged", false), c.lifted);
  }
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(Manual());
    Open(d, g);
    // All three games lift this pair, so the refusal below comes from the foundation and not from
    // the lifting rule.
    const std::string pair = C(1, kHearts) + " " + C(0, kSpades);
    d.Lay({{0, C(0, kHearts)}, {kColumn, pair}, {g.stock, StockCard(g)}});
    d.Ask("drag 4 0 0");
    EXPECT_EQ(d.Count(0), 1) << "a group is refused even when its bottom card fits";
    // The single card goes up, and may be taken back onto a Three it fits.
    const std::string three = C(2, g.id == kAustralian.id ? kHearts : kClubs);
    // The Three must accept the Two of Hearts by the column rule: Clubs give Aunt Mary her other
    // colour and suit Brisbane as well, but Australian Patience needs Hearts.
    d.Lay({{0, C(0, kHearts)}, {kColumn, three + " " + C(1, kHearts)}, {g.stock, StockCard(g)}});
    d.Ask("drag 4 1 0");
    EXPECT_EQ(d.Cards(0), FromAce(kHearts, 2));
    d.Ask("drag 0 1 4");
    EXPECT_EQ(d.Cards(kColumn), three + " " + C(1, kHearts));
  }
}

TEST(AuntMaryPlayTest, TheStockIsGoneThroughOnceAndBrisbaneHasNone) {
  for (const Game& g : {kAuntMary, kAustralian}) {
    SCOPED_TRACE(g.name);
    TableDriver d(Manual());
    Open(d, g);
    // The last card listed is the top one, so the Nine is drawn first and ends up under the Four
    // in the waste.
    d.Lay({{g.stock, Down(3, kClubs) + " " + Down(8, kHearts)}, {kColumn, C(12, kSpades)}});
    d.Ask("tap " + std::to_string(g.stock));
    d.Ask("tap " + std::to_string(g.stock));
    EXPECT_EQ(d.Cards(g.waste), C(8, kHearts) + " " + C(3, kClubs));
    d.Ask("tap " + std::to_string(g.stock));
    EXPECT_EQ(d.Count(g.stock), 0) << "no redeal";
    EXPECT_EQ(d.Count(g.waste), 2);
    // One undo takes back the second draw, which shows that the tap on the empty stock left no
    // step of its own.
    d.Ask("undo");
    EXPECT_EQ(d.Cards(g.stock), Down(3, kClubs));
    EXPECT_EQ(d.Cards(g.waste), C(8, kHearts));
  }
  TableDriver d(Manual());
  Open(d, kBrisbane);
  const Json table = d.Table();
  d.Ask("tap 11");
  EXPECT_EQ(d.Table(), table);
  // The ignored tap must not leave an undo step either.
  EXPECT_EQ(d.State()["undo"], 0);
}

TEST(AuntMaryPlayTest, ExposedCardsTurnAndSafeCardsGoUpByEachGamesRule) {
  // A face-down card laid bare is turned whatever the options say, and goes with the move.
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(Manual());
    Open(d, g);
    // A King is used because each of the three games lets it move to the empty column 5.
    d.Lay({{kColumn, Down(9, kHearts) + " " + C(12, kClubs)}, {g.stock, StockCard(g)}});
    d.Ask("drag 4 1 5");
    EXPECT_EQ(d.Cards(kColumn), C(9, kHearts));
    d.Ask("undo");
    EXPECT_EQ(d.Cards(kColumn), Down(9, kHearts) + " " + C(12, kClubs));
  }
  struct Case {
    Game game;
    std::vector<std::string> foundations;  // spades, clubs, hearts, diamonds
    bool up;                               // the Four of Hearts
  };
  // The Hearts are at the Three throughout, so only the other suits decide. Aunt Mary waits for
  // both black Threes, Brisbane for the Threes of all the other suits, and Australian Patience for
  // nothing more. Rows three and four have the same foundations and opposite results.
  const Case cases[] = {
      {kAuntMary, {FromAce(kSpades, 3), "", FromAce(kHearts, 3), ""}, false},
      {kAuntMary, {FromAce(kSpades, 3), FromAce(kClubs, 2), FromAce(kHearts, 3), ""}, false},
      {kAuntMary, {FromAce(kSpades, 3), FromAce(kClubs, 3), FromAce(kHearts, 3), ""}, true},
      {kBrisbane, {FromAce(kSpades, 3), FromAce(kClubs, 3), FromAce(kHearts, 3), ""}, false},
      {kBrisbane,
       {FromAce(kSpades, 3), FromAce(kClubs, 3), FromAce(kHearts, 3), FromAce(kDiamonds, 3)},
       true},
      {kAustralian, {"", "", FromAce(kHearts, 3), ""}, true},
  };
  for (const Case& c : cases) {
    for (bool fromWaste : {false, true}) {
      if (fromWaste && c.game.waste < 0) continue;
      SCOPED_TRACE(std::string(c.game.name) + (fromWaste ? " from the waste" : " from a column") +
                   " " + std::to_string(&c - cases));
      TableDriver d;  // Autocomplete on
      Open(d, c.game);
      const int source = fromWaste ? c.game.waste : kColumn + 2;
      d.Lay({{source, C(3, kHearts)},
             {kColumn + 4, C(12, kClubs)},
             {c.game.stock, StockCard(c.game)}});
      // The foundations must be in place before Settle, which lets the automatic moves run.
      for (int f = 0; f < 4; ++f) d.Set(f, c.foundations[static_cast<std::size_t>(f)]);
      d.Settle(kColumn + 4);
      EXPECT_EQ(d.Count(source), c.up ? 0 : 1);
    }
  }
  // Aces and Twos always; in Australian Patience a whole column in order goes up card by card.
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    Open(d, g);
    d.Lay({{kColumn, C(3, kClubs) + " " + C(1, kSpades) + " " + C(0, kSpades)},
           {kColumn + 1, C(2, kSpades)},
           {g.stock, StockCard(g)}});
    d.Settle(kColumn + 1);
    // The Three of Spades follows only in Australian Patience; the other two games hold it back
    // while the red foundations are empty. The Four of Clubs stays everywhere, as its foundation
    // has not been started.
    EXPECT_EQ(d.Cards(0), g.id == kAustralian.id ? FromAce(kSpades, 3) : FromAce(kSpades, 2));
    EXPECT_EQ(d.Cards(kColumn), C(3, kClubs));
  }
}

TEST(AuntMaryPlayTest, TheLastKingWinsAndADeadEndIsNeverLost) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(Manual());
    Open(d, g);
    // Clears the dealt cards, so that the foundations up to the Queen and the four Kings are the
    // whole table.
    d.Lay({});
    for (int f = 0; f < 4; ++f) {
      d.Set(f, FromAce(f, 12));
      d.Set(kColumn + f, C(12, f));
    }
    for (int f = 0; f < 4; ++f) d.Ask("tap " + std::to_string(kColumn + f));
    EXPECT_TRUE(d.State()["won"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);

    Open(d, g);
    d.Lay({{kColumn, C(5, kHearts)}, {kColumn + 1, C(9, kSpades)}});
    // A Ten fits on a Six in none of the games, so the drag changes nothing, and the game must
    // still report itself in progress with moves left.
    d.Ask("drag 5 0 4");
    EXPECT_TRUE(d.State()["inProgress"].get<bool>());
    EXPECT_TRUE(d.State()["movesLeft"].get<bool>());
  }
}

TEST(AuntMaryPlayTest, ASavedGameComesBackAndAnyRedealCountIsRefused) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(Manual());
    Open(d, g);
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(g.name));
    // Guards the `end() - 4` below, which would be invalid on a shorter file.
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              (std::vector<std::int32_t>{0, 0, 0, 0}));
    const Json before = d.Table();
    // The untouched file has to load first, so that the later refusal can only come from the one
    // changed word.
    ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
    EXPECT_EQ(d.Table(), before);
    words[words.size() - 3] = 1;
    testing::WriteWords(d.SaveFile(g.name), words);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    // A refused load does not fall back to the game that was on the table before it.
    EXPECT_FALSE(d.State()["inProgress"].get<bool>());
  }
}

}  // namespace
}  // namespace solvenna
