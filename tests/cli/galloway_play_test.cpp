// Galloway and Dumfries played through the headless driver: the one-row deal and the open stock,
// layout, building down or on the same rank, lifting a top card or a whole column, taps and
// automatic play from the stock and the columns, a game that is never lost, the win and the
// saved game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kGalloway = 114;
constexpr int kDumfries = 116;
constexpr int kColumn0 = 4;
// Galloway's stock; Dumfries has one column more before it.
constexpr int kStock = 11;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

std::string FromAce(int suit, int count) {
  std::string text;
  for (int r = 0; r < count; ++r) text += (r ? " " : "") + C(r, suit);
  return text;
}

Json ManualFamily() { return testing::ManualPlay({"Galloway", "Dumfries"}); }

void Open(TableDriver& d, int game, int number = 1) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

TEST(GallowayPlayTest, OneFaceUpCardGoesToEachColumnAndTheRestStaysInAnOpenStock) {
  struct Case {
    int game;
    int columns;
    int stock;
  };
  const Case cases[] = {{kGalloway, 7, 45}, {kDumfries, 8, 44}};
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Open(d, c.game, 9);
    const Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"].size()), 4 + c.columns + 2);
    for (int f = 0; f < 4; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int i = 0; i < c.columns; ++i) {
      const Json& cards = s["piles"][kColumn0 + i]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "column " << i;
      EXPECT_EQ(cards[0][1], 0);
    }
    const Json& stock = s["piles"][kColumn0 + c.columns];
    ASSERT_EQ(static_cast<int>(stock["cards"].size()), c.stock);
    for (const Json& card : stock["cards"]) EXPECT_EQ(card[1], 0) << "face up";
    EXPECT_EQ(stock["flags"].get<int>() & pileflag::kCross, 0);
    EXPECT_NE(stock["flags"].get<int>() & pileflag::kOutline, 0);
  }
}

TEST(GallowayPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // Seven places from 7, 33 apart: the stock in the first, foundations in the last four.
      {240, 291, kGalloway, kStock, 7, 5},
      {240, 291, kGalloway, 0, 106, 5},
      {240, 291, kGalloway, 3, 205, 5},
      {240, 291, kGalloway, kColumn0, 7, 51},
      {240, 291, kGalloway, kColumn0 + 6, 205, 51},
      // Eight places from 5, 29 apart.
      {240, 291, kDumfries, kStock + 1, 5, 5},
      {240, 291, kDumfries, 0, 121, 5},
      {240, 291, kDumfries, kColumn0 + 7, 208, 51},
      {480, 582, kGalloway, kStock, 15, 10},
      {480, 582, kGalloway, 3, 411, 10},
      {480, 582, kGalloway, kColumn0 + 3, 213, 102},
      {480, 582, kDumfries, 0, 242, 10},
      {480, 582, kDumfries, kColumn0 + 7, 419, 102},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(GallowayPlayTest, ColumnsTakeTheOtherColourOneRankLowerOrOfTheSameRank) {
  struct Case {
    std::string target;
    std::string mover;
    bool accepted;
  };
  const Case cases[] = {
      {C(7, kSpades), C(6, kHearts), true},     // a red Seven on a black Eight
      {C(6, kClubs), C(6, kDiamonds), true},    // or on a black Seven
      {C(5, kSpades), C(6, kHearts), false},    // not on a black Six
      {C(7, kHearts), C(6, kDiamonds), false},  // not on a red Eight
      {C(6, kHearts), C(6, kDiamonds), false},  // nor on a red Seven
      {C(0, kSpades), C(12, kHearts), false},   // a King is not below an Ace
      {"", C(8, kHearts), true},
  };
  TableDriver d(ManualFamily());
  for (const int game : {kGalloway, kDumfries}) {
    Open(d, game);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(game) + ": [" + c.target + "] <- " + c.mover);
      d.Lay({{kColumn0, c.target}, {kColumn0 + 1, c.mover}});
      const int before = d.Count(kColumn0);
      d.Ask("drag 5 0 4");
      EXPECT_EQ(d.Count(kColumn0), c.accepted ? before + 1 : before);
    }
  }
}

TEST(GallowayPlayTest, AColumnGivesItsTopCardOrAllOfItselfFromItsBottomCard) {
  // A black Nine, a red Eight and a red Eight on a black Eight: a column of three.
  const std::string column = C(8, kSpades) + " " + C(7, kHearts) + " " + C(7, kClubs);
  struct Case {
    int index;
    std::string target;  // column 0
    int moved;           // cards that reached column 0
  };
  const Case cases[] = {
      {0, "", 3},               // the whole column onto an empty one
      {0, C(9, kDiamonds), 3},  // or onto a red Ten
      {0, C(8, kDiamonds), 3},  // or a red Nine
      {0, C(7, kDiamonds), 0},  // not onto a red Eight
      {1, C(8, kClubs), 0},     // nothing from the middle
      {2, C(8, kDiamonds), 1},  // the top card
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.index) + " onto [" + c.target + "]");
    Open(d, kGalloway);
    d.Lay({{kColumn0, c.target}, {kColumn0 + 1, column}});
    const int before = d.Count(kColumn0);
    d.Ask("drag 5 " + std::to_string(c.index) + " 4");
    EXPECT_EQ(d.Count(kColumn0), before + c.moved);
    EXPECT_EQ(d.Count(kColumn0 + 1), 3 - c.moved);
  }
  // Two or more cards never go onto a foundation, even when the bottom one fits.
  Open(d, kDumfries);
  d.Lay({{kColumn0, C(0, kHearts) + " " + C(0, kSpades)}});
  d.Ask("drag 4 0 0");
  EXPECT_EQ(d.Count(0), 0);
  EXPECT_EQ(d.Count(kColumn0), 2);
}

TEST(GallowayPlayTest, TheStocksTopCardPlaysAndAFoundationGivesBackItsTopCard) {
  TableDriver d(ManualFamily());
  Open(d, kGalloway);
  d.Lay({{0, FromAce(kHearts, 2)},
         {kColumn0, C(4, kSpades)},
         {kStock, C(3, kHearts) + " " + C(12, kClubs) + " " + C(3, kDiamonds)}});
  EXPECT_FALSE(d.Ask("drag 0 0 7").value("dragged", false)) << "only the top card";
  EXPECT_FALSE(d.Ask("drag 11 1 5").value("dragged", false)) << "only the top card";
  d.Ask("drag 11 2 4");
  EXPECT_EQ(d.Cards(kColumn0), C(4, kSpades) + " " + C(3, kDiamonds));
  d.Ask("drag 11 1 5");
  EXPECT_EQ(d.Cards(kColumn0 + 1), C(12, kClubs));
  d.Ask("drag 0 1 5");  // a Two back onto a column is refused here: it is not below the King
  EXPECT_EQ(d.Count(0), 2);
  d.Ask("drag 0 1 6");  // onto an empty column it goes
  EXPECT_EQ(d.Cards(kColumn0 + 2), C(1, kHearts));
}

TEST(GallowayPlayTest, ATapSendsATopCardOfTheStockOrAColumnHomeAndOtherwiseDoesNothing) {
  TableDriver d(ManualFamily());
  for (const int game : {kGalloway, kDumfries}) {
    SCOPED_TRACE(game);
    const int stock = game == kGalloway ? kStock : kStock + 1;
    const std::string s = std::to_string(stock);
    Open(d, game);
    d.Lay({{2, C(0, kClubs)},
           {kColumn0, C(1, kClubs) + " " + C(5, kHearts)},
           {stock, C(1, kSpades) + " " + C(0, kSpades)}});
    d.Ask("tap " + s + " 0");  // not the top card
    EXPECT_EQ(d.Count(stock), 2);
    d.Ask("tap " + s);  // the Ace goes to the first foundation that takes it
    EXPECT_EQ(d.Cards(0), C(0, kSpades));
    d.Ask("tap " + s);
    EXPECT_EQ(d.Cards(0), FromAce(kSpades, 2));
    d.Ask("tap " + s);  // the empty stock
    d.Ask("tap 4");     // a Six that fits nowhere
    EXPECT_EQ(d.Count(kColumn0), 2);
    d.Ask("tap 4 0");  // the Two beneath it is not a top card
    EXPECT_EQ(d.Count(2), 1);
    d.Ask("undo");
    EXPECT_EQ(d.Cards(stock), C(1, kSpades));
    EXPECT_EQ(d.Cards(0), C(0, kSpades));
  }
}

TEST(GallowayPlayTest, WithAutocompleteEveryTopCardThatFitsGoesHomeByItself) {
  TableDriver d;  // Autocomplete on
  Open(d, kGalloway);
  d.Lay({{kColumn0, C(1, kDiamonds) + " " + C(0, kDiamonds)},
         {kColumn0 + 1, C(12, kSpades) + " " + C(2, kDiamonds)},
         {kColumn0 + 2, C(12, kClubs)},
         {kStock, C(4, kDiamonds) + " " + C(3, kDiamonds)}});
  d.Settle(kColumn0 + 2);
  EXPECT_EQ(d.Cards(0), FromAce(kDiamonds, 5));
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kColumn0), 0);
  // With Autocomplete off the cards stay.
  TableDriver manual(ManualFamily());
  Open(manual, kGalloway);
  manual.Lay({{kColumn0, C(0, kDiamonds)}, {kColumn0 + 2, C(12, kClubs)}});
  manual.Settle(kColumn0 + 2);
  EXPECT_EQ(manual.Count(0), 0);
}

TEST(GallowayPlayTest, AGameWithNoMoveLeftStaysOpenAndTheLastKingsWinIt) {
  TableDriver d(ManualFamily());
  Open(d, kDumfries);
  d.Lay({{kColumn0, C(12, kHearts)}, {kColumn0 + 1, C(12, kDiamonds)}});
  d.Settle(kColumn0);
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());

  for (const int game : {kGalloway, kDumfries}) {
    SCOPED_TRACE(game);
    TableDriver win;
    Open(win, game, 2);
    win.Lay({});
    for (int f = 0; f < 4; ++f) {
      win.Set(f, FromAce(f, 12));
      win.Set(kColumn0 + f, C(12, f));
    }
    win.Ask("tap 4");  // the first by hand, the rest by themselves
    s = win.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(win.Stored(game == kGalloway ? "Galloway" : "Dumfries", "Wins"), 1);
  }
}

TEST(GallowayPlayTest, ASavedGameComesBackWithItsSixteenReservedBytes) {
  TableDriver d(ManualFamily());
  Open(d, kDumfries, 4);
  const Json played = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Dumfries"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  d.Ask("game 114");
  d.Ask("game 116");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), played);

  words.pop_back();
  testing::WriteWords(d.SaveFile("Dumfries"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";
}

}  // namespace
}  // namespace solvenna
