// The East Haven family played through the headless driver: deals, layout, rows from the stock
// and their undo, the building and empty-column rule of each variant, the reserve, automatic
// play and the end of a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::kHearts;
using testing::kSpades;
using testing::kThree;
using testing::kTwo;
using testing::TableDriver;

struct Game {
  int id;
  const char* name;
  int foundations;  // also the index of the first column
  int columns;
  bool kingsOnly;
};

constexpr Game kGames[] = {
    {9, "East Haven", 4, 7, true},     {94, "Little Milligan", 4, 7, true},
    {95, "Millie", 8, 8, false},       {96, "Double East Haven", 8, 8, false},
    {97, "Miss Milligan", 8, 8, true}, {98, "Imperial Guards", 8, 8, false},
    {109, "Spidike", 4, 7, true},
};

const Game& GameOf(int id) {
  for (const Game& g : kGames) {
    if (g.id == id) return g;
  }
  return kGames[0];
}

int StockOf(const Game& g) { return g.foundations + g.columns; }

// Autocomplete off for the whole family, and each game's stored "KingsOnly" the opposite of its
// own rule, which must not change it.
Json ManualPlayWithContraryKingsOnly() {
  Json settings = Json::object();
  for (const Game& g : kGames)
    settings[g.name] = {{"Autocomplete", 0}, {"KingsOnly", g.kingsOnly ? 0 : 1}};
  return settings;
}

TEST(EastHavenPlayTest, EachVariantDealsItsColumnsAndStock) {
  struct Case {
    int id;
    std::vector<int> counts;  // per column
    int stock;
    bool allUp;
  };
  const Case cases[] = {
      {9, {3, 3, 3, 3, 3, 3, 3}, 31, false},     {94, {1, 1, 1, 1, 1, 1, 1}, 45, false},
      {95, {1, 1, 1, 1, 1, 1, 1, 1}, 96, false}, {96, {3, 3, 3, 3, 3, 3, 3, 3}, 80, false},
      {97, {1, 1, 1, 1, 1, 1, 1, 1}, 96, false}, {98, {1, 1, 1, 1, 1, 1, 1, 1}, 96, false},
      {109, {1, 2, 3, 4, 5, 6, 7}, 24, true},
  };
  TableDriver d(ManualPlayWithContraryKingsOnly());
  for (const Case& c : cases) {
    const Game& g = GameOf(c.id);
    SCOPED_TRACE(g.name);
    d.Ask("game " + std::to_string(c.id));
    d.Ask("deal 8");
    const Json s = d.State();
    const std::size_t piles = StockOf(g) + (c.id == 97 || c.id == 98 ? 3 : 2);
    ASSERT_EQ(s["piles"].size(), piles);
    for (int f = 0; f < g.foundations; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int col = 0; col < g.columns; ++col) {
      const Json& cards = s["piles"][g.foundations + col]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.counts[col]) << "column " << col;
      for (std::size_t k = 0; k < cards.size(); ++k) {
        // Only the top card is turned up, except in the all face-up triangle.
        const int down = !c.allUp && k + 1 < cards.size() ? 1 : 0;
        EXPECT_EQ(cards[k][1], down) << "column " << col << " card " << k;
      }
    }
    const Json& stock = s["piles"][StockOf(g)]["cards"];
    EXPECT_EQ(static_cast<int>(stock.size()), c.stock);
    for (const Json& card : stock) EXPECT_EQ(card[1], 1);
  }
}

TEST(EastHavenPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // Seven columns at 240: centred slots from 7, 33 apart; rows at 5 and 51.
      {240, 291, 9, 11, 7, 5},
      {240, 291, 9, 0, 106, 5},
      {240, 291, 9, 10, 205, 51},
      // Eight columns: slots from 5, 29 apart; stock and reserve on the bottom row.
      {240, 291, 95, 7, 208, 5},
      {240, 291, 95, 8, 5, 51},
      {240, 291, 95, 16, 106, 242},
      {240, 291, 97, 16, 80, 242},
      {240, 291, 97, 17, 133, 242},
      // 480 wide, scale 2.
      {480, 582, 9, 0, 213, 10},
      {480, 582, 9, 4, 15, 102},
      {480, 582, 96, 16, 213, 484},
      {480, 582, 98, 16, 160, 484},
      {480, 582, 98, 17, 266, 484},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(EastHavenPlayTest, TheLastShortRowIsUndoneExactly) {
  TableDriver d(ManualPlayWithContraryKingsOnly());
  d.Ask("game 9");
  d.Ask("deal 4");
  constexpr int kStock = 11;
  for (int row = 1; row <= 4; ++row) {
    d.Ask("tap 11");
    for (int col = 4; col < 11; ++col) ASSERT_EQ(d.Count(col), 3 + row) << "row " << row;
  }
  ASSERT_EQ(d.Count(kStock), 3);
  const Json before = d.Table();
  d.Ask("tap 11");
  Json s = d.State();
  EXPECT_TRUE(s["piles"][kStock]["cards"].empty());
  for (int col = 4; col < 11; ++col) {
    const Json& cards = s["piles"][col]["cards"];
    EXPECT_EQ(cards.size(), col < 7 ? 8u : 7u) << "column " << col;
    EXPECT_EQ(cards.back()[1], 0) << "column " << col;
  }
  const Json lastRow = d.Table();
  d.Ask("tap 11");  // an empty stock deals nothing and never again
  EXPECT_EQ(d.Table(), lastRow);
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before);
}

TEST(EastHavenPlayTest, EachVariantBuildsAndFillsEmptyColumnsByItsOwnRuleNotTheSetting) {
  struct Case {
    int game;
    const char* target;
    const char* mover;
    int index;
    bool accepted;
  };
  const Case cases[] = {
      // Down in alternating colours; runs of alternating colour move together.
      {9, "6", "31", 0, true},
      {9, "6", "5", 0, false},
      {9, "33", "6 31", 0, true},
      {9, "33", "6d 31", 0, false},
      // An empty column: a King always, another card only where the game is not kings-only.
      {9, "", "12", 0, true},
      {9, "", "11", 0, false},
      {94, "", "11", 0, false},
      {97, "", "11", 0, false},
      {95, "", "11", 0, true},
      {96, "", "11", 0, true},
      {98, "", "11", 0, true},
      // Spidike: down in any suit, but only runs of one suit are lifted.
      {109, "6", "5", 0, true},
      {109, "33", "6 5", 0, true},
      {109, "33", "6 31", 0, false},
      {109, "", "11", 0, false},
  };
  TableDriver d(ManualPlayWithContraryKingsOnly());
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + ": [" + c.target + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    const int target = g.foundations;
    const int source = g.foundations + 1;
    d.Lay({{target, c.target}, {source, c.mover}});
    const int before = d.Count(target);
    const int lifted = d.Count(source) - c.index;
    d.Ask("drag " + std::to_string(source) + " " + std::to_string(c.index) + " " +
          std::to_string(target));
    EXPECT_EQ(d.Count(target), c.accepted ? before + lifted : before);
  }
}

TEST(EastHavenPlayTest, AFoundationTakesSingleCardsOnly) {
  TableDriver d(ManualPlayWithContraryKingsOnly());
  d.Ask("game 9");
  d.Ask("deal 1");
  d.Lay(
      {{0, "0"},
       {4, std::to_string(CardId(kThree, kHearts)) + " " + std::to_string(CardId(kTwo, kSpades))}});
  d.Ask("drag 4 0 0");  // Three of hearts with the Two of spades on it
  EXPECT_EQ(d.Count(0), 1);
  d.Ask("drag 4 1 0");
  EXPECT_EQ(d.Cards(0), "0 1");
  // A tap sends the top card to the first foundation that takes it.
  d.Lay({{0, "13"}, {1, "0"}, {4, "1"}});
  d.Ask("tap 4");
  EXPECT_EQ(d.Cards(1), "0 1");
  EXPECT_EQ(d.Count(4), 0);
}

TEST(EastHavenPlayTest, TheReserveOpensOnceTheStockIsEmptyAndHoldsOneRun) {
  for (const int game : {97, 98}) {
    SCOPED_TRACE(game);
    TableDriver d(ManualPlayWithContraryKingsOnly());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 1");
    constexpr int kStock = 16;
    constexpr int kReserve = 17;
    d.Lay({{8, "6 31"}, {9, "7"}, {kStock, "40d"}});
    d.Ask("drag 8 0 17");
    EXPECT_EQ(d.Count(kReserve), 0) << "refused while the stock holds cards";
    d.Set(kStock, "");
    d.Ask("drag 8 0 17");
    EXPECT_EQ(d.Cards(kReserve), "6 31");
    d.Ask("drag 9 0 17");
    EXPECT_EQ(d.Count(kReserve), 2) << "an occupied reserve takes nothing";
    // Its top card goes to a foundation by a tap.
    d.Set(2, "26 27 28 29 30");
    d.Ask("tap 17");
    EXPECT_EQ(d.Cards(kReserve), "6");
    EXPECT_EQ(d.Count(2), 6);
  }
}

TEST(EastHavenPlayTest, ACardGoesUpByItselfOnlyWhenEnoughOfTheOtherColourHaveCaughtUp) {
  struct Case {
    int game;
    std::vector<std::string> foundations;  // from foundation 0
    bool up;
  };
  const std::string s2 = "0 1";
  const std::string c1 = "13";
  const std::string c2 = "13 14";
  const std::string h2 = "26 27";
  const Case cases[] = {
      // One deck: the Three of hearts needs both black foundations at the Two.
      {9, {s2, c1, h2}, false},
      {9, {s2, c2, h2}, true},
      // Two decks: four foundations of the other colour.
      {95, {s2, c2, s2, c1, h2}, false},
      {95, {s2, c2, s2, c2, h2}, true},
  };
  for (const Case& c : cases) {
    const Game& g = GameOf(c.game);
    SCOPED_TRACE(std::string(g.name) + (c.up ? " up" : " stays"));
    TableDriver d;  // Autocomplete on
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{g.foundations, std::to_string(CardId(kThree, kHearts))},
           {g.foundations + 1, std::to_string(CardId(kKing, kSpades))}});
    for (std::size_t f = 0; f < c.foundations.size(); ++f) {
      d.Set(static_cast<int>(f), c.foundations[f]);
    }
    d.Settle(g.foundations + 1);
    EXPECT_EQ(d.Count(g.foundations), c.up ? 0 : 1);
  }
}

TEST(EastHavenPlayTest, TheLastKingsWinTheGame) {
  for (const int game : {9, 95}) {
    const Game& g = GameOf(game);
    SCOPED_TRACE(g.name);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 2");
    d.Lay({});
    for (int f = 0; f < g.foundations; ++f) {
      std::string cards;
      for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + std::to_string(CardId(r, f % 4));
      d.Set(f, cards);
      d.Set(g.foundations + f % g.columns, std::to_string(CardId(kKing, f % 4)));
    }
    d.Ask("tap " + std::to_string(g.foundations));  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(EastHavenPlayTest, ADeadEndIsNeverDeclaredLost) {
  TableDriver d(ManualPlayWithContraryKingsOnly());
  d.Ask("game 9");
  d.Ask("deal 3");
  d.Lay({{4, "1"}, {5, "14"}});  // two Twos, an empty stock
  d.Settle(4);
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_EQ(d.Stored("East Haven", "Loses"), -1);
}

}  // namespace
}  // namespace solvenna
