// The Mystique family played through the headless driver: deals, layout, building and lifting
// rules, the stock and Minerva's redeal with its undo, automatic moves, the end of a game and the
// saved game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::ManualPlay;
using testing::ReadWords;
using testing::TableDriver;
using testing::WriteWords;

constexpr int kFirstColumn = 4;
constexpr int kWaste = 11;
constexpr int kReserve = 12;
constexpr int kStock = 13;
constexpr int kTransit = 14;
constexpr int kCrossFlag = 0x08;

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

bool Crossed(TableDriver& d, int pile) {
  return (d.State()["piles"][pile]["flags"].get<int>() & kCrossFlag) != 0;
}

Json ManualFamily() { return ManualPlay({"Mystique", "Munger", "Minerva"}); }

TEST(MystiquePlayTest, EachVariantDealsColumnsReserveAndStock) {
  struct Case {
    int id;
    int reserve;
    int stock;
    bool crossed;
  };
  const Case cases[] = {{48, 9, 15, true}, {49, 7, 17, true}, {50, 11, 13, false}};
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    d.Ask("game " + std::to_string(c.id));
    d.Ask("deal 7");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 15u);
    for (int f = 0; f < 4; ++f) {
      EXPECT_TRUE(s["piles"][f]["cards"].empty());
      EXPECT_EQ(s["piles"][f]["marker"], 0);
    }
    for (int col = kFirstColumn; col < kWaste; ++col) {
      const Json& cards = s["piles"][col]["cards"];
      ASSERT_EQ(cards.size(), 4u) << "column " << col;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(cards[k][1], k % 2 == 0 ? 1 : 0) << col << "/" << k;
    }
    const Json& reserve = s["piles"][kReserve]["cards"];
    EXPECT_EQ(static_cast<int>(reserve.size()), c.reserve);
    for (const Json& card : reserve) EXPECT_EQ(card[1], 0);
    const Json& stock = s["piles"][kStock]["cards"];
    EXPECT_EQ(static_cast<int>(stock.size()), c.stock);
    for (const Json& card : stock) EXPECT_EQ(card[1], 1);
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    EXPECT_EQ(Crossed(d, kStock), c.crossed);
  }
}

TEST(MystiquePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      // 240 wide: eight slots from 5, 29 apart; rows at 5 and 51.
      {240, 291, kStock, 5, 5},
      {240, 291, kWaste, 34, 5},
      {240, 291, 0, 121, 5},
      {240, 291, 3, 208, 5},
      {240, 291, kReserve, 5, 51},
      {240, 291, kFirstColumn, 34, 51},
      {240, 291, 10, 208, 51},
      // 480 wide, scale 2: slots from 10, 58 apart; rows at 10 and 102.
      {480, 582, kStock, 10, 10},
      {480, 582, 0, 242, 10},
      {480, 582, kReserve, 10, 102},
      {480, 582, 10, 416, 102},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 48");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(MystiquePlayTest, EachVariantBuildsLiftsAndFillsEmptyColumnsByItsRule) {
  struct Case {
    int game;
    int target;
    const char* onTarget;
    const char* mover;  // in column 5
    int index;
    bool accepted;
  };
  const std::string sevenSpades = Card(6, 0);
  const Case cases[] = {
      // Down by one in alternating colours, runs of that kind as a whole.
      {48, 4, "6", "31", 0, true},
      {48, 4, "6", "5", 0, false},
      {48, 4, "6", "32", 0, false},
      {48, 4, "33", "6 31", 0, true},
      {48, 4, "33", "6 5", 0, false},
      {48, 4, "33", "6d 31", 0, false},
      // An empty column: anything in Mystique, a King (and what lies on it) in the others.
      {48, 4, "", "11", 0, true},
      {48, 4, "", "4 29", 0, true},
      {49, 4, "", "11", 0, false},
      {50, 4, "", "11", 0, false},
      {49, 4, "", "12", 0, true},
      {50, 4, "", "12 37", 0, true},
      // Foundations: up in suit from the Ace, single cards only.
      {48, 0, "", "0", 0, true},
      {48, 0, "", "1", 0, false},
      {48, 0, "26 27 28", "29", 0, true},
      {48, 0, "26 27 28", "29 2", 0, false},
      {48, 0, "26 27 28", "30", 0, false},
      // Waste, reserve and stock take nothing.
      {48, kWaste, "", "0", 0, false},
      {48, kReserve, "", "0", 0, false},
      {48, kStock, "", "0", 0, false},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": [" + c.onTarget + "] on " + std::to_string(c.target) +
                 " <- [" + c.mover + "] from " + std::to_string(c.index));
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    d.Lay({{c.target, c.onTarget}, {5, c.mover}});
    const int before = d.Count(c.target);
    const int lifted = d.Count(5) - c.index;
    d.Ask("drag 5 " + std::to_string(c.index) + " " + std::to_string(c.target));
    EXPECT_EQ(d.Count(c.target), c.accepted ? before + lifted : before);
    EXPECT_EQ(d.Count(5), c.accepted ? c.index : c.index + lifted) << "refused cards go back";
  }
}

TEST(MystiquePlayTest, TheWasteReserveAndFoundationsGiveOnlyTheirTopCard) {
  TableDriver d(ManualFamily());
  d.Ask("game 48");
  d.Ask("deal 1");
  d.Lay({{kWaste, "5 18"}, {kReserve, "7 20"}, {0, "26 27"}, {4, "32"}, {6, "45"}});
  EXPECT_FALSE(d.Ask("drag 11 0 4").value("dragged", false));
  EXPECT_FALSE(d.Ask("drag 12 0 6").value("dragged", false));
  EXPECT_FALSE(d.Ask("drag 0 0 4").value("dragged", false));
  d.Ask("drag 11 1 6");  // the six of clubs on the seven of diamonds
  EXPECT_EQ(d.Cards(6), "45 18");
  // A tap sends a top card to the foundation that takes it; other taps do nothing.
  d.Lay({{0, "26 27"}, {kReserve, "28 5"}, {kWaste, "13"}});
  d.Ask("tap 12 0");
  EXPECT_EQ(d.Count(0), 2);
  d.Ask("tap 11");
  EXPECT_EQ(d.Cards(1), "13");
  d.Set(kReserve, "28");
  d.Ask("tap 12");
  EXPECT_EQ(d.Cards(0), "26 27 28");
  EXPECT_EQ(d.Count(kReserve), 0);
  d.Ask("tap 12");  // an empty pile
  EXPECT_EQ(d.Count(0), 3);
}

TEST(MystiquePlayTest, TheStockTurnsOneCardAtATimeAndOnlyMinervaRedealsOnce) {
  for (const int game : {48, 50}) {
    SCOPED_TRACE(game);
    TableDriver d(ManualFamily());
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    std::vector<int> stock;
    const Json dealt = d.State();
    for (const Json& c : dealt["piles"][kStock]["cards"]) stock.push_back(c[0].get<int>());
    const int n = static_cast<int>(stock.size());
    d.Ask("tap 13");
    ASSERT_EQ(d.Count(kWaste), 1);
    EXPECT_EQ(d.State()["piles"][kWaste]["cards"][0], Json::array({stock.back(), 0}));
    for (int i = 1; i < n; ++i) d.Ask("tap 13");
    EXPECT_EQ(d.Count(kWaste), n);
    EXPECT_EQ(d.Count(kStock), 0);
    const Json turned = d.Table();
    d.Ask("tap 13");
    if (game == 48) {
      EXPECT_EQ(d.Table(), turned) << "no redeal";
      EXPECT_TRUE(Crossed(d, kStock));
      continue;
    }
    // Minerva: the waste turned over is the stock again, face down, in its first order.
    Json s = d.State();
    ASSERT_EQ(static_cast<int>(s["piles"][kStock]["cards"].size()), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(s["piles"][kStock]["cards"][i], Json::array({stock[i], 1}));
    }
    EXPECT_TRUE(Crossed(d, kStock));
    for (int i = 0; i < n; ++i) d.Ask("tap 13");
    const Json second = d.Table();
    d.Ask("tap 13");
    EXPECT_EQ(d.Table(), second) << "the one redeal is used";
    // Undoing the draws and the redeal gives the redeal back.
    for (int i = 0; i <= n; ++i) d.Ask("undo");
    EXPECT_EQ(d.Table(), turned);
    EXPECT_FALSE(Crossed(d, kStock));
    d.Ask("tap 13");
    EXPECT_EQ(d.Count(kStock), n);
    EXPECT_TRUE(Crossed(d, kStock));
  }
}

TEST(MystiquePlayTest, AnExposedFaceDownCardTurnsUpEvenWithAutocompleteOff) {
  TableDriver d(ManualFamily());
  d.Ask("game 48");
  d.Ask("deal 1");
  d.Lay({{4, "40d " + Card(5, 0)}, {5, Card(6, 2)}});
  const Json before = d.Table();
  d.Ask("drag 4 1 5");
  EXPECT_EQ(d.Cards(4), "40");
  EXPECT_EQ(d.Cards(5), Card(6, 2) + " " + Card(5, 0));
  d.Ask("undo");  // the turn is taken back with the move that exposed the card
  EXPECT_EQ(d.Table(), before);
}

TEST(MystiquePlayTest, ACardGoesUpByItselfOnlyWhenSafe) {
  struct Case {
    std::vector<std::string> foundations;
    std::string column;
    bool up;
  };
  const Case cases[] = {
      {{}, "0", true},     // an Ace
      {{"0"}, "1", true},  // a Two whatever the other colour shows
      {{"26 27 28 29", "0 1 2 3", "13 14 15 16"}, "30", true},
      {{"26 27 28 29", "0 1 2 3", "13 14 15"}, "30", false},
      {{"26 27 28 29", "0 1 2 3", "39 40 41 42"}, "30", false},  // red foundations do not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column + (c.up ? " up" : " stays"));
    TableDriver d;  // Autocomplete on
    d.Ask("game 48");
    d.Ask("deal 1");
    d.Lay({{4, c.column}, {5, Card(12, 0)}});
    for (std::size_t f = 0; f < c.foundations.size(); ++f) {
      d.Set(static_cast<int>(f), c.foundations[f]);
    }
    d.Settle(5);
    EXPECT_EQ(d.Count(4), c.up ? 0 : 1);
  }
  // The waste's card goes up by itself too, then the reserve's.
  TableDriver d;
  d.Ask("game 49");
  d.Ask("deal 1");
  d.Lay({{kWaste, "0"}, {kReserve, "13"}, {5, Card(12, 0)}});
  d.Settle(5);
  EXPECT_EQ(d.Count(kWaste) + d.Count(kReserve), 0);
}

TEST(MystiquePlayTest, TheLastKingsWinAndADeadEndIsNeverLost) {
  TableDriver d;
  d.Ask("game 50");
  d.Ask("deal 2");
  d.Lay({});
  for (int f = 0; f < 4; ++f) {
    std::string cards;
    for (int r = 0; r < 12; ++r) cards += (r ? " " : "") + Card(r, f);
    d.Set(f, cards);
    d.Set(kFirstColumn + f, Card(12, f));
  }
  d.Ask("tap 4");
  Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Minerva", "Wins"), 1);

  TableDriver stuck(ManualFamily());
  stuck.Ask("game 48");
  stuck.Ask("deal 3");
  stuck.Lay({{4, Card(1, 0)}, {5, Card(1, 1)}});
  stuck.Settle(4);
  s = stuck.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
}

TEST(MystiquePlayTest, TheSavedGameKeepsTheRedealAndRefusesWhatNoGameCanHaveWritten) {
  TableDriver d(ManualFamily());
  d.Ask("game 50");
  d.Ask("deal 4");
  for (int i = 0; i < 14; ++i) d.Ask("tap 13");  // the stock turned, then the redeal
  ASSERT_TRUE(Crossed(d, kStock));
  const Json table = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = ReadWords(d.SaveFile("Minerva"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), table);
  d.Set(kStock, "");
  d.Set(kWaste, "0");
  d.Ask("tap 13");
  EXPECT_EQ(d.Count(kStock), 0) << "the redeal stays used after a load";

  for (const std::int32_t used : {-1, 2}) {
    SCOPED_TRACE(used);
    std::vector<std::int32_t> bad = words;
    bad[bad.size() - 3] = used;
    WriteWords(d.SaveFile("Minerva"), bad);
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  }
  // A position with cards in flight is never saved, and a file holding one is refused.
  d.Ask("deal 4");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> dealt = testing::ReadWords(d.SaveFile("Minerva"));
  const std::string top = std::to_string(d.State()["piles"][4]["cards"].back()[0].get<int>());
  d.Set(kTransit, top);
  EXPECT_FALSE(d.Ask("save")["saved"].get<bool>());
  EXPECT_EQ(testing::ReadWords(d.SaveFile("Minerva")), dealt);
  testing::WriteWords(d.SaveFile("Minerva"), testing::MoveSavedCard(dealt, 4, kTransit));
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_FALSE(d.State()["inProgress"].get<bool>());
}

}  // namespace
}  // namespace solvenna
