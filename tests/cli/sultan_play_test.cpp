// Sultan through the headless driver: the deal with its nine starting cards, layout, building
// on the foundations, taps, the reserves refilled from the waste, the stock and its two redeals
// with their undo, the win and the saved-game trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::Json;
using testing::TableDriver;

constexpr int kSultan = 25;
constexpr const char* kName = "Sultan";

// The pile list: nine foundations, eight reserves, stock, waste, transit pile.
int Foundation(int i) { return i; }
int Reserve(int i) { return 9 + i; }
constexpr int kStock = 17;
constexpr int kWaste = 18;
constexpr int kCross = 0x08;

// A table with every reserve holding a card, so nothing refills them by itself.
void FullReserves(TableDriver& d) {
  for (int i = 0; i < 8; ++i) d.Set(Reserve(i), std::to_string(40 + i));
}

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & kCross) != 0;
}

TEST(SultanPlayTest, TheDealLaysEightKingsAndAnAceAndOneCardOnEachReserve) {
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 12");
  const Json s = d.State();
  ASSERT_EQ(s["piles"].size(), 20u);
  const int starts[9] = {12, 26, 12, 51, 38, 51, 25, 38, 25};
  for (int f = 0; f < 9; ++f) {
    EXPECT_EQ(s["piles"][Foundation(f)]["kind"], 0x100 + f);
    EXPECT_EQ(s["piles"][Foundation(f)]["marker"], f == 1 ? 0 : 12);
    EXPECT_EQ(s["piles"][Foundation(f)]["cards"], (Json{{starts[f], 0}})) << "foundation " << f;
  }
  for (int r = 0; r < 8; ++r) {
    const Json& cards = s["piles"][Reserve(r)]["cards"];
    EXPECT_EQ(s["piles"][Reserve(r)]["kind"], 0x800 + r);
    ASSERT_EQ(cards.size(), 1u) << "reserve " << r;
    EXPECT_EQ(cards[0][1], 0);
  }
  // 87 cards stay in the stock, and the first of them is turned onto the waste at once.
  const Json& stock = s["piles"][kStock]["cards"];
  EXPECT_EQ(stock.size(), 86u);
  for (const Json& c : stock) EXPECT_EQ(c[1], 1);
  ASSERT_EQ(s["piles"][kWaste]["cards"].size(), 1u);
  EXPECT_EQ(s["piles"][kWaste]["cards"][0][1], 0);
  EXPECT_FALSE(Crossed(d));
  EXPECT_EQ(s["piles"][kStock]["kind"], 0x200);
  EXPECT_EQ(s["piles"][kWaste]["kind"], 0x400);
  EXPECT_EQ(s["piles"][19]["kind"], 0x1000);

  // Undo right after the deal has nothing to take back; the same number deals the same table.
  const Json dealt = d.Table();
  d.Ask("undo");
  EXPECT_EQ(d.Table(), dealt);
  d.Ask("deal 13");
  EXPECT_NE(d.Table(), dealt);
  d.Ask("deal 12");
  EXPECT_EQ(d.Table(), dealt);
}

TEST(SultanPlayTest, TheSquareStandsBetweenTwoColumnsOfReserves) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      {240, 291, kStock, 10, 10},          {240, 291, kWaste, 10, 70},
      {240, 291, Reserve(0), 60, 10},      {240, 291, Reserve(3), 60, 148},
      {240, 291, Reserve(4), 188, 10},     {240, 291, Reserve(7), 188, 148},
      {240, 291, Foundation(0), 92, 33},   {240, 291, Foundation(4), 124, 79},
      {240, 291, Foundation(8), 156, 125}, {480, 582, kStock, 20, 20},
      {480, 582, kWaste, 20, 140},         {480, 582, Reserve(1), 120, 112},
      {480, 582, Reserve(6), 376, 204},    {480, 582, Foundation(0), 184, 66},
      {480, 582, Foundation(5), 312, 158}, {480, 582, Foundation(7), 248, 250},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 25");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(SultanPlayTest, FoundationsBuildUpInSuitRoundTheCornerAndTheCentreTakesNothing) {
  struct Case {
    const char* what;
    int target;
    const char* targetCards;
    int from;
    const char* card;
    bool accepted;
  };
  const Case cases[] = {
      {"an Ace on a King", Foundation(0), "12", Reserve(0), "0", true},
      {"another suit", Foundation(0), "12", Reserve(0), "13", false},
      {"a Two on the Ace", Foundation(0), "12 0", Reserve(0), "1", true},
      {"a Three on the Ace", Foundation(0), "12 0", Reserve(0), "2", false},
      {"the Ace foundation takes its Two", Foundation(1), "26", Reserve(0), "27", true},
      {"and ends with a King", Foundation(1), "26 27 28 29 30 31 32 33 34 35 36 37", Reserve(0),
       "38", true},
      {"the centre King", Foundation(4), "38", Reserve(0), "26", false},
      {"the other King of hearts", Foundation(7), "38", Reserve(0), "26", true},
      {"from the waste", Foundation(3), "51", kWaste, "39", true},
      {"a Jack on the Queen", Foundation(3), "51 39 40 41 42 43 44 45 46 47 48 49 50", kWaste, "49",
       false},
      {"the player never fills a reserve", Reserve(2), "30", kWaste, "39", false},
      {"nor moves between reserves", Reserve(2), "30", Reserve(0), "39", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableDriver d;
    d.Ask("game 25");
    d.Ask("deal 1");
    // Empty stock and waste, one card left in play elsewhere: nothing moves by itself and a
    // successful move does not end the game.
    d.Lay({{Reserve(7), "20"}, {c.target, c.targetCards}, {c.from, c.card}});
    const int before = d.Count(c.target);
    d.Ask("drag " + std::to_string(c.from) + " 0 " + std::to_string(c.target));
    EXPECT_EQ(d.Count(c.target), c.accepted ? before + 1 : before);
    if (c.accepted) {
      EXPECT_EQ(d.Count(c.from), 0);
    }
  }
}

TEST(SultanPlayTest, ATapPlaysToTheFirstFoundationThatTakesTheCardButNeverTheCentre) {
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 1");
  d.Lay({});
  FullReserves(d);
  d.Set(Foundation(0), "12");
  d.Set(Foundation(2), "12");
  d.Set(Foundation(4), "38");
  d.Set(Foundation(7), "38");
  d.Set(Reserve(0), "0");
  d.Set(Reserve(1), "0");
  d.Set(Reserve(2), "20");
  d.Set(kWaste, "26");
  // The waste's Ace of hearts passes over the centre King to the bottom one.
  d.Ask("tap " + std::to_string(kWaste));
  EXPECT_EQ(d.Cards(Foundation(4)), "38");
  EXPECT_EQ(d.Cards(Foundation(7)), "38 26");
  d.Ask("tap " + std::to_string(Reserve(0)));
  EXPECT_EQ(d.Cards(Foundation(0)), "12 0");
  d.Ask("tap " + std::to_string(Reserve(1)));
  EXPECT_EQ(d.Cards(Foundation(2)), "12 0");
  // A card that fits nowhere stays.
  d.Ask("tap " + std::to_string(Reserve(2)));
  EXPECT_EQ(d.Cards(Reserve(2)), "20");
}

TEST(SultanPlayTest, AnEmptiedReserveIsRefilledFromTheWasteAndTheWasteFromTheStock) {
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 1");
  d.Lay({});
  FullReserves(d);
  d.Set(Foundation(0), "12");
  d.Set(Reserve(3), "0");
  d.Set(kStock, "7d 8d");
  d.Set(kWaste, "5");
  const Json before = d.Table();
  d.Ask("tap " + std::to_string(Reserve(3)));
  EXPECT_EQ(d.Cards(Foundation(0)), "12 0");
  EXPECT_EQ(d.Cards(Reserve(3)), "5");
  EXPECT_EQ(d.Cards(kWaste), "8");
  EXPECT_EQ(d.Cards(kStock), "7d");
  // The refills are undone with the play that made them.
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before);
}

TEST(SultanPlayTest, TwoRedealsTurnTheWasteOverAndUndoGivesARedealBack) {
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 1");
  d.Lay({});
  FullReserves(d);
  d.Set(kStock, "1d 2d");
  d.Set(kWaste, "3");
  d.Settle(kWaste);
  const Json start = d.Table();
  for (int redeal = 1; redeal <= 2; ++redeal) {
    SCOPED_TRACE(redeal);
    d.Ask("tap 17");
    d.Ask("tap 17");
    EXPECT_EQ(d.Cards(kWaste), "3 2 1");
    EXPECT_EQ(d.Count(kStock), 0);
    EXPECT_FALSE(Crossed(d));
    // The waste goes back face down in its first order; its first card is turned again at once.
    d.Ask("tap 17");
    EXPECT_EQ(d.Table(), start);
    EXPECT_EQ(Crossed(d), redeal == 2);
  }
  d.Ask("tap 17");
  d.Ask("tap 17");
  const Json spent = d.Table();
  d.Ask("tap 17");
  EXPECT_EQ(d.Table(), spent) << "no third redeal";
  // Back over the two turns and the second redeal: the stock can be turned over again.
  for (int i = 0; i < 3; ++i) d.Ask("undo");
  EXPECT_EQ(d.Table(), spent);
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 17");
  EXPECT_EQ(d.Table(), start);
  EXPECT_TRUE(Crossed(d));
}

TEST(SultanPlayTest, TheLastCardOnTheFoundationsWins) {
  const std::string spades = "12 0 1 2 3 4 5 6 7 8 9 10 11";
  const std::string diamonds = "51 39 40 41 42 43 44 45 46 47 48 49 50";
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 1");
  d.Lay({{Foundation(0), spades},
         {Foundation(1), "26 27 28 29 30 31 32 33 34 35 36 37"},
         {Foundation(2), spades},
         {Foundation(3), diamonds},
         {Foundation(4), "38"},
         {Foundation(5), diamonds},
         {Foundation(6), "25 13 14 15 16 17 18 19 20 21 22 23 24"},
         {Foundation(7), "38 26 27 28 29 30 31 32 33 34 35 36 37"},
         {Foundation(8), "25 13 14 15 16 17 18 19 20 21 22 23"},
         {Reserve(5), "24"}});
  EXPECT_TRUE(d.State()["movesLeft"].get<bool>());
  d.Ask("tap " + std::to_string(Reserve(5)));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored(kName, "Wins"), 1);
}

TEST(SultanPlayTest, TheSavedGameKeepsTheRedealsUsedAndRefusesACountOutOfRange) {
  TableDriver d;
  d.Ask("game 25");
  d.Ask("deal 1");
  d.Lay({});
  FullReserves(d);
  d.Set(kWaste, "3 2");
  d.Ask("tap 17");  // the first redeal
  d.Ask("tap 17");
  d.Ask("tap 17");  // the second
  ASSERT_TRUE(Crossed(d));
  const Json table = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(kName));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 2, 0, 0}));

  d.Ask("deal 2");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), table);
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 17");
  d.Ask("tap 17");
  EXPECT_EQ(d.Count(kStock), 0);
  d.Ask("tap 17");
  EXPECT_EQ(d.Count(kStock), 0) << "both redeals stay used after loading";

  // One redeal used, written without the cross: loaded with the cross off and one redeal left.
  std::vector<std::int32_t> one = words;
  one[one.size() - 3] = 1;
  testing::WriteWords(d.SaveFile(kName), one);
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_FALSE(Crossed(d));

  for (const std::int32_t bad : {3, -1, 1000}) {
    std::vector<std::int32_t> damaged = words;
    damaged[damaged.size() - 3] = bad;
    testing::WriteWords(d.SaveFile(kName), damaged);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << bad;
  }
}

}  // namespace
}  // namespace solvenna
