// The Yukon family played through the headless driver: the deal, the layouts, lifting any face-up
// card with what lies on it, each game's column rule and the kings-only setting, foundations and
// cells, automatic moves, the win tests and the saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::kClubs;
using testing::kDiamonds;
using testing::kEight;
using testing::kFive;
using testing::kFour;
using testing::kHearts;
using testing::kSeven;
using testing::kSix;
using testing::kSpades;
using testing::kTen;
using testing::kThree;
using testing::kTwo;
using testing::TableDriver;

struct Game {
  int id;
  const char* name;
  int firstColumn;  // the foundations come first where there are any
  int cells;
};

constexpr Game kGames[] = {
    {8, "Yukon", 4, 0},   {108, "Yukon Cells", 4, 2}, {10, "Russian Solitaire", 4, 0},
    {89, "Alaska", 4, 0}, {107, "Yukon Kings", 0, 0}, {106, "Yukon Spider", 0, 0},
};

const Game& GameOf(int id) {
  for (const Game& g : kGames) {
    if (g.id == id) return g;
  }
  return kGames[0];
}

int DeckOf(const Game& g) { return g.firstColumn + 7 + g.cells; }

std::string Ids(std::initializer_list<int> ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
  return text;
}

// Autocomplete off for every game, so a position stays as it was laid.
Json ManualPlay() {
  Json settings = Json::object();
  for (const Game& g : kGames) settings[g.name] = {{"Autocomplete", 0}};
  return settings;
}

TEST(YukonPlayTest, EachGameDealsATriangleAndTheRestFaceUp) {
  TableDriver d(ManualPlay());
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 7");
    // A game that left cards in its cells deals afresh with empty ones.
    if (g.cells > 0) {
      d.Set(g.firstColumn + 7, d.Cards(g.firstColumn));
      d.Set(g.firstColumn, "");
      d.Ask("deal 8");
    }
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), DeckOf(g) + 2);
    int cards = 0;
    for (const Json& pile : s["piles"]) cards += static_cast<int>(pile["cards"].size());
    EXPECT_EQ(cards, 52);
    for (int f = 0; f < g.firstColumn; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int c = 0; c < g.cells; ++c)
      EXPECT_TRUE(s["piles"][g.firstColumn + 7 + c]["cards"].empty());
    EXPECT_TRUE(s["piles"][DeckOf(g)]["cards"].empty());
    for (int col = 0; col < 7; ++col) {
      const Json& pile = s["piles"][g.firstColumn + col];
      EXPECT_EQ(pile["marker"], 17);
      const Json& column = pile["cards"];
      // Column 0 holds one face-up card; column i has i face down under five face up.
      ASSERT_EQ(static_cast<int>(column.size()), col == 0 ? 1 : col + 5) << "column " << col;
      for (int k = 0; k < static_cast<int>(column.size()); ++k) {
        EXPECT_EQ(column[k][1], k < col ? 1 : 0) << "column " << col << " card " << k;
      }
    }
  }
}

TEST(YukonPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // 240 wide: slots 32 apart, foundations right-aligned on top, the columns under them.
      {240, 291, 8, 0, 107, 5},
      {240, 291, 8, 3, 203, 5},
      {240, 291, 8, 4, 11, 51},
      {240, 291, 8, 10, 203, 51},
      {240, 291, 8, 11, 107, 224},  // the deck
      {240, 291, 108, 11, 11, 5},   // the cells over the first two columns
      {240, 291, 108, 12, 43, 5},
      // No foundations: seven columns spread over the width from the top.
      {240, 291, 107, 0, 6, 6},
      {240, 291, 106, 6, 204, 6},
      {240, 291, 107, 7, 105, 223},
      // 480 wide, scale 2.
      {480, 582, 10, 0, 214, 10},
      {480, 582, 89, 4, 22, 102},
      {480, 582, 8, 11, 214, 449},
      {480, 582, 108, 12, 86, 10},
      {480, 582, 107, 0, 12, 12},
      {480, 582, 106, 6, 408, 12},
      {480, 582, 106, 7, 210, 447},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " game " + std::to_string(c.game) + " pile " +
                 std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  // The deck is never drawn, dropped on or touched.
  TableDriver d;
  for (const Game& g : kGames) {
    d.Ask("game " + std::to_string(g.id));
    EXPECT_EQ(d.State()["piles"][DeckOf(g)]["flags"].get<int>() & 0x25, 0) << g.name;
  }
}

TEST(YukonPlayTest, EachGameBuildsByItsOwnColumnRule) {
  const std::string h6 = std::to_string(CardId(kSix, kHearts));
  // A disordered group lying on the Six of hearts goes with it.
  const std::string h6Group = Ids({CardId(kSix, kHearts), CardId(kAce, kSpades),
                                   CardId(kTen, kDiamonds), CardId(kFour, kHearts)});
  const std::string s7 = std::to_string(CardId(kSeven, kSpades));
  const std::string h7 = std::to_string(CardId(kSeven, kHearts));
  const std::string h5 = std::to_string(CardId(kFive, kHearts));
  const std::string sA = std::to_string(CardId(kAce, kSpades));
  const std::string dA = std::to_string(CardId(kAce, kDiamonds));
  const std::string hK = std::to_string(CardId(kKing, kHearts));
  const std::string hKGroup =
      Ids({CardId(kKing, kHearts), CardId(kFour, kSpades), CardId(kEight, kClubs)});
  struct Case {
    int game;
    std::string target;
    std::string mover;
    int index;
    bool accepted;
  };
  const Case cases[] = {
      // Yukon: one rank lower in the other colour, whatever lies on the card.
      {8, s7, h6Group, 0, true},
      {8, h7, h6Group, 0, false},
      {8, s7, Ids({CardId(kSix, kSpades)}), 0, false},
      {108, s7, h6Group, 0, true},
      {8, s7, Ids({CardId(kTwo, kClubs), CardId(kSix, kHearts), CardId(kAce, kSpades)}), 1,
       true},  // from the middle of a column
      {8, s7, std::to_string(CardId(kSix, kHearts)) + "d " + sA, 0,
       false},  // a face-down card stays
      // Russian Solitaire: only on the Seven of its own suit; Alaska also on the Five.
      {10, s7, h6Group, 0, false},
      {10, h7, h6Group, 0, true},
      {10, h5, h6, 0, false},
      {89, h7, h6Group, 0, true},
      {89, h5, h6Group, 0, true},
      {89, s7, h6, 0, false},
      // Yukon Kings: a King with everything on it on an Ace of the other colour, not in Spider.
      {107, sA, hKGroup, 0, true},
      {107, dA, hK, 0, false},
      {106, sA, hKGroup, 0, false},
      {106, s7, h6Group, 0, true},
      // An empty column takes only a King (kings-only is on by default).
      {8, "", hKGroup, 0, true},
      {8, "", std::to_string(CardId(kQueen, kSpades)), 0, false},
      {10, "", std::to_string(CardId(kQueen, kSpades)), 0, false},
      {107, "", std::to_string(CardId(kQueen, kSpades)), 0, false},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + ": [" + c.target + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    const int target = g.firstColumn;
    const int source = g.firstColumn + 1;
    d.Lay({{target, c.target}, {source, c.mover}, {source + 1, "51"}});
    const int before = d.Count(target);
    const int lifted = d.Count(source) - c.index;
    d.Ask("drag " + std::to_string(source) + " " + std::to_string(c.index) + " " +
          std::to_string(target));
    EXPECT_EQ(d.Count(target), c.accepted ? before + lifted : before);
    EXPECT_EQ(d.Count(source), c.accepted ? c.index : c.index + lifted);
  }
}

TEST(YukonPlayTest, TheKingsOnlySettingOpensEmptyColumnsToAnyCard) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    Json settings = Json::object();
    settings[g.name] = {{"Autocomplete", 0}, {"KingsOnly", 0}};
    TableDriver d(settings);
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 1");
    d.Lay(
        {{g.firstColumn + 1, std::to_string(CardId(kQueen, kSpades))}, {g.firstColumn + 2, "51"}});
    d.Ask("drag " + std::to_string(g.firstColumn + 1) + " 0 " + std::to_string(g.firstColumn));
    EXPECT_EQ(d.Count(g.firstColumn), 1);
  }
}

TEST(YukonPlayTest, FoundationsAndCellsTakeSingleCards) {
  TableDriver d(ManualPlay());
  d.Ask("game 108");
  d.Ask("deal 1");
  constexpr int kCell0 = 11;
  constexpr int kCell1 = 12;
  d.Lay({{0, "26"}, {4, Ids({CardId(kTwo, kHearts), CardId(kFive, kSpades)})}, {5, "51"}});
  d.Ask("drag 4 0 0");  // the Two of hearts with a card on it
  EXPECT_EQ(d.Count(0), 1);
  d.Ask("drag 4 0 11");
  EXPECT_EQ(d.Count(kCell0), 0);
  d.Ask("drag 4 1 11");
  EXPECT_EQ(d.Cards(kCell0), std::to_string(CardId(kFive, kSpades)));
  d.Ask("drag 5 0 11");
  EXPECT_EQ(d.Count(kCell0), 1) << "an occupied cell takes nothing";
  d.Ask("drag 4 0 0");
  EXPECT_EQ(d.Cards(0), "26 27");
  // A foundation gives its top card back to a column, a cell its card.
  d.Set(6, std::to_string(CardId(kThree, kSpades)));
  d.Ask("drag 0 1 6");
  EXPECT_EQ(d.Cards(6), Ids({CardId(kThree, kSpades), CardId(kTwo, kHearts)}));
  d.Ask("drag 11 0 12");
  EXPECT_EQ(d.Cards(kCell1), std::to_string(CardId(kFive, kSpades)));
}

TEST(YukonPlayTest, ATapSendsTheTopCardToTheFirstFoundationThatTakesIt) {
  TableDriver d(ManualPlay());
  d.Ask("game 108");
  d.Ask("deal 1");
  d.Lay({{0, "13"},
         {1, "0"},
         {4, Ids({CardId(kTwo, kSpades), CardId(kSix, kClubs), CardId(kAce, kDiamonds)})},
         {11, "14"}});
  d.Ask("tap 4 1");  // not the top card: nothing happens
  EXPECT_EQ(d.Count(4), 3);
  d.Ask("tap 4");
  EXPECT_EQ(d.Cards(2), std::to_string(CardId(kAce, kDiamonds)));
  d.Ask("tap 11");  // a cell's card as well
  EXPECT_EQ(d.Cards(0), "13 14");
  d.Ask("tap 5");  // an empty column
  EXPECT_EQ(d.Count(3), 0);
  d.Ask("undo");
  EXPECT_EQ(d.Cards(11), "14");
  EXPECT_EQ(d.Cards(0), "13");

  // Without foundations a tap does nothing.
  d.Ask("game 107");
  d.Ask("deal 1");
  const Json before = d.Table();
  d.Ask("tap 0");
  EXPECT_EQ(d.Table(), before);
}

TEST(YukonPlayTest, AnExposedCardTurnsUpAndUndoesWithTheMoveThatExposedIt) {
  for (const int game : {8, 107}) {
    SCOPED_TRACE(game);
    const Game& g = GameOf(game);
    TableDriver d(ManualPlay());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 1");
    const int a = g.firstColumn;
    const int b = g.firstColumn + 1;
    d.Lay(
        {{a, std::to_string(CardId(kSeven, kClubs)) + "d " + std::to_string(CardId(kSix, kHearts))},
         {b, std::to_string(CardId(kSeven, kSpades))}});
    d.Ask("drag " + std::to_string(a) + " 1 " + std::to_string(b));
    EXPECT_EQ(d.Cards(a), std::to_string(CardId(kSeven, kClubs)));
    d.Ask("undo");
    EXPECT_EQ(d.Cards(a), std::to_string(CardId(kSeven, kClubs)) + "d " +
                              std::to_string(CardId(kSix, kHearts)));
    EXPECT_EQ(d.Cards(b), std::to_string(CardId(kSeven, kSpades)));
  }
}

TEST(YukonPlayTest, YukonSendsACardUpOnlyWhenTheOtherColourHasCaughtUp) {
  struct Case {
    int game;
    std::vector<std::string> foundations;
    int card;  // in the first column
    bool up;
  };
  const std::string hA = "26";
  const std::string h2 = "26 27";
  const std::string sA = "0";
  const std::string s2 = "0 1";
  const std::string cA = "13";
  const std::string c2 = "13 14";
  const Case cases[] = {
      {8, {hA, sA}, CardId(kTwo, kHearts), false},
      {8, {hA, sA, cA}, CardId(kTwo, kHearts), true},
      {8, {h2, s2, cA}, CardId(kThree, kHearts), false},
      {8, {h2, s2, c2}, CardId(kThree, kHearts), true},
      {108, {h2, s2, cA}, CardId(kThree, kHearts), false},
      {108, {hA, cA, sA}, CardId(kTwo, kHearts), true},
      // Russian Solitaire and Alaska send every next card up at once.
      {10, {hA}, CardId(kTwo, kHearts), true},
      {89, {h2, sA}, CardId(kThree, kHearts), true},
      // An Ace goes up to the first empty foundation.
      {8, {}, CardId(kAce, kClubs), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " card " + std::to_string(c.card));
    TableDriver d;  // Autocomplete on
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{4, std::to_string(c.card)}, {5, "51"}});
    for (std::size_t f = 0; f < c.foundations.size(); ++f) {
      d.Set(static_cast<int>(f), c.foundations[f]);
    }
    d.Settle(5);
    EXPECT_EQ(d.Count(4), c.up ? 0 : 1);
  }
  // With Autocomplete off nothing goes up by itself.
  TableDriver d(ManualPlay());
  d.Ask("game 10");
  d.Ask("deal 1");
  d.Lay({{0, "26"}, {4, "27"}, {5, "51"}});
  d.Settle(5);
  EXPECT_EQ(d.Count(4), 1);
}

// Ace up to Queen of each suit on the foundations.
void LayQueensUp(TableDriver& d) {
  for (int f = 0; f < 4; ++f) {
    std::string cards;
    for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + std::to_string(CardId(r, f));
    d.Set(f, cards);
  }
}

TEST(YukonPlayTest, TheLastKingsWinAndAGameWithCardsLeftIsNot) {
  {
    TableDriver d;
    d.Ask("game 108");
    d.Ask("deal 2");
    d.Lay({{4, "12"}, {7, "25"}, {9, "38"}, {12, "51"}});  // one King in a cell
    LayQueensUp(d);
    d.Ask("tap 4");  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored("Yukon Cells", "Wins"), 1);
  }
  {
    TableDriver d(ManualPlay());
    d.Ask("game 8");
    d.Ask("deal 2");
    d.Lay({{8, "12"}, {9, "25"}, {10, "38 51"}});
    LayQueensUp(d);
    d.Settle(10);
    const Json s = d.State();
    EXPECT_FALSE(s["won"].get<bool>());
    EXPECT_TRUE(s["inProgress"].get<bool>());
    EXPECT_TRUE(s["movesLeft"].get<bool>());
  }
}

// Thirteen cards from `start` down, wrapping from the Ace to the King, colours alternating:
// suit `even` at even places, `odd` at odd ones.
std::string RunOfThirteen(int start, int even, int odd) {
  std::string cards;
  for (int k = 0; k < 13; ++k) {
    const int rank = (start - k + 13) % 13;
    cards += (k ? " " : "") + std::to_string(CardId(rank, k % 2 == 0 ? even : odd));
  }
  return cards;
}

TEST(YukonPlayTest, RunsOfThirteenInTheColumnsWinYukonKingsAndSpider) {
  for (const int game : {107, 106}) {
    SCOPED_TRACE(game);
    TableDriver d(ManualPlay());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    // Two straight runs from the Kings and two that wrap past the Ace onto a King.
    d.Lay({{0, RunOfThirteen(12, 1, 3)},
           {2, RunOfThirteen(12, 3, 1)},
           {4, RunOfThirteen(4, 0, 2)},
           {6, RunOfThirteen(4, 2, 0)}});
    d.Settle(0);
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_EQ(d.Stored(GameOf(game).name, "Wins"), 1);
  }
  // Thirteen cards out of colour order do not count.
  TableDriver d(ManualPlay());
  d.Ask("game 107");
  d.Ask("deal 3");
  std::string spades;
  for (int r = 12; r >= 0; --r) spades += (r < 12 ? " " : "") + std::to_string(CardId(r, kSpades));
  d.Lay({{0, spades}});
  d.Settle(0);
  EXPECT_FALSE(d.State()["won"].get<bool>());
}

TEST(YukonPlayTest, ADeadEndIsNeverDeclaredLost) {
  TableDriver d(ManualPlay());
  d.Ask("game 10");
  d.Ask("deal 3");
  d.Lay({{4, "1"}, {5, "14"}});
  d.Settle(4);
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_EQ(d.Stored("Russian Solitaire", "Loses"), -1);
}

TEST(YukonPlayTest, TheSavedGameEndsInSixteenBytesOfZerosAndIsChecked) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d(ManualPlay());
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 11");
    const Json dealt = d.Table();
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    const auto file = d.SaveFile(g.name);
    std::vector<std::int32_t> words = testing::ReadWords(file);
    ASSERT_GE(words.size(), 9u);
    EXPECT_EQ(words[0], DeckOf(g) + 2);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              std::vector<std::int32_t>(4, 0));
    d.Ask("deal 12");
    ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
    EXPECT_EQ(d.Table(), dealt);

    // A trailer cut short, or one word too many, is refused.
    for (const int extra : {-1, 1}) {
      std::vector<std::int32_t> damaged = words;
      if (extra < 0) damaged.pop_back();
      if (extra > 0) damaged.push_back(0);
      testing::WriteWords(file, damaged);
      EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << extra;
      EXPECT_FALSE(d.State()["inProgress"].get<bool>());
    }
  }
}

}  // namespace
}  // namespace solvenna
