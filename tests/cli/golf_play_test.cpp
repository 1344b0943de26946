// Golf played through the headless driver: the deal and layout, column and stock cards onto the
// foundation, the end of a game and the saved-game record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::kFive;
using testing::kHearts;
using testing::kSix;
using testing::kSpades;
using testing::TableDriver;

constexpr int kGolf = 6;
// Piles 0 to 6 are the columns, so these three numbers complete the ten piles that the first test
// counts. The commands spell them out as text, as in "drag 4 0 8".
constexpr int kStock = 7;
constexpr int kFoundation = 8;
constexpr int kTransit = 9;

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

TEST(GolfPlayTest, DealsSevenColumnsOfFiveFaceUpAndAFaceDownStock) {
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 5");
  const Json s = d.State();
  ASSERT_EQ(s["piles"].size(), 10u);
  EXPECT_EQ(s["undo"], 0);
  for (int c = 0; c < 7; ++c) {
    const Json& cards = s["piles"][c]["cards"];
    ASSERT_EQ(cards.size(), 5u) << "column " << c;
    for (const Json& card : cards) EXPECT_EQ(card[1], 0) << "column " << c;
  }
  // Seven columns of five take 35 of the 52 cards, which leaves 17 for the stock and none to start
  // the foundation.
  ASSERT_EQ(s["piles"][kStock]["cards"].size(), 17u);
  for (const Json& card : s["piles"][kStock]["cards"]) EXPECT_EQ(card[1], 1);
  EXPECT_TRUE(s["piles"][kFoundation]["cards"].empty());
}

TEST(GolfPlayTest, LayoutPutsTheColumnsRightAndStockAndFoundationAtTheBottom) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      {240, 291, 0, 11, 10},       {240, 291, 6, 203, 10},
      {240, 291, kStock, 20, 240}, {240, 291, kFoundation, 62, 240},
      {480, 582, 0, 22, 20},       {480, 582, 6, 406, 20},
      {480, 582, kStock, 40, 480}, {480, 582, kFoundation, 124, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pile " + std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 6");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  // Columns fan downwards by 10s, the foundation rightwards by 3s.
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 1");
  const Json s = d.State();
  // Five cards make four steps, so the column is 82 + 80 = 162 high. The default window works at
  // scale 2, which turns the step of 10 into 20 and the foundation's 3 into 6.
  EXPECT_EQ(s["piles"][0]["h"], 82 + 4 * 20);
  d.Set(kFoundation, "0 1 2");
  EXPECT_EQ(d.State()["piles"][kFoundation]["w"], 54 + 2 * 6);
}

TEST(GolfPlayTest, AColumnCardGoesOnTheFoundationOneRankAwayButNothingGoesOnAKing) {
  struct Case {
    int card, top;  // ranks from 0 (Ace)
    bool fits;
  };
  // Ranks one apart fit in either direction, but the order does not wrap round: a King is refused
  // on an Ace. The Queen is refused on a King, while the King itself may land on a Queen.
  const Case cases[] = {
      {11, 10, true},  {10, 11, true}, {12, 11, true}, {1, 0, true},
      {11, 12, false}, {0, 12, false}, {12, 0, false}, {4, 4, false},
  };
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.card) + " on " + std::to_string(c.top));
    // A tap anywhere on the column plays its top card.
    d.Lay({{2, "40 " + Card(c.card, 2)}, {kFoundation, Card(c.top, 0)}, {kStock, "51d"}});
    // Index 0 names card 40, which lies under the card being tested, so a count of 2 shows that
    // the top card was played in its place. The face-down 51 keeps the stock from running out,
    // which would end the game when nothing fits.
    d.Ask("tap 2 0");
    EXPECT_EQ(d.Count(kFoundation), c.fits ? 2 : 1);
    d.Lay({{4, Card(c.card, 2)}, {kFoundation, Card(c.top, 0)}, {kStock, "51d"}});
    d.Ask("drag 4 0 8");
    EXPECT_EQ(d.Count(kFoundation), c.fits ? 2 : 1);
    EXPECT_EQ(d.Count(kTransit), 0);
  }
  // Only the top card of a column is lifted.
  d.Lay({{4, Card(3, 1) + " " + Card(7, 1)}, {kFoundation, Card(4, 0)}, {kStock, "51d"}});
  // The lower card, a Four, would fit the Five on the foundation, so the refusal can come only
  // from the card lying on top of it.
  EXPECT_FALSE(d.Ask("drag 4 0 8")["dragged"].get<bool>());
  EXPECT_EQ(d.Count(kFoundation), 1);
  // One undo takes a played card back.
  d.Lay({{4, Card(3, 1)}, {kFoundation, Card(4, 0)}, {kStock, "51d"}});
  d.Ask("tap 4");
  d.Ask("undo");
  EXPECT_EQ(d.Cards(4), Card(3, 1));
  EXPECT_EQ(d.Cards(kFoundation), Card(4, 0));
}

TEST(GolfPlayTest, TheFirstPlayTurnsAStockCardAndTheEmptyStockNeverRedeals) {
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 1");
  d.Lay({{0, Card(1, 0)}, {kStock, Card(2, 1) + "d " + Card(0, 1) + "d"}});
  d.Ask("tap 0");
  EXPECT_EQ(d.Count(0), 1) << "nothing goes on the empty foundation";
  d.Ask("drag 0 0 8");
  EXPECT_EQ(d.Count(0), 1);
  EXPECT_EQ(d.Count(kTransit), 0);
  d.Ask("tap 7");
  EXPECT_EQ(d.Cards(kFoundation), Card(0, 1)) << "turned face up";
  d.Ask("tap 0");
  EXPECT_EQ(d.Count(kFoundation), 2);
  // The first tap turns the Three and empties the stock; the second finds nothing to turn. A
  // redeal would take cards back and leave fewer than three on the foundation.
  d.Ask("tap 7");
  d.Ask("tap 7");
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kFoundation), 3);
}

TEST(GolfPlayTest, TheGameIsLostWhenTheStockIsOutAndNoColumnTopFits) {
  struct Case {
    const char* why;
    int column;  // rank of the column's card
    int drawn;   // rank of the last stock card
    bool lost;
  };
  const Case cases[] = {
      {"a Four fits a Five", 3, 4, false},
      {"a Nine does not fit a Five", 8, 4, true},
      {"nothing fits a King", 11, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TableDriver d;
    d.Ask("game 6");
    d.Ask("deal 1");
    // The Ten on the foundation would take the Nine of the second case, so that loss can come only
    // from weighing the columns against the card just drawn. The tap both empties the stock and
    // changes the foundation's top.
    d.Lay({{3, Card(c.column, 2)}, {kStock, Card(c.drawn, 0) + "d"}, {kFoundation, Card(9, 3)}});
    d.Ask("tap 7");
    const Json s = d.State();
    EXPECT_EQ(s["inProgress"].get<bool>(), !c.lost);
    // The new driver of each case starts without a loss count, so -1 is expected while the game
    // goes on and 1 after its first loss.
    EXPECT_EQ(d.Stored("Golf", "Loses"), c.lost ? 1 : -1);
  }
}

TEST(GolfPlayTest, TheLastCardWinsTheGame) {
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 2");
  const int five = CardId(kFive, kSpades);
  const int six = CardId(kSix, kHearts);
  std::string foundation;
  // Fifty cards go on the foundation in id order, with the Five on top as the fifty-first. The Six
  // in column 5 is the last of the deck, so one tap clears the table.
  for (int id = 0; id < 52; ++id) {
    if (id != five && id != six) foundation += std::to_string(id) + " ";
  }
  d.Lay({{kFoundation, foundation + std::to_string(five)}, {5, std::to_string(six)}});
  d.Ask("tap 5");
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Golf", "Wins"), 1);
}

TEST(GolfPlayTest, TheSavedGameEndsInFourZeroWords) {
  TableDriver d;
  d.Ask("game 6");
  d.Ask("deal 9");
  d.Ask("tap 7");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("Golf");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace solvenna
