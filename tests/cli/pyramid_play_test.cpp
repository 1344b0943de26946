// Pyramid and Pyramid Golf played through the headless driver: the deal and layout, Kings and
// pairs to the discard pile, the stock with its two redeals, golf-style play onto the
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
using testing::kClubs;
using testing::kDiamonds;
using testing::TableDriver;

constexpr int kPyramid = 4;
constexpr int kPyramidGolf = 5;
constexpr int kDiscard = 0;  // Pyramid Golf: the foundation
constexpr int kStock = 1;
constexpr int kWaste = 2;
constexpr int kTransit = 31;

// The pile-list index of the pyramid place in row r (0..6) at place j (0..r).
constexpr int At(int r, int j) { return 3 + r * (r + 1) / 2 + j; }

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// Every card of the deck except `kept`, as `set` takes them.
std::string AllBut(const std::vector<int>& kept) {
  std::string cards;
  for (int id = 0; id < 52; ++id) {
    bool skip = false;
    for (int k : kept) skip = skip || k == id;
    if (!skip) cards += (cards.empty() ? "" : " ") + std::to_string(id);
  }
  return cards;
}

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & 0x08) != 0;
}

TEST(PyramidPlayTest, EachGameDealsThePyramidAndItsStock) {
  for (const int game : {kPyramid, kPyramidGolf}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 32u);
    EXPECT_EQ(s["undo"], 0) << "a deal is never taken back";
    EXPECT_TRUE(s["piles"][kDiscard]["cards"].empty());
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    for (int p = At(0, 0); p <= At(6, 6); ++p) {
      const Json& cards = s["piles"][p]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "pile " << p;
      EXPECT_EQ(cards[0][1], 0) << "pile " << p;
    }
    const Json& stock = s["piles"][kStock]["cards"];
    ASSERT_EQ(stock.size(), 24u);
    for (const Json& c : stock) EXPECT_EQ(c[1], game == kPyramid ? 0 : 1);
    // Pyramid Golf is never redealt, so its stock shows the crossed marker from the start.
    EXPECT_EQ(Crossed(d), game == kPyramidGolf);
  }
}

TEST(PyramidPlayTest, LayoutCentresEachRowOnTheWindow) {
  struct Case {
    int width, height, game, pile, x, y, h;
  };
  const Case cases[] = {
      {240, 291, kPyramid, kDiscard, 10, 10, 41},
      {240, 291, kPyramid, kWaste, 150, 10, 41},
      {240, 291, kPyramid, kStock, 200, 10, 41},
      {240, 291, kPyramid, At(0, 0), 106, 60, 41},
      {240, 291, kPyramid, At(6, 0), 10, 204, 41},
      {240, 291, kPyramid, At(6, 6), 202, 204, 41},
      {480, 582, kPyramid, kDiscard, 20, 20, 82},
      {480, 582, kPyramid, kStock, 400, 20, 82},
      {480, 582, kPyramid, At(0, 0), 213, 60, 82},
      {480, 582, kPyramid, At(3, 1), 181, 207, 82},
      {480, 582, kPyramid, At(6, 6), 405, 354, 82},
      // The foundation of Pyramid Golf fans downwards, 3s a card; here it holds 24 + 1 cards.
      {240, 291, kPyramidGolf, kDiscard, 10, 10, 41 + 24 * 3},
      {480, 582, kPyramidGolf, kDiscard, 20, 20, 82 + 24 * 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " game " + std::to_string(c.game) + " pile " +
                 std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    if (c.game == kPyramidGolf) {
      std::string cards;
      for (int id = 0; id < 25; ++id) cards += std::to_string(id) + " ";
      d.Set(kDiscard, cards.substr(0, cards.size() - 1));
    }
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
    EXPECT_EQ(pile["h"], c.h);
  }
}

TEST(PyramidPlayTest, AKingLeavesByATapOnlyWhenUncovered) {
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 1");
  d.Lay({{At(6, 0), Card(12, 0)}, {At(5, 1), Card(12, 1)}, {At(6, 2), Card(3, 2)}});
  d.Ask("tap " + std::to_string(At(5, 1)));  // covered by the Four in row 6
  EXPECT_EQ(d.Count(At(5, 1)), 1);
  d.Ask("tap " + std::to_string(At(6, 0)));
  EXPECT_EQ(d.Count(At(6, 0)), 0);
  EXPECT_EQ(d.Cards(kDiscard), Card(12, 0));
  // Where the emptied row below no longer covers it, the lower part of a card answers as well.
  d.Lay({{At(5, 0), Card(12, 3)}});
  d.Ask("down 60 370");
  d.Ask("move 66 370");
  EXPECT_EQ(d.Count(kTransit), 1) << "lifted from its lower part";
  d.Ask("up 66 370");
  d.Ask("flush");
  ASSERT_EQ(d.Count(At(5, 0)), 1);
  d.Ask("down 60 370");
  d.Ask("up 60 370");
  d.Ask("flush");
  EXPECT_EQ(d.Count(At(5, 0)), 0);
  EXPECT_EQ(d.Cards(kDiscard), Card(12, 3));
  d.Set(kDiscard, Card(12, 0));
  // A King on top of the stock leaves instead of being drawn.
  d.Set(kStock, Card(4, 3) + " " + Card(12, 2));
  d.Ask("tap 1");
  EXPECT_EQ(d.Cards(kStock), Card(4, 3));
  EXPECT_EQ(d.Count(kWaste), 0);
  EXPECT_EQ(d.Count(kDiscard), 2);
  d.Ask("undo");
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_EQ(d.Count(kDiscard), 1);
}

TEST(PyramidPlayTest, TwoFreeCardsAddingUpToThirteenLeaveTogetherAndComeBackByOneUndo) {
  struct Case {
    int target, mover;  // ranks from 0 (Ace)
    bool pairs;
  };
  const Case cases[] = {
      {0, 11, true},   // Ace and Queen
      {5, 6, true},    // 6 and 7
      {12, 0, false},  // King and Ace
      {4, 8, false},   // 5 and 9
      {6, 6, false},   // 7 and 7
  };
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " <- " + std::to_string(c.mover));
    d.Lay({{At(6, 3), Card(c.target, 0)}, {At(6, 5), Card(c.mover, 2)}});
    const Json before = d.Table();
    d.Ask("drag " + std::to_string(At(6, 5)) + " 0 " + std::to_string(At(6, 3)));
    EXPECT_EQ(d.Count(kDiscard), c.pairs ? 2 : 0);
    EXPECT_EQ(d.Count(At(6, 3)), c.pairs ? 0 : 1);
    EXPECT_EQ(d.Count(kTransit), 0);
    if (c.pairs) {
      d.Ask("undo");
      EXPECT_EQ(d.Table(), before);
    }
  }
}

TEST(PyramidPlayTest, OnlyUncoveredCardsAndTheTopsOfStockAndWasteAreLifted) {
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 1");
  const std::string queen = Card(11, 0);
  const std::string ace = Card(0, 2);
  // A covered card neither lifts nor takes a partner.
  d.Lay({{At(5, 0), queen}, {At(6, 1), Card(4, 1)}, {At(6, 3), ace}});
  EXPECT_FALSE(
      d.Ask("drag " + std::to_string(At(5, 0)) + " 0 " + std::to_string(At(6, 3)))["dragged"]
          .get<bool>());
  d.Ask("drag " + std::to_string(At(6, 3)) + " 0 " + std::to_string(At(5, 0)));
  EXPECT_EQ(d.Count(At(5, 0)), 1);
  EXPECT_EQ(d.Count(At(6, 3)), 1);

  // The stock's top pairs with the waste's top; the waste's top never with the card under it.
  d.Lay({{kStock, Card(2, 0) + " " + Card(7, 1)}, {kWaste, Card(7, 2) + " " + Card(4, 3)}});
  d.Ask("drag 2 1 2");
  EXPECT_EQ(d.Count(kWaste), 2);
  d.Ask("drag 1 1 2");  // an 8 on a 5
  EXPECT_EQ(d.Count(kDiscard), 2);
  EXPECT_EQ(d.Cards(kWaste), Card(7, 2));
  EXPECT_EQ(d.Cards(kStock), Card(2, 0));
  // A pyramid card pairs with the waste's top as well, and the waste's top with the stock's.
  d.Lay({{At(6, 0), Card(7, 0)}, {kWaste, Card(4, 3)}, {kStock, Card(9, 1)}});
  d.Ask("drag " + std::to_string(At(6, 0)) + " 0 2");
  EXPECT_EQ(d.Count(kDiscard), 2);
  d.Set(kWaste, Card(2, 2));
  d.Ask("drag 2 0 1");
  EXPECT_EQ(d.Count(kDiscard), 4);
  EXPECT_EQ(d.Count(kStock), 0);
}

TEST(PyramidPlayTest, TheWasteTurnsOverTwiceAndAnUndoneRedealCanBeMadeAgain) {
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 1");
  const std::string stock = Card(1, 0) + " " + Card(2, 1) + " " + Card(3, 2);
  d.Lay({{At(6, 0), Card(9, 0)}, {kStock, stock}});
  const auto drawAll = [&] {
    for (int i = 0; i < 3; ++i) d.Ask("tap 1");
    ASSERT_EQ(d.Count(kStock), 0);
    ASSERT_EQ(d.Cards(kWaste), Card(3, 2) + " " + Card(2, 1) + " " + Card(1, 0));
  };
  drawAll();
  d.Ask("tap 1");
  EXPECT_EQ(d.Cards(kStock), stock) << "the stock's order is restored";
  EXPECT_EQ(d.Count(kWaste), 0);
  EXPECT_FALSE(Crossed(d));
  drawAll();
  d.Ask("tap 2");  // a tap on the waste turns it over as well
  EXPECT_EQ(d.Cards(kStock), stock);
  EXPECT_TRUE(Crossed(d));

  d.Ask("undo");
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kWaste), 3);
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 1");
  EXPECT_EQ(d.Cards(kStock), stock);
  EXPECT_TRUE(Crossed(d));
  drawAll();
  d.Ask("tap 1");
  EXPECT_EQ(d.Count(kStock), 0) << "no third redeal";
  EXPECT_EQ(d.Count(kWaste), 3);
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>()) << "Pyramid is never declared lost";
  EXPECT_TRUE(s["movesLeft"].get<bool>());
}

TEST(PyramidPlayTest, TheLastPairWinsPyramid) {
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 2");
  const int queen = CardId(kQueen, kDiamonds);
  const int ace = CardId(kAce, kClubs);
  d.Lay({{kDiscard, AllBut({queen, ace})},
         {At(6, 2), std::to_string(queen)},
         {At(6, 4), std::to_string(ace)}});
  d.Ask("drag " + std::to_string(At(6, 4)) + " 0 " + std::to_string(At(6, 2)));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Pyramid", "Wins"), 1);
}

TEST(PyramidPlayTest, GolfPlaysFreeCardsOneRankFromTheFoundationAceAndKingAdjacent) {
  struct Case {
    int card, top;  // ranks from 0 (Ace)
    bool fits;
  };
  const Case cases[] = {
      {1, 0, true},   {1, 2, true},  {0, 12, true}, {0, 1, true},
      {12, 11, true}, {12, 0, true}, {1, 3, false}, {5, 5, false},
  };
  TableDriver d;
  d.Ask("game 5");
  d.Ask("deal 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.card) + " on " + std::to_string(c.top));
    // By a tap, and by a drag onto the foundation.
    d.Lay({{kDiscard, Card(c.top, 1)}, {At(6, 6), Card(c.card, 2)}, {kStock, "40d"}});
    d.Ask("tap " + std::to_string(At(6, 6)));
    EXPECT_EQ(d.Count(kDiscard), c.fits ? 2 : 1);
    d.Lay({{kDiscard, Card(c.top, 1)}, {At(6, 0), Card(c.card, 2)}, {kStock, "40d"}});
    d.Ask("drag " + std::to_string(At(6, 0)) + " 0 0");
    EXPECT_EQ(d.Count(kDiscard), c.fits ? 2 : 1);
    EXPECT_EQ(d.Count(kTransit), 0);
  }
  // Nothing before the first stock card is turned, nothing from a covered place.
  d.Lay({{At(6, 6), Card(1, 2)}, {kStock, "40d"}});
  d.Ask("tap " + std::to_string(At(6, 6)));
  EXPECT_EQ(d.Count(At(6, 6)), 1);
  d.Lay({{kDiscard, Card(0, 1)}, {At(5, 5), Card(1, 2)}, {At(6, 6), Card(12, 0)}, {kStock, "40d"}});
  d.Ask("tap " + std::to_string(At(5, 5)));
  EXPECT_EQ(d.Count(At(5, 5)), 1);
  EXPECT_FALSE(d.Ask("drag " + std::to_string(At(5, 5)) + " 0 0")["dragged"].get<bool>());
  d.Set(kDiscard, Card(5, 1));
  // The stock's card goes face up onto the foundation; the empty stock does nothing.
  d.Ask("tap 1");
  EXPECT_EQ(d.Cards(kDiscard), Card(5, 1) + " 40");
  d.Ask("tap 1");
  EXPECT_EQ(d.Count(kDiscard), 2);
  EXPECT_EQ(d.Count(kWaste), 0);
}

TEST(PyramidPlayTest, GolfIsLostOnceTheStockIsOutAndNoFreeCardFits) {
  for (const bool fits : {false, true}) {
    SCOPED_TRACE(fits ? "a Jack fits the Ten" : "a Three does not");
    TableDriver d;
    d.Ask("game 5");
    d.Ask("deal 1");
    d.Lay({{kDiscard, Card(4, 0)},
           {kStock, Card(9, 1) + "d"},
           {At(6, 3), fits ? Card(10, 2) : Card(2, 2)},
           {At(5, 3), Card(6, 3)}});
    d.Ask("tap 1");
    const Json s = d.State();
    EXPECT_EQ(s["inProgress"].get<bool>(), fits);
    EXPECT_EQ(s["movesLeft"].get<bool>(), fits);
    EXPECT_EQ(d.Stored("Pyramid Golf", "Loses"), fits ? -1 : 1);
  }
}

TEST(PyramidPlayTest, TheSavedRecordKeepsTheRedealCountAndRefusesWhatTheGameCannotHold) {
  struct Case {
    int game;
    const char* name;
    std::int32_t counter;  // written into the record
    bool loads;
  };
  const Case cases[] = {
      {kPyramid, "Pyramid", 0, true},          {kPyramid, "Pyramid", 2, true},
      {kPyramid, "Pyramid", 3, false},         {kPyramid, "Pyramid", -1, false},
      {kPyramidGolf, "Pyramid Golf", 0, true}, {kPyramidGolf, "Pyramid Golf", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " counter " + std::to_string(c.counter));
    TableDriver d;
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 7");
    const Json dealt = d.Table();
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    const auto file = d.SaveFile(c.name);
    std::vector<std::int32_t> words = testing::ReadWords(file);
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              (std::vector<std::int32_t>{0, 0, 0, 0}));
    words[words.size() - 3] = c.counter;
    testing::WriteWords(file, words);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loads);
    if (c.loads) {
      EXPECT_EQ(d.Table(), dealt);
      // Golf's stock is always crossed; Pyramid's once both redeals are used.
      EXPECT_EQ(Crossed(d), c.game == kPyramidGolf || c.counter == 2);
    } else {
      EXPECT_FALSE(d.State()["inProgress"].get<bool>());
    }
  }
  // A redeal made before saving is still counted after loading: one more, then no more.
  TableDriver d;
  d.Ask("game 4");
  d.Ask("deal 7");
  d.Lay({{At(6, 0), Card(9, 0)}, {kStock, Card(1, 0)}});
  d.Ask("tap 1");
  d.Ask("tap 1");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  EXPECT_EQ(testing::ReadWords(d.SaveFile("Pyramid")).end()[-3], 1);
  d.Ask("deal 8");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  d.Ask("tap 1");
  d.Ask("tap 1");
  EXPECT_EQ(d.Count(kStock), 1);
  EXPECT_TRUE(Crossed(d));
}

TEST(PyramidPlayTest, ASavedGameWithCardsInTheTransitPileOrWithoutItsRecordIsRefused) {
  for (const auto& [game, name] :
       {std::pair{kPyramid, "Pyramid"}, std::pair{kPyramidGolf, "Pyramid Golf"}}) {
    SCOPED_TRACE(name);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 11");
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    const auto file = d.SaveFile(name);
    const std::vector<std::int32_t> words = testing::ReadWords(file);
    const std::vector<std::vector<std::int32_t>> damaged = {
        testing::MoveSavedCard(words, At(3, 1), kTransit),
        std::vector<std::int32_t>(words.begin(), words.end() - 4),
    };
    for (const auto& bad : damaged) {
      testing::WriteWords(file, bad);
      EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
      const Json refused = d.State();
      EXPECT_FALSE(refused["inProgress"].get<bool>());
      for (const Json& pile : refused["piles"]) EXPECT_TRUE(pile["cards"].empty());
      std::filesystem::remove(file.string() + ".bad");
    }
  }
}

}  // namespace
}  // namespace solvenna
