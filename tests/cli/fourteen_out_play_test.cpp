// Fourteen Out played through the headless driver: the deal and layout, pairs of column tops
// adding up to fourteen, their undo, the win and the saved-game record.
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
using testing::kDiamonds;
using testing::kEight;
using testing::kSix;
using testing::kSpades;
using testing::TableDriver;

// Columns take piles 0 to 11, so these follow them and the table has 15 piles. The drag and tap
// commands below spell pile numbers out ("tap 12" is the stock) and must change along with these.
constexpr int kStock = 12;
constexpr int kDiscard = 13;
constexpr int kTransit = 14;

// Rank 0 is the Ace. Joined with spaces, these ids form a pile for Lay, bottom card first and top
// card last.
std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

TEST(FourteenOutPlayTest, DealsTheWholeDeckFaceUpIntoTwelveColumns) {
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 4");
  const Json s = d.State();
  ASSERT_EQ(s["piles"].size(), 15u);
  EXPECT_EQ(s["undo"], 0);
  for (int c = 0; c < 12; ++c) {
    const Json& cards = s["piles"][c]["cards"];
    // 4 x 5 + 8 x 4 = 52, so the first four columns hold the extra cards.
    ASSERT_EQ(cards.size(), c < 4 ? 5u : 4u) << "column " << c;
    for (const Json& card : cards) EXPECT_EQ(card[1], 0) << "column " << c;
  }
  EXPECT_TRUE(s["piles"][kStock]["cards"].empty());
  EXPECT_TRUE(s["piles"][kDiscard]["cards"].empty());
}

TEST(FourteenOutPlayTest, LayoutSpreadsThreeRowsOfFourColumnsOverTheWidth) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      {240, 291, 0, 14, 10},       {240, 291, 3, 182, 10},         {240, 291, 5, 70, 61},
      {240, 291, 11, 182, 112},    {240, 291, kStock, 14, 236},    {240, 291, kDiscard, 65, 236},
      {480, 582, 0, 29, 20},       {480, 582, 6, 253, 122},        {480, 582, 11, 365, 224},
      {480, 582, kStock, 29, 472}, {480, 582, kDiscard, 131, 472},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pile " + std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 7");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  // Columns fan rightwards by 6s.
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 1");
  // Column 0 was dealt five cards: 54 for one card and four steps of 12 for the others make 102.
  EXPECT_EQ(d.State()["piles"][0]["w"], 54 + 4 * 12);
}

TEST(FourteenOutPlayTest, TwoColumnTopsAddingUpToFourteenLeaveAndOneUndoBringsBothBack) {
  struct Case {
    int target, mover;  // ranks from 0 (Ace)
    bool pairs;
  };
  // With ranks counted from 0, a pair worth fourteen has ranks adding up to 12: 4 and 8 are a Five
  // and a Nine, while 5 and 8 are a Six and a Nine, worth fifteen.
  const Case cases[] = {
      {0, 12, true}, {12, 0, true}, {6, 6, true}, {4, 8, true}, {5, 8, false}, {6, 7, false},
  };
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " <- " + std::to_string(c.mover));
    // The Four underneath shows that a pair takes just the top card of the target. Different suits
    // keep the two Sevens distinct cards.
    d.Lay({{2, Card(3, 1) + " " + Card(c.target, 0)}, {9, Card(c.mover, 2)}});
    const Json before = d.Table();
    d.Ask("drag 9 0 2");
    EXPECT_EQ(d.Count(kDiscard), c.pairs ? 2 : 0);
    EXPECT_EQ(d.Cards(2), c.pairs ? Card(3, 1) : Card(3, 1) + " " + Card(c.target, 0));
    // Whether the drop pairs or is refused, the dragged card must not be left behind in the
    // transit pile.
    EXPECT_EQ(d.Count(kTransit), 0);
    if (c.pairs) {
      d.Ask("undo");
      EXPECT_EQ(d.Table(), before);
    }
  }
}

TEST(FourteenOutPlayTest, ACardGoesBackFromItsOwnColumnAnEmptyOneOrFromUnderAnother) {
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 1");
  d.Lay({{0, Card(5, 0) + " " + Card(7, 1)}, {1, Card(2, 2)}, {4, Card(10, 3)}});
  const Json before = d.Table();
  // The Eight and the Six beneath it add up to fourteen, so this drop checks that a column never
  // pairs with itself.
  d.Ask("drag 0 1 0");
  d.Ask("drag 0 1 7");  // an empty column
  EXPECT_FALSE(d.Ask("drag 0 0 4")["dragged"].get<bool>()) << "a Six under an Eight";
  d.Ask("tap 1");  // taps do nothing
  d.Ask("tap 12");
  EXPECT_EQ(d.Table(), before);
  // Refused drags must not leave an undo step either.
  EXPECT_EQ(d.State()["undo"], 0);
}

TEST(FourteenOutPlayTest, ADeadEndStaysOpenAndTheLastPairWins) {
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 2");
  // A Six and a Nine, nothing else: no pair, yet the game is not lost.
  d.Lay({{0, Card(5, 0)}, {1, Card(8, 1)}, {2, Card(3, 2)}, {3, Card(10, 2)}});
  // The four tops are worth 6, 9, 4 and 11, and no two of them make fourteen. This drop makes ten
  // and is refused.
  d.Ask("drag 0 0 2");
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());

  const int six = CardId(kSix, kSpades);
  const int eight = CardId(kEight, kDiamonds);
  std::string discard;
  // The other fifty cards go to the discard, so the Six and Eight are the last pair.
  for (int id = 0; id < 52; ++id) {
    if (id != six && id != eight) discard += (discard.empty() ? "" : " ") + std::to_string(id);
  }
  d.Lay({{kDiscard, discard}, {0, std::to_string(six)}, {7, std::to_string(eight)}});
  d.Ask("drag 7 0 0");
  s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Fourteen Out", "Wins"), 1);
  // Both positions share one driver, so a loss booked at the dead end would still show here.
  EXPECT_EQ(d.Stored("Fourteen Out", "Loses"), 0) << "the dead end was never counted";
}

TEST(FourteenOutPlayTest, TheSavedGameEndsInFourZeroWords) {
  TableDriver d;
  d.Ask("game 7");
  d.Ask("deal 9");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("Fourteen Out");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace solvenna
