// Penguin and Tuxedo played through the headless driver: the deals and their base rank, layout,
// placing and lifting with the wrap from King to Ace, taps and automatic play, the end of a game
// and the saved-game trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kPenguin = 16;
constexpr int kTuxedo = 17;
constexpr int kFirstColumn = 4;
constexpr int kFirstCell = 11;
constexpr int kTransit = 18;

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

Json ManualPlay() { return testing::ManualPlay({"Penguin", "Tuxedo"}); }

// The base rank of a dealt Penguin: the rank of foundation 0's card.
int BaseRank(TableDriver& d) { return d.State()["piles"][0]["cards"][0][0].get<int>() % 13; }

TEST(PenguinPlayTest, PenguinStartsThreeFoundationsWithTheBaseRankAndDealsTheRestFaceUp) {
  TableDriver d(ManualPlay());
  d.Ask("game 16");
  for (const int number : {1, 7, 12345}) {
    SCOPED_TRACE(number);
    d.Ask("deal " + std::to_string(number));
    const Json s = d.State();
    const int base = BaseRank(d);
    for (int f = 0; f < 4; ++f) {
      EXPECT_EQ(s["piles"][f]["marker"], base);
      const Json& cards = s["piles"][f]["cards"];
      ASSERT_EQ(cards.size(), f < 3 ? 1u : 0u) << "foundation " << f;
      if (f < 3) {
        EXPECT_EQ(cards[0][0].get<int>() % 13, base);
      }
    }
    int fourth = 0;
    for (int col = 0; col < 7; ++col) {
      const Json& cards = s["piles"][kFirstColumn + col]["cards"];
      ASSERT_EQ(cards.size(), 7u) << "column " << col;
      for (const Json& c : cards) {
        EXPECT_EQ(c[1], 0);
        if (c[0].get<int>() % 13 == base) ++fourth;
      }
    }
    EXPECT_EQ(fourth, 1) << "the fourth card of the base rank lies in the columns";
    for (int p = kFirstCell; p <= kTransit + 1; ++p) EXPECT_TRUE(s["piles"][p]["cards"].empty());
  }
}

TEST(PenguinPlayTest, TuxedoStartsWithEmptyFoundationsAndEightCardsInColumnsZeroThreeSix) {
  TableDriver d(ManualPlay());
  d.Ask("game 17");
  d.Ask("deal 5");
  const Json s = d.State();
  for (int f = 0; f < 4; ++f) {
    EXPECT_TRUE(s["piles"][f]["cards"].empty());
    EXPECT_EQ(s["piles"][f]["marker"], 0);
  }
  const std::vector<std::size_t> counts = {8, 7, 7, 8, 7, 7, 8};
  for (int col = 0; col < 7; ++col) {
    EXPECT_EQ(s["piles"][kFirstColumn + col]["cards"].size(), counts[col]) << "column " << col;
  }
}

TEST(PenguinPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      {240, 291, 0, 208, 25},  {240, 291, 3, 208, 163}, {240, 291, 4, 5, 51},
      {240, 291, 10, 179, 51}, {240, 291, 17, 179, 5},  {240, 291, 19, 5, 5},
      {480, 582, 0, 416, 51},  {480, 582, 3, 416, 327}, {480, 582, 4, 10, 102},
      {480, 582, 17, 358, 10},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 16");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(PenguinPlayTest, PlacingFollowsTheBaseRankAndItsWrap) {
  struct Case {
    int game;
    int target;
    std::string targetCards;
    std::string mover;
    bool accepted;
  };
  TableDriver d(ManualPlay());
  d.Ask("game 16");
  int number = 1;
  for (;; ++number) {  // a Penguin deal whose base rank is the Five
    d.Ask("deal " + std::to_string(number));
    if (BaseRank(d) == 4) break;
  }
  const int col = kFirstColumn;
  const int cell = kFirstCell;
  std::string fiveToKing;
  for (int r = 4; r <= 12; ++r) fiveToKing += (r > 4 ? " " : "") + Card(r, 2);
  const Case cases[] = {
      // Penguin, base Five: an empty column takes only a Four; a King goes on an Ace of the
      // other colour; a foundation runs on from its King to the Ace.
      {kPenguin, col, "", Card(3, 0), true},
      {kPenguin, col, "", Card(12, 0), false},
      {kPenguin, col, Card(0, 0), Card(12, 2), true},
      {kPenguin, col, Card(0, 0), Card(12, 1), false},
      {kPenguin, col, Card(9, 0), Card(8, 3), true},
      {kPenguin, 0, "", Card(4, 1), true},
      {kPenguin, 0, "", Card(3, 1), false},
      {kPenguin, 0, fiveToKing, Card(0, 2), true},
      {kPenguin, 0, fiveToKing + " " + Card(0, 2), Card(1, 2), true},
      {kPenguin, 0, fiveToKing, Card(0, 3), false},
      // Cells and foundations take single cards only, a cell only when empty.
      {kPenguin, cell, "", Card(7, 1), true},
      {kPenguin, cell, Card(2, 2), Card(7, 1), false},
      {kPenguin, cell, "", Card(7, 1) + " " + Card(6, 2), false},
      {kPenguin, 0, Card(4, 1), Card(5, 1) + " " + Card(4, 2), false},
      // Tuxedo: Aces are the base; an empty column takes a King; no King on an Ace.
      {kTuxedo, col, "", Card(12, 0), true},
      {kTuxedo, col, "", Card(11, 0), false},
      {kTuxedo, col, Card(0, 0), Card(12, 2), false},
      {kTuxedo, 0, "", Card(0, 3), true},
      {kTuxedo, 0, "", Card(1, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": pile " + std::to_string(c.target) + " [" +
                 c.targetCards + "] <- [" + c.mover + "]");
    if (c.game == kTuxedo) {
      d.Ask("game 17");
      d.Ask("deal 1");
    } else {
      d.Ask("game 16");
      d.Ask("deal " + std::to_string(number));
    }
    const int source = col + 3;
    d.Lay({{c.target, c.targetCards}, {source, c.mover}});
    const int before = d.Count(c.target);
    const int lifted = d.Count(source);
    d.Ask("drag " + std::to_string(source) + " 0 " + std::to_string(c.target));
    EXPECT_EQ(d.Count(c.target), c.accepted ? before + lifted : before);
  }
}

TEST(PenguinPlayTest, OnlyRunsDownInAlternatingColoursAreLifted) {
  struct Case {
    int game;
    std::string cards;
    bool lifted;
  };
  const Case cases[] = {
      {kPenguin, Card(9, 0) + " " + Card(8, 2) + " " + Card(7, 1), true},
      {kPenguin, Card(9, 0) + " " + Card(8, 1), false},
      {kPenguin, Card(0, 0) + " " + Card(12, 2), true},  // the wrap, base not the Ace
      {kTuxedo, Card(0, 0) + " " + Card(12, 2), false},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " [" + c.cards + "]");
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 2");
    if (c.game == kPenguin && BaseRank(d) == 0) d.Ask("deal 3");
    d.Lay({{kFirstColumn, c.cards}});
    const Json answer =
        d.Ask("drag " + std::to_string(kFirstColumn) + " 0 " + std::to_string(kFirstColumn + 1));
    EXPECT_EQ(answer.value("dragged", false), c.lifted);
  }
}

TEST(PenguinPlayTest, ATapSendsACardUpAndAutocompleteDecidesWhatGoesByItself) {
  {
    TableDriver d(ManualPlay());
    d.Ask("game 17");
    d.Ask("deal 1");
    d.Lay({{kFirstColumn, Card(0, 2)}, {kFirstColumn + 1, Card(0, 1)}, {kFirstCell, Card(0, 0)}});
    d.Settle(kFirstColumn + 1);
    EXPECT_EQ(d.Count(0), 0) << "nothing goes up by itself with Autocomplete off";
    d.Ask("tap " + std::to_string(kFirstColumn));
    EXPECT_EQ(d.Cards(0), Card(0, 2));
    d.Ask("tap 11");  // a cell's card, to the next foundation that takes it
    EXPECT_EQ(d.Cards(1), Card(0, 0));
    d.Ask("tap " + std::to_string(kFirstColumn));  // an empty column: nothing
    EXPECT_EQ(d.Count(kFirstColumn + 1), 1);
  }
  TableDriver d;  // Autocomplete on
  d.Ask("game 17");
  d.Ask("deal 1");
  // Aces go up at once; the Two of spades too (Aces always safe, Twos need two red Aces up);
  // the Three of spades waits until both red foundations hold a Two.
  d.Lay({{kFirstColumn, Card(0, 0)},
         {kFirstColumn + 1, Card(2, 0) + " " + Card(1, 0)},
         {kFirstColumn + 2, Card(0, 2)},
         {kFirstColumn + 3, Card(0, 3)},
         {kFirstColumn + 4, Card(12, 1)}});
  d.Settle(kFirstColumn + 4);
  EXPECT_EQ(d.Count(kFirstColumn), 0);
  EXPECT_EQ(d.Cards(kFirstColumn + 1), Card(2, 0));
  EXPECT_EQ(d.Cards(0), Card(0, 0) + " " + Card(1, 0));
}

TEST(PenguinPlayTest, TheLastCardUpWinsAndTheTrailerHoldsTheBaseRank) {
  TableDriver d(ManualPlay());
  d.Ask("game 17");
  d.Ask("deal 4");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Tuxedo"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  for (const std::int32_t bad : {13, -1}) {
    std::vector<std::int32_t> damaged = words;
    damaged[damaged.size() - 3] = bad;
    testing::WriteWords(d.SaveFile("Tuxedo"), damaged);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "base rank " << bad;
  }
  testing::WriteWords(d.SaveFile("Tuxedo"), words);
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());

  d.Lay({});
  for (int f = 0; f < 4; ++f) {
    std::string run;
    for (int r = 0; r < (f == 3 ? 12 : 13); ++r) run += (r ? " " : "") + Card(r, f);
    d.Set(f, run);
  }
  d.Set(kFirstCell + 6, Card(12, 3));
  d.Ask("tap " + std::to_string(kFirstCell + 6));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_EQ(d.Stored("Tuxedo", "Wins"), 1);

  // Penguin keeps its base rank across a save.
  TableDriver p(ManualPlay());
  p.Ask("game 16");
  p.Ask("deal 1");
  const int base = BaseRank(p);
  ASSERT_TRUE(p.Ask("save")["saved"].get<bool>());
  words = testing::ReadWords(p.SaveFile("Penguin"));
  EXPECT_EQ(words[words.size() - 3], base);
  ASSERT_TRUE(p.Ask("load")["loaded"].get<bool>());
  p.Lay({{kFirstColumn, Card((base + 12) % 13, 0)}});
  p.Ask("drag " + std::to_string(kFirstColumn) + " 0 " + std::to_string(kFirstColumn + 1));
  EXPECT_EQ(p.Count(kFirstColumn + 1), 1) << "the empty column still takes the rank below";
}

}  // namespace
}  // namespace solvenna
