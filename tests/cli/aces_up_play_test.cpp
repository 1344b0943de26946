// Aces Up and Firing Squad through the headless driver: the deal, layout, the stock's rows,
// discarding, moves into empty columns and the reserve, the dead end, the win and saved games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::Json;
using testing::TableDriver;

// These numbers go into the driver's "game" command. In the tests that loop over both games, the
// same number also picks the right pile list and statistics name.
constexpr int kAcesUp = 23;
constexpr int kFiringSquad = 101;

// The pile list: discard pile, four columns, stock, (Firing Squad) reserve, transit pile.
constexpr int kDiscard = 0;
// The four columns take indices 1 to 4, so the stock follows at 5 in both games.
constexpr int kStock = 5;
// This index means the reserve in Firing Squad alone. Aces Up has no reserve, so index 6 is its
// transit pile there, and indexing it as a reserve would read the wrong pile.
constexpr int kReserve = 6;
// Takes a column number from 0 to 3 and gives its index in the pile list, so Column(3) is pile 4.
// Driver commands such as "tap 4" use the pile index, not the column number.
int Column(int i) { return 1 + i; }

std::string Game(int id) { return "game " + std::to_string(id); }

TEST(AcesUpPlayTest, BothGamesDealTheSameFourCardsFaceUpFromOneStock) {
  std::vector<Json> dealt;
  // Both games get the same deal number, which is what makes the two sets of columns comparable
  // after the loop.
  for (const int game : {kAcesUp, kFiringSquad}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask(Game(game));
    d.Ask("deal 17");
    const Json s = d.State();
    std::vector<int> kinds;
    for (const Json& p : s["piles"]) kinds.push_back(p["kind"].get<int>());
    if (game == kAcesUp) {
      EXPECT_EQ(kinds, (std::vector<int>{0x400, 0x800, 0x801, 0x802, 0x803, 0x100, 0x1000}));
    } else {
      // The reserve's 0x200 sits between the stock and the transit pile, so the indices up to the
      // stock stay the same for both games.
      EXPECT_EQ(kinds, (std::vector<int>{0x400, 0x800, 0x801, 0x802, 0x803, 0x100, 0x200, 0x1000}));
      EXPECT_TRUE(s["piles"][kReserve]["cards"].empty());
    }
    EXPECT_TRUE(s["piles"][kDiscard]["cards"].empty());
    Json columns = Json::array();
    for (int i = 0; i < 4; ++i) {
      const Json& cards = s["piles"][Column(i)]["cards"];
      ASSERT_EQ(cards.size(), 1u);
      // A card is a pair: its id, then 0 when it lies face up or 1 when it lies face down.
      EXPECT_EQ(cards[0][1], 0);
      columns.push_back(cards);
    }
    dealt.push_back(columns);
    const Json& stock = s["piles"][kStock]["cards"];
    // One card in each of four columns leaves 52 - 4 = 48.
    EXPECT_EQ(stock.size(), 48u);
    for (const Json& c : stock) EXPECT_EQ(c[1], 1);
    EXPECT_TRUE(s["movesLeft"].get<bool>());
  }
  EXPECT_EQ(dealt[0], dealt[1]);
}

TEST(AcesUpPlayTest, TheColumnsAreCentredWithTheStockLeftAndTheDiscardPileRight) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  // Columns stand 35 apart in the small window, from 54 to 159. The stock is one step left of them
  // (54 - 35 = 19) and the discard pile one step right (159 + 35 = 194). The window of twice the
  // size doubles each position, so Column(2) is at 108 + 2 * 70 = 248.
  const Case cases[] = {
      {240, 291, kAcesUp, Column(0), 54, 40},      {240, 291, kAcesUp, Column(3), 159, 40},
      {240, 291, kAcesUp, kStock, 19, 25},         {240, 291, kAcesUp, kDiscard, 194, 25},
      {240, 291, kFiringSquad, kReserve, 194, 74}, {480, 582, kAcesUp, Column(0), 108, 80},
      {480, 582, kAcesUp, Column(2), 248, 80},     {480, 582, kAcesUp, kStock, 38, 50},
      {480, 582, kAcesUp, kDiscard, 388, 50},      {480, 582, kFiringSquad, kReserve, 388, 148},
  };
  for (const Case& c : cases) {
    // The window size is given when the driver is built, so each case needs its own driver.
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask(Game(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(AcesUpPlayTest, EachStockTapDealsARowThatUndoTakesBack) {
  TableDriver d;
  d.Ask(Game(kAcesUp));
  d.Ask("deal 3");
  // The whole table is kept, so the comparison after the undo also covers the order of the stock
  // and the way the cards face.
  const Json dealt = d.Table();
  d.Ask("tap 5");
  Json s = d.State();
  for (int i = 0; i < 4; ++i) {
    const Json& cards = s["piles"][Column(i)]["cards"];
    // The size is asserted before cards[1] is read, because indexing a constant array past its end
    // is not allowed.
    ASSERT_EQ(cards.size(), 2u) << "column " << i;
    EXPECT_EQ(cards[1][1], 0) << "column " << i;
  }
  EXPECT_EQ(s["piles"][kStock]["cards"].size(), 44u);
  d.Ask("undo");
  EXPECT_EQ(d.Table(), dealt);

  // Twelve rows empty the stock, which is never refilled.
  d.Lay({{kStock, "1d 2d 3d 4d 5d 6d 7d 8d"}});
  // Lay empties the piles it is not given, so the columns start bare. The last card listed is the
  // top one: the first tap deals 8 7 6 5 from left to right and the second 4 3 2 1, which gives "8
  // 4" in the first column and "5 1" in the fourth.
  d.Ask("tap 5");
  d.Ask("tap 5");
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Cards(Column(0)), "8 4");
  EXPECT_EQ(d.Cards(Column(3)), "5 1");
  const Json last = d.Table();
  // A tap on the empty stock must leave the table as it is, with no cards brought back from the
  // columns.
  d.Ask("tap 5");
  EXPECT_EQ(d.Table(), last);
  EXPECT_TRUE(d.State()["piles"][kStock]["flags"].get<int>() & 0x08) << "crossed marker";
}

TEST(AcesUpPlayTest, ATopCardIsDiscardedOnlyUnderAHigherTopCardOfItsSuitInAnotherColumn) {
  struct Case {
    const char* what;
    std::vector<std::string> columns;
    int tapped;
    bool discarded;
  };
  // An id is 13 * suit + rank with the Ace as 0, so 4 and 9 share a suit, while 20 and 22 belong
  // to the next one. The last card of a column is its top: in "9 4" the 9 is covered by the 4 and
  // cannot justify discarding it.
  const Case cases[] = {
      {"higher of the suit elsewhere", {"4", "9"}, 0, true},
      {"the higher card itself", {"4", "9"}, 1, false},
      {"another suit", {"9", "22"}, 0, false},
      {"an Ace is above the King", {"12", "0"}, 0, true},
      {"an Ace is never discarded", {"12", "0"}, 1, false},
      {"a higher card covered in its own column", {"9 4", "20"}, 0, false},
      {"a higher card covered in another column", {"4", "9 20"}, 0, false},
  };
  TableDriver d;
  d.Ask(Game(kAcesUp));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Ask("deal 1");
    // One card stays in the stock so that a position without a discard is not a dead end, which
    // would end the game.
    d.Lay({{kStock, "30d"}});
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      d.Set(Column(static_cast<int>(i)), c.columns[i]);
    }
    const int before = d.Count(Column(c.tapped));
    d.Ask("tap " + std::to_string(Column(c.tapped)));
    EXPECT_EQ(d.Count(kDiscard), c.discarded ? 1 : 0);
    EXPECT_EQ(d.Count(Column(c.tapped)), c.discarded ? before - 1 : before);
    // The last character is read only when a discard is expected, since back() on an empty string
    // is undefined. The "d" ending marks a card lying face down.
    if (c.discarded) {
      EXPECT_EQ(d.Cards(kDiscard).back(), 'd') << "the discard shows a back";
    }
  }
}

TEST(AcesUpPlayTest, ACardDraggedToTheDiscardPileIsTurnedDownAndUndoneWithTheDrag) {
  TableDriver d;
  d.Ask(Game(kAcesUp));
  d.Ask("deal 1");
  d.Lay({{Column(0), "4"}, {Column(1), "9"}, {kStock, "30d"}});
  // The numbers are source pile, card index in that pile and target pile. The card leaves as "4"
  // and arrives as "4d", and the single undo below has to reverse both the move and the turning.
  d.Ask("drag 1 0 0");
  EXPECT_EQ(d.Cards(kDiscard), "4d");
  d.Ask("undo");
  EXPECT_EQ(d.Cards(Column(0)), "4");
  EXPECT_EQ(d.Count(kDiscard), 0);
  // The higher card may not go.
  d.Ask("drag 2 0 0");
  EXPECT_EQ(d.Cards(Column(1)), "9");
  EXPECT_EQ(d.Count(kDiscard), 0);
}

TEST(AcesUpPlayTest, OnlyEmptyColumnsAndAnEmptyReserveTakeACard) {
  struct Case {
    int game;
    const char* what;
    std::vector<std::pair<int, std::string>> piles;
    int from, index, to;
    bool accepted;
  };
  // Piles 1 and 2 are columns. In the covered case index 0 is the 5 lying under the 7. In the last
  // case the 7 is lower than the 9 of its suit on a column, so a column card would qualify for
  // discarding, but the reserve's card may not go there.
  const Case cases[] = {
      {kAcesUp, "column to an empty column", {{1, "5"}}, 1, 0, 2, true},
      {kAcesUp, "column to a column", {{1, "5"}, {2, "7"}}, 1, 0, 2, false},
      {kAcesUp, "a covered card", {{1, "5 7"}}, 1, 0, 2, false},
      {kAcesUp, "the stock's top card", {{5, "7d"}}, 5, 0, 2, false},
      {kFiringSquad, "column to the empty reserve", {{1, "5"}}, 1, 0, kReserve, true},
      {kFiringSquad, "column to a full reserve", {{1, "5"}, {6, "7"}}, 1, 0, kReserve, false},
      {kFiringSquad, "reserve to an empty column", {{6, "7"}}, kReserve, 0, 2, true},
      {kFiringSquad, "reserve to a column", {{6, "7"}, {2, "8"}}, kReserve, 0, 2, false},
      {kFiringSquad, "reserve to the discard pile", {{6, "7"}, {2, "9"}}, kReserve, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableDriver d;
    d.Ask(Game(c.game));
    d.Ask("deal 1");
    d.Lay({});
    for (const auto& [pile, cards] : c.piles) d.Set(pile, cards);
    // The stock case brings its own card. The others get one here, so that a refused move does not
    // leave a lost game.
    if (c.from != kStock) d.Set(kStock, "30d");
    const std::string source = d.Cards(c.from);
    const int before = d.Count(c.to);
    const Json answer = d.Ask("drag " + std::to_string(c.from) + " " + std::to_string(c.index) +
                              " " + std::to_string(c.to));
    // The counts below cannot judge this case, because the row dealt by the tap may itself change
    // the target column.
    if (c.from == kStock) {
      // Not lifted: the press counts as a tap, which deals the row.
      EXPECT_FALSE(answer["dragged"].get<bool>());
      continue;
    }
    EXPECT_EQ(d.Count(c.to), c.accepted ? before + 1 : before);
    if (!c.accepted) {
      EXPECT_EQ(d.Cards(c.from), source) << "the card went home";
    }
  }
}

TEST(AcesUpPlayTest, NoDiscardAndAnEmptyStockIsLostEvenWithAnEmptyColumnButNotWithAFreeReserve) {
  for (const int game : {kAcesUp, kFiringSquad}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask(Game(game));
    d.Ask("deal 1");
    // The three cards are of different suits, so none can be discarded, and column 2 and the stock
    // are empty.
    d.Lay({{Column(0), "5"}, {Column(1), "20"}, {Column(3), "30"}});
    // Laying out cards is not a move. Settle makes the game react to the position, and here that
    // is when the loss is recorded.
    d.Settle(Column(0));
    Json s = d.State();
    const std::string name = game == kAcesUp ? "Aces Up" : "Firing Squad";
    if (game == kAcesUp) {
      EXPECT_FALSE(s["inProgress"].get<bool>());
      EXPECT_FALSE(s["won"].get<bool>());
      EXPECT_EQ(d.Stored(name, "Loses"), 1);
      continue;
    }
    EXPECT_TRUE(s["inProgress"].get<bool>()) << "the reserve is free";
    // This fills the reserve and empties another column. Two bare columns still do not count as a
    // way on, so the game is now lost.
    d.Ask("drag 1 0 6");
    s = d.State();
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(name, "Loses"), 1);
  }
}

TEST(AcesUpPlayTest, TheLastDiscardLeavingTheFourAcesWins) {
  std::string rest;
  for (int id = 0; id < 52; ++id) {
    // This leaves out the four Aces (0, 13, 26 and 39) and the King 12, so 47 cards go face down
    // to the discard pile and the columns hold the other five.
    if (id % 13 != 0 && id != 12) rest += (rest.empty() ? "" : " ") + std::to_string(id) + "d";
  }
  for (const int game : {kAcesUp, kFiringSquad}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask(Game(game));
    d.Ask("deal 1");
    d.Lay({{kDiscard, rest},
           {Column(0), "0"},
           {Column(1), "13"},
           {Column(2), "26"},
           {Column(3), "39 12"}});
    // Pile 4 is the last column, where the King 12 covers the Ace 39. The Ace 0 of the King's suit
    // tops the first column and ranks above it, so the King goes and just the Aces remain.
    d.Ask("tap 4");
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(game == kAcesUp ? "Aces Up" : "Firing Squad", "Wins"), 1);
  }
}

TEST(AcesUpPlayTest, TheSavedGameEndsInFourReservedWordsAndIsCheckedOnLoad) {
  for (const int game : {kAcesUp, kFiringSquad}) {
    SCOPED_TRACE(game);
    const std::string name = game == kAcesUp ? "Aces Up" : "Firing Squad";
    TableDriver d;
    d.Ask(Game(game));
    d.Ask("deal 9");
    d.Ask("tap 5");
    const Json table = d.Table();
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(name));
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              (std::vector<std::int32_t>{0, 0, 0, 0}));
    // Another deal replaces the table, so the comparison after loading cannot succeed on cards
    // that were simply left lying.
    d.Ask("deal 10");
    ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
    EXPECT_EQ(d.Table(), table);

    // A trailer a word short, or one word too long, is not a saved game of this game.
    for (const bool longer : {false, true}) {
      // Each round starts from the good words, so the damage of the first does not carry over into
      // the second.
      std::vector<std::int32_t> damaged = words;
      if (longer) {
        damaged.push_back(0);
      } else {
        damaged.pop_back();
      }
      testing::WriteWords(d.SaveFile(name), damaged);
      EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << (longer ? "longer" : "shorter");
    }
  }
}

}  // namespace
}  // namespace solvenna
