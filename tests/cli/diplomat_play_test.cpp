// The Diplomat family played through the headless driver: deals, layout, the building and lifting
// rules of each variant, the stock and Rows of Four's redeals, the refilled columns of Congress,
// Parliament and Wheatsheaf, automatic play, the end of a game and the saved-game trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pile.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::Json;
using testing::TableDriver;

constexpr int kColumn0 = 8;
constexpr int kStock = 16;
constexpr int kWaste = 17;

struct Game {
  int id;
  const char* name;
};

constexpr Game kGames[] = {
    {76, "Diplomat"},   {77, "Lady Palk"},    {78, "Congress"}, {79, "Parliament"},
    {80, "Wheatsheaf"}, {81, "Rows of Four"}, {99, "Dieppe"},
};

Json ManualFamily() {
  Json settings = Json::object();
  for (const Game& g : kGames) settings[g.name] = {{"Autocomplete", 0}};
  return settings;
}

std::string CardId(int rank, int suit) { return std::to_string(testing::CardId(rank, suit)); }

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & pileflag::kCross) != 0;
}

TEST(DiplomatPlayTest, EachVariantDealsItsColumnsStockAndWaste) {
  struct Case {
    int id;
    int perColumn;
    int stock;
    int waste;
    bool crossed;
  };
  const Case cases[] = {
      {76, 4, 72, 0, true}, {77, 4, 72, 0, true},  {78, 1, 95, 1, true}, {79, 1, 87, 1, true},
      {80, 1, 95, 1, true}, {81, 4, 72, 0, false}, {99, 3, 80, 0, true},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    d.Ask("game " + std::to_string(c.id));
    d.Ask("deal 6");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 19u);
    for (int col = kColumn0; col < kStock; ++col) {
      const Json& cards = s["piles"][col]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.perColumn) << "column " << col;
      for (const Json& card : cards) EXPECT_EQ(card[1], 0);
    }
    EXPECT_EQ(d.Count(kStock), c.stock);
    EXPECT_EQ(d.Count(kWaste), c.waste);
    if (c.waste > 0) {
      EXPECT_EQ(s["piles"][kWaste]["cards"][0][1], 0) << "turned face up";
    }
    EXPECT_EQ(Crossed(d), c.crossed);
    // Parliament starts with an Ace on every foundation, the others with none.
    for (int f = 0; f < 8; ++f) {
      const int suits[] = {1, 3, 2, 0, 1, 3, 2, 0};
      EXPECT_EQ(d.Cards(f), c.id == 79 ? CardId(0, suits[f]) : "") << "foundation " << f;
    }
  }
}

TEST(DiplomatPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // Eight slots from 5, 29 apart; stock and waste 80 in from the sides at the bottom.
      {240, 291, 76, 3, 92, 5},
      {240, 291, 76, 15, 208, 51},
      {240, 291, 76, kStock, 80, 236},
      {240, 291, 76, kWaste, 133, 236},
      // Six slots from 11, 38 apart; four rows 46 apart.
      {240, 291, 78, kStock, 11, 5},
      {240, 291, 78, kWaste, 49, 5},
      {240, 291, 78, 9, 87, 51},
      {240, 291, 78, 15, 201, 143},
      {240, 291, 78, 3, 125, 143},
      {240, 291, 78, 6, 163, 97},
      // Rows of Four: two middle slots at 90 and 122, columns at the sides.
      {240, 291, 81, kStock, 90, 5},
      {240, 291, 81, 6, 122, 143},
      {240, 291, 81, 9, 5, 97},
      {240, 291, 81, 15, 154, 189},
      // 480 wide, scale 2.
      {480, 582, 99, 7, 419, 10},
      {480, 582, 99, 8, 6, 102},
      {480, 582, 99, kStock, 160, 472},
      {480, 582, 99, kWaste, 266, 472},
      {480, 582, 80, 12, 403, 10},
      {480, 582, 80, 4, 327, 10},
      {480, 582, 81, 4, 245, 102},
      {480, 582, 81, 12, 309, 102},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(DiplomatPlayTest, EachVariantBuildsLiftsAndFillsEmptyColumnsByItsOwnRule) {
  struct Case {
    int game;
    std::string target;
    std::string mover;
    int index;
    bool accepted;
  };
  const std::string runOf2 = CardId(6, 0) + " " + CardId(5, 2);  // Seven of spades, Six of hearts
  const Case cases[] = {
      // Down by one in any suit; only the top card is lifted.
      {76, CardId(7, 1), CardId(6, 3), 0, true},
      {76, CardId(7, 1), CardId(5, 3), 0, false},
      {76, CardId(7, 1), runOf2, 0, false},
      {76, "", CardId(4, 2), 0, true},
      {81, CardId(7, 1), CardId(6, 3), 0, true},
      {81, CardId(7, 1), CardId(8, 1), 0, false},
      {78, CardId(7, 1), CardId(6, 3), 0, true},
      {79, "", CardId(4, 2), 0, true},
      // Lady Palk and Dieppe lift runs down by one in any suits; Lady Palk fills with Kings.
      {77, CardId(7, 1), runOf2, 0, true},
      {77, CardId(7, 1), CardId(6, 0) + " " + CardId(4, 2), 0, false},
      {77, "", CardId(11, 2), 0, false},
      {77, "", CardId(12, 2), 0, true},
      {99, CardId(7, 1), runOf2, 0, true},
      {99, "", CardId(4, 2), 0, true},
      // Wheatsheaf: one up or down in suit.
      {80, CardId(5, 0), CardId(4, 0), 0, true},
      {80, CardId(5, 0), CardId(6, 0), 0, true},
      {80, CardId(5, 0), CardId(4, 2), 0, false},
      {80, CardId(5, 0), CardId(7, 0), 0, false},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": [" + c.target + "] <- [" + c.mover + "] from " +
                 std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    // A card of the mover's column stays behind, so the single-stack games refill nothing.
    d.Lay({{kColumn0, c.target}, {kColumn0 + 1, CardId(0, 3) + " " + c.mover}});
    const int before = d.Count(kColumn0);
    const int lifted = d.Count(kColumn0 + 1) - 1 - c.index;
    d.Ask("drag 9 " + std::to_string(c.index + 1) + " 8");
    EXPECT_EQ(d.Count(kColumn0), c.accepted ? before + lifted : before);
  }
}

TEST(DiplomatPlayTest, FoundationsTakeSingleCardsInSuitAndWheatsheafsLastFourRunDown) {
  TableDriver d(ManualFamily());
  d.Ask("game 77");
  d.Ask("deal 1");
  // A run whose bottom card fits is still refused: foundations are built one card at a time.
  d.Lay({{0, CardId(0, 0)}, {kColumn0, CardId(1, 0) + " " + CardId(0, 2)}});
  d.Ask("drag 8 0 0");
  EXPECT_EQ(d.Count(0), 1);
  d.Ask("drag 8 1 0");
  EXPECT_EQ(d.Count(0), 1) << "an Ace of another suit";
  d.Ask("drag 8 1 1");
  EXPECT_EQ(d.Cards(1), CardId(0, 2));
  d.Ask("drag 8 0 0");
  EXPECT_EQ(d.Cards(0), CardId(0, 0) + " " + CardId(1, 0));
  // A tapped top card goes to the first foundation that takes it, even from another foundation.
  d.Lay({{0, CardId(0, 1)}, {kWaste, CardId(1, 1)}});
  d.Ask("tap 17");
  EXPECT_EQ(d.Cards(0), CardId(0, 1) + " " + CardId(1, 1));
  d.Lay({{3, CardId(0, 2)}});
  d.Ask("tap 3");
  EXPECT_EQ(d.Cards(0), CardId(0, 2));
  d.Ask("tap 15");  // an empty column: nothing happens
  EXPECT_EQ(d.Cards(0), CardId(0, 2));

  d.Ask("game 80");
  d.Ask("deal 1");
  d.Lay({{kColumn0, CardId(0, 3)}, {kColumn0 + 1, CardId(12, 3)}, {kColumn0 + 2, CardId(11, 3)}});
  d.Ask("drag 8 0 4");
  EXPECT_EQ(d.Count(4), 0) << "foundations 4..7 start from a King";
  d.Ask("drag 9 0 4");
  d.Ask("drag 10 0 4");
  EXPECT_EQ(d.Cards(4), CardId(12, 3) + " " + CardId(11, 3));
  d.Ask("drag 8 0 0");
  EXPECT_EQ(d.Cards(0), CardId(0, 3));
}

TEST(DiplomatPlayTest, RowsOfFourTurnsTheWasteOverTwiceAndAnUndoneRedealComesBack) {
  TableDriver d(ManualFamily());
  d.Ask("game 81");
  d.Ask("deal 2");
  d.Lay({{kStock, "3d 4d"}});
  d.Ask("tap 16");
  EXPECT_EQ(d.Cards(kWaste), "4");
  d.Ask("tap 16");
  EXPECT_EQ(d.Cards(kWaste), "4 3");
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 16");  // first redeal: back in the stock, face down, in the order dealt
  EXPECT_EQ(d.Cards(kStock), "3d 4d");
  EXPECT_EQ(d.Count(kWaste), 0);
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 16");
  d.Ask("tap 16");
  d.Ask("tap 16");  // second redeal: none left
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_TRUE(Crossed(d));
  d.Ask("undo");
  EXPECT_EQ(d.Cards(kWaste), "4 3");
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 16");
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 16");
  d.Ask("tap 16");
  d.Ask("tap 16");  // used up: nothing more
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Cards(kWaste), "4 3");

  // The other games never turn the waste over.
  d.Ask("game 76");
  d.Ask("deal 2");
  d.Lay({{kWaste, "3 4"}});
  d.Ask("tap 16");
  EXPECT_EQ(d.Cards(kWaste), "3 4");
  EXPECT_TRUE(Crossed(d));
}

TEST(DiplomatPlayTest, SingleStackGamesRefillColumnsFromTheWasteAndTheWasteFromTheStock) {
  for (const int game : {78, 79, 80}) {
    SCOPED_TRACE(game);
    TableDriver d(ManualFamily());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    d.Lay({{kColumn0, CardId(7, 0)},
           {kColumn0 + 1, CardId(6, 0)},
           {kColumn0 + 2, "40"},
           {kColumn0 + 3, "41"},
           {kColumn0 + 4, "42"},
           {kColumn0 + 5, "43"},
           {kColumn0 + 6, "44"},
           {kColumn0 + 7, "45"},
           {kStock, "20d 21d"},
           {kWaste, CardId(9, 2)}});
    // The Seven on the Eight (Wheatsheaf: in suit too) empties column 1: the waste fills it and
    // the stock refills the waste.
    d.Ask("drag 9 0 8");
    EXPECT_EQ(d.Cards(kColumn0 + 1), CardId(9, 2));
    EXPECT_EQ(d.Cards(kWaste), "21");
    EXPECT_EQ(d.Cards(kStock), "20d");
    d.Ask("undo");
    EXPECT_EQ(d.Cards(kColumn0 + 1), CardId(6, 0));
    EXPECT_EQ(d.Cards(kWaste), CardId(9, 2));
    EXPECT_EQ(d.Cards(kStock), "20d 21d");
  }
}

TEST(DiplomatPlayTest, AFourGoesUpByItselfOnlyOnceEveryFoundationShowsAThree) {
  struct Case {
    int game;
    int lastTop;  // the rank foundation 7 shows, -1: empty; the others show a Three
    bool up;
  };
  const Case cases[] = {
      {76, 2, true},
      {76, 1, false},
      {76, -1, false},
      {99, 2, true},
      {78, 1, false},
      // Wheatsheaf plays every card that fits, with the other foundations empty.
      {80, -2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " foundation 7 at " + std::to_string(c.lastTop));
    TableDriver d;  // Autocomplete on
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{kColumn0, CardId(3, 0)}, {kColumn0 + 1, CardId(12, 0) + " " + CardId(12, 2)}});
    for (int f = 0; f < 8; ++f) {
      const int top = f == 7 ? c.lastTop : (c.lastTop == -2 && f > 0 ? -1 : 2);
      std::string cards;
      for (int r = 0; r <= top; ++r) cards += (r ? " " : "") + CardId(r, f % 4);
      d.Set(f, cards);
    }
    d.Settle(kColumn0 + 1);
    EXPECT_EQ(d.Count(kColumn0), c.up ? 0 : 1);
  }
}

TEST(DiplomatPlayTest, TheLastKingsWinTheGame) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.name);
    TableDriver d;
    d.Ask("game " + std::to_string(g.id));
    d.Ask("deal 2");
    d.Lay({});
    for (int f = 0; f < 8; ++f) {
      const bool down = g.id == 80 && f >= 4;
      std::string cards;
      for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + CardId(down ? 12 - r : r, f % 4);
      d.Set(f, cards);
      d.Set(kColumn0 + f, CardId(down ? 0 : 12, f % 4));
    }
    d.Ask("tap 8");  // the first by hand, the rest by themselves
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(d.Stored(g.name, "Wins"), 1);
  }
}

TEST(DiplomatPlayTest, TheTrailerKeepsTheRedealsAndRefusesCountsTheGameCannotReach) {
  TableDriver d(ManualFamily());
  d.Ask("game 81");
  d.Ask("deal 4");
  d.Lay({{kColumn0, "5 6"}, {kWaste, "3 4"}});
  d.Ask("tap 16");  // one redeal used
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Rows of Four"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));

  d.Ask("game 76");
  d.Ask("game 81");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Cards(kStock), "4d 3d");
  d.Ask("tap 16");
  d.Ask("tap 16");
  d.Ask("tap 16");  // the second and last redeal
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_TRUE(Crossed(d));

  for (const std::int32_t used : {3, -1}) {
    SCOPED_TRACE(used);
    words[words.size() - 3] = used;
    testing::WriteWords(d.SaveFile("Rows of Four"), words);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  }
  words[words.size() - 3] = 1;
  words.pop_back();
  testing::WriteWords(d.SaveFile("Rows of Four"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";
}

}  // namespace
}  // namespace solvenna
