// The Baker's Dozen family played through the headless driver: deals, layout, the building and
// empty-column rule of each variant, automatic play, the end of a game and saved games.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
using testing::ManualPlay;
using testing::TableDriver;

// Pile list: foundations 0-3, columns 4.., then the deck pile and the transit pile.
constexpr int kFirstColumn = 4;

const char* const kNames[] = {"Bakers Dosen", "Martha", "Castles in Spain", "Spanish Patience",
                              "Portuguese Solitaire"};

std::vector<int> Column(const Json& state, int pile) {
  std::vector<int> ids;
  for (const Json& c : state["piles"][pile]["cards"]) ids.push_back(c[0].get<int>());
  return ids;
}

TEST(BakersDozenPlayTest, EachVariantDealsItsColumnsAndFaces) {
  struct Case {
    int id;
    int columns;
    bool acesFirst;
  };
  const Case cases[] = {
      {54, 13, false}, {55, 12, true}, {56, 13, false}, {57, 13, false}, {58, 13, false}};
  TableDriver d(ManualPlay({kNames[0], kNames[1], kNames[2], kNames[3], kNames[4]}));
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.id));
    d.Ask("game " + std::to_string(c.id));
    d.Ask("deal 5");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), static_cast<std::size_t>(kFirstColumn + c.columns + 2));
    std::set<int> seen;
    for (const Json& pile : s["piles"]) {
      for (const Json& card : pile["cards"]) seen.insert(card[0].get<int>());
    }
    EXPECT_EQ(seen.size(), 52u);
    for (int col = 0; col < c.columns; ++col) {
      const Json& cards = s["piles"][kFirstColumn + col]["cards"];
      ASSERT_EQ(cards.size(), 4u) << "column " << col;
      for (int k = 0; k < 4; ++k) {
        // Martha's columns are down, up, down, up from the bottom; the others all face up.
        const int down = c.acesFirst && k % 2 == 0 ? 1 : 0;
        EXPECT_EQ(cards[k][1], down) << "column " << col << " card " << k;
      }
    }
    const int deck = kFirstColumn + c.columns;
    EXPECT_TRUE(s["piles"][deck]["cards"].empty());
    const int aces[] = {CardId(kAce, kSpades), CardId(kAce, kHearts), CardId(kAce, kDiamonds),
                        CardId(kAce, kClubs)};
    for (int f = 0; f < 4; ++f) {
      if (c.acesFirst) {
        EXPECT_EQ(s["piles"][f]["cards"], Json::array({{aces[f], 0}})) << "foundation " << f;
      } else {
        EXPECT_TRUE(s["piles"][f]["cards"].empty()) << "foundation " << f;
      }
    }
  }
}

TEST(BakersDozenPlayTest, BakersDosenPutsTheKingsUnderTheirColumnsInDealtOrder) {
  // Castles in Spain deals the same shuffle to the same thirteen columns and leaves them so.
  TableDriver d(ManualPlay({"Bakers Dosen", "Castles in Spain"}));
  int columnsWithTwoKings = 0;
  for (int number = 1; number <= 12; ++number) {
    d.Ask("game 56");
    d.Ask("deal " + std::to_string(number));
    const Json dealt = d.State();
    d.Ask("game 54");
    d.Ask("deal " + std::to_string(number));
    const Json sorted = d.State();
    for (int col = kFirstColumn; col < kFirstColumn + 13; ++col) {
      std::vector<int> expected = Column(dealt, col);
      std::stable_partition(expected.begin(), expected.end(), [](int id) { return id % 13 == 12; });
      EXPECT_EQ(Column(sorted, col), expected) << "deal " << number << " column " << col;
      if (std::count_if(expected.begin(), expected.end(), [](int id) { return id % 13 == 12; }) >=
          2) {
        ++columnsWithTwoKings;
      }
    }
  }
  EXPECT_GT(columnsWithTwoKings, 0) << "no deal put two Kings in one column";
}

TEST(BakersDozenPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // 240 wide: 8 slots from 5 with gap 2; the bottom row spread left of the foundations.
      {240, 291, 54, 4, 5, 5},
      {240, 291, 54, 10, 179, 5},
      {240, 291, 54, 3, 208, 143},
      {240, 291, 54, 11, 8, 143},
      {240, 291, 54, 16, 173, 143},
      {240, 291, 54, 17, 107, 245},
      // Martha: 7 slots, both rows on the same slots.
      {240, 291, 55, 0, 203, 5},
      {240, 291, 55, 10, 5, 143},
      {240, 291, 55, 15, 170, 143},
      // 480 wide, scale 2.
      {480, 582, 54, 10, 358, 10},
      {480, 582, 54, 3, 416, 286},
      {480, 582, 54, 16, 346, 286},
      {480, 582, 54, 17, 213, 490},
      {480, 582, 55, 15, 345, 286},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(BakersDozenPlayTest, EachVariantBuildsAndFillsEmptyColumnsByItsOwnRule) {
  struct Case {
    int game;
    const char* target;  // column 0
    const char* mover;   // column 1
    int index;           // the card lifted
    bool accepted;
  };
  const std::string k = std::to_string(CardId(kKing, kSpades));
  const Case cases[] = {
      // Bakers Dosen: down in any suit, the top card only, an empty column takes nothing.
      {54, "6", "31", 0, true},
      {54, "6", "5", 0, true},
      {54, "6", "4", 0, false},
      {54, "", "12", 0, false},
      {54, "33", "6 31", 0, false},
      // Castles in Spain: other colour; an empty column takes any card.
      {56, "6", "5", 0, false},
      {56, "6", "31", 0, true},
      {56, "", "11", 0, true},
      // Spanish Patience: any suit; an empty column takes any card.
      {57, "6", "5", 0, true},
      {57, "", "11", 0, true},
      // Portuguese Solitaire: any suit; an empty column takes a King only.
      {58, "6", "31", 0, true},
      {58, "", "11", 0, false},
      {58, "", "12", 0, true},
      // Martha: runs in alternating colours move onto a column, an empty one takes one card.
      {55, "33", "6 31", 0, true},
      {55, "33", "32", 0, false},
      {55, "", "6 31", 0, false},
      {55, "", "6 31", 1, true},
      {55, "33", "6d 31", 0, false},
  };
  TableDriver d(ManualPlay({kNames[0], kNames[1], kNames[2], kNames[3], kNames[4]}));
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + ": [" + c.target + "] <- [" + c.mover +
                 "] from " + std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{kFirstColumn, c.target}, {kFirstColumn + 1, c.mover}});
    const int before = d.Count(kFirstColumn);
    const int lifted = d.Count(kFirstColumn + 1) - c.index;
    d.Ask("drag " + std::to_string(kFirstColumn + 1) + " " + std::to_string(c.index) + " " +
          std::to_string(kFirstColumn));
    EXPECT_EQ(d.Count(kFirstColumn), c.accepted ? before + lifted : before);
  }
}

TEST(BakersDozenPlayTest, AFourGoesUpByItselfOnlyWhenTheOtherColourHasItsThrees) {
  struct Case {
    const char* clubs;
    const char* hearts;
    const char* column;
    bool up;
  };
  const Case cases[] = {
      {"13 14", "26 27 28", "29", false},    // clubs only at the Two
      {"13 14 15", "26 27 28", "29", true},  // both black suits at the Three
      {"", "", "26", true},                  // an Ace always goes
      {"", "26", "27", true},                // and a Two
      {"13 14 15", "26 27", "28", true},     // a Three with the blacks past the Two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("column ") + c.column + " clubs [" + c.clubs + "]");
    TableDriver d;  // Autocomplete on
    d.Ask("game 54");
    d.Ask("deal 1");
    d.Lay({{0, "0 1 2"},
           {1, c.clubs},
           {2, c.hearts},
           {kFirstColumn, c.column},
           {kFirstColumn + 1, std::to_string(CardId(kKing, kSpades))}});
    d.Settle(kFirstColumn + 1);
    EXPECT_EQ(d.Count(kFirstColumn), c.up ? 0 : 1);
  }
}

TEST(BakersDozenPlayTest, MarthaTurnsAnExposedCardAndOneUndoTakesBothBack) {
  TableDriver d(ManualPlay({"Martha"}));
  d.Ask("game 55");
  d.Ask("deal 1");
  d.Lay({{kFirstColumn, "20d 6"}, {kFirstColumn + 1, "33"}});
  d.Ask("drag 4 1 5");
  EXPECT_EQ(d.Cards(kFirstColumn), "20");
  EXPECT_EQ(d.Cards(kFirstColumn + 1), "33 6");
  d.Ask("undo");
  EXPECT_EQ(d.Cards(kFirstColumn), "20d 6");
  EXPECT_EQ(d.Cards(kFirstColumn + 1), "33");
  EXPECT_EQ(d.State()["undo"], 0);
}

TEST(BakersDozenPlayTest, TheLastKingsWinTheGameByTapsOrByThemselves) {
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic ? "autocomplete" : "taps");
    TableDriver d(automatic ? Json::object() : ManualPlay({"Portuguese Solitaire"}));
    d.Ask("game 58");
    d.Ask("deal 2");
    auto upToQueen = [](int suit) {
      std::string cards;
      for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + std::to_string(CardId(r, suit));
      return cards;
    };
    d.Lay(
        {{0, upToQueen(0)},
         {1, upToQueen(1)},
         {2, upToQueen(2)},
         {3, upToQueen(3)},
         {4, std::to_string(CardId(kKing, kSpades))},
         {5, std::to_string(CardId(kKing, kClubs)) + " " + std::to_string(CardId(kKing, kHearts))},
         {6, std::to_string(CardId(kKing, kDiamonds))}});
    if (automatic) {
      d.Settle(4);
    } else {
      for (const int pile : {4, 5, 5, 6}) {
        EXPECT_FALSE(d.State()["won"].get<bool>());
        d.Ask("tap " + std::to_string(pile));
      }
    }
    const Json s = d.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    for (int f = 0; f < 4; ++f) EXPECT_EQ(s["piles"][f]["cards"].size(), 13u);
    EXPECT_EQ(d.Stored("Portuguese Solitaire", "Wins"), 1);
  }
}

TEST(BakersDozenPlayTest, ADeadEndStaysInPlayUntilTheNextDealCountsItLost) {
  TableDriver d(ManualPlay({"Bakers Dosen"}));
  d.Ask("game 54");
  d.Ask("deal 3");
  // Two Twos and nothing else: no card can move anywhere.
  d.Lay({{kFirstColumn, "1"}, {kFirstColumn + 1, "14"}});
  d.Settle(kFirstColumn);
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  d.Ask("command 40005");  // Deal, the abandoned game counted
  EXPECT_EQ(d.Stored("Bakers Dosen", "Loses"), 1);
  EXPECT_TRUE(d.State()["inProgress"].get<bool>());
}

}  // namespace
}  // namespace solvenna
