// All In a Row played through the headless driver: the deal and layout, column cards onto the
// foundation one rank apart around the corner, the game lost once no top card fits, the win and
// the saved-game record.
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
using testing::TableDriver;

constexpr int kFoundation = 13;
constexpr int kDeck = 14;
constexpr int kTransit = 15;

std::string Card(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

void Open(TableDriver& d, int number = 1) {
  d.Ask("game 31");
  d.Ask("deal " + std::to_string(number));
}

TEST(AllInARowPlayTest, DealsThirteenColumnsOfFourFaceUp) {
  TableDriver d;
  Open(d, 5);
  const Json s = d.State();
  ASSERT_EQ(s["piles"].size(), 16u);
  EXPECT_EQ(s["undo"], 0);
  std::vector<int> seen(52, 0);
  for (int c = 0; c < 13; ++c) {
    const Json& cards = s["piles"][c]["cards"];
    ASSERT_EQ(cards.size(), 4u) << "column " << c;
    for (const Json& card : cards) {
      EXPECT_EQ(card[1], 0);
      ++seen[card[0].get<std::size_t>()];
    }
  }
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[static_cast<std::size_t>(id)], 1) << id;
  EXPECT_TRUE(s["piles"][kFoundation]["cards"].empty());
  EXPECT_TRUE(s["piles"][kDeck]["cards"].empty());
  EXPECT_EQ(s["piles"][kDeck]["flags"].get<int>() & 0x25, 0) << "no marker, no drop, no hit";
}

TEST(AllInARowPlayTest, LayoutPutsTwoRowsOfColumnsAboveTheFoundation) {
  struct Case {
    int width, pile, x, y;
  };
  const Case cases[] = {
      {240, 0, 6, 8},
      {240, 6, 204, 8},
      {240, 7, 6, 90},
      {240, 12, 171, 90},
      {240, kFoundation, 6, 172},
      {240, kDeck, 171, 172},
      {480, 0, 12, 16},
      {480, 6, 408, 16},
      {480, 7, 12, 180},
      {480, 12, 342, 180},
      {480, kFoundation, 12, 344},
      {480, kDeck, 342, 344},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pile " + std::to_string(c.pile));
    TableDriver d(Json::object(), c.width, c.width == 240 ? 291 : 582);
    d.Ask("game 31");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x);
    EXPECT_EQ(pile["y"], c.y);
  }
  // Columns fan down by 10s, the foundation keeps its cards in a row by 3s.
  TableDriver d;
  Open(d);
  d.Set(kFoundation, "0 1 2");
  const Json s = d.State();
  EXPECT_EQ(s["piles"][0]["h"], 82 + 3 * 20);
  EXPECT_EQ(s["piles"][kFoundation]["w"], 54 + 2 * 6);
}

TEST(AllInARowPlayTest, ATopCardGoesOnTheFoundationOneRankAwayAroundTheCorner) {
  struct Case {
    int card;  // rank from 0 (Ace)
    int top;   // -1: empty foundation
    bool fits;
  };
  const Case cases[] = {
      {7, -1, true}, {11, 12, true}, {0, 12, true}, {1, 0, true},  {12, 0, true},
      {5, 4, true},  {4, 5, true},   {2, 0, false}, {4, 4, false}, {11, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.card) + " on " + std::to_string(c.top));
    for (const bool byTap : {true, false}) {
      TableDriver d;
      Open(d);
      d.Lay({{3, "40 " + Card(c.card, 2)}, {kFoundation, c.top < 0 ? "" : Card(c.top, 1)}});
      d.Ask(byTap ? "tap 3" : "drag 3 1 13");
      EXPECT_EQ(d.Count(kFoundation), (c.top < 0 ? 0 : 1) + (c.fits ? 1 : 0));
      EXPECT_EQ(d.Count(3), c.fits ? 1 : 2);
      EXPECT_EQ(d.Count(kTransit), 0);
    }
  }
  TableDriver d;
  Open(d);
  d.Lay({{3, Card(4, 2) + " " + Card(9, 0)},
         {4, Card(4, 3)},
         {5, Card(3, 0)},
         {kFoundation, Card(5, 1)}});
  // Neither a card below the top nor a foundation card moves, no column takes a card, and undo
  // takes a play back.
  d.Ask("tap 3 0");
  EXPECT_FALSE(d.Ask("drag 3 0 13")["dragged"].get<bool>());
  d.Ask("drag 4 0 3");
  EXPECT_EQ(d.Count(3), 2);
  EXPECT_EQ(d.Count(kFoundation), 1);
  d.Ask("tap 4");
  EXPECT_EQ(d.Count(kFoundation), 2);
  EXPECT_FALSE(d.Ask("drag 13 1 4")["dragged"].get<bool>());
  d.Ask("undo");
  EXPECT_EQ(d.Cards(4), Card(4, 3));
  EXPECT_EQ(d.Cards(kFoundation), Card(5, 1));
}

TEST(AllInARowPlayTest, TheGameIsLostAtOnceWhenNoTopCardFits) {
  struct Case {
    const char* why;
    int other;  // rank of another column's top card
    bool lost;
  };
  const Case cases[] = {
      {"a Three fits the Four played", 2, false},
      {"a King fits no Four", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TableDriver d;
    Open(d);
    d.Lay({{0, Card(3, 2)}, {5, Card(c.other, 0)}, {kFoundation, Card(4, 1)}});
    d.Ask("tap 0");
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), !c.lost);
    EXPECT_EQ(d.Stored("All In a Row", "Loses"), c.lost ? 1 : -1);
  }
}

TEST(AllInARowPlayTest, TheLastCardWinsTheGame) {
  TableDriver d;
  Open(d, 2);
  const int last = CardId(kAce, kDiamonds);
  std::string foundation;
  for (int id = 0; id < 52; ++id) {
    if (id != last) foundation += std::to_string(id) + " ";
  }
  // The foundation ends with the King of diamonds; the Ace turns the corner onto it.
  d.Lay({{kFoundation, foundation}, {12, std::to_string(last)}});
  d.Ask("tap 12");
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("All In a Row", "Wins"), 1);
}

TEST(AllInARowPlayTest, TheSavedGameEndsInFourZeroWords) {
  TableDriver d;
  Open(d, 9);
  d.Lay({{0, Card(3, 2) + " " + Card(7, 0)}, {1, Card(6, 1)}});
  d.Ask("tap 0");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const auto file = d.SaveFile("All In a Row");
  const std::vector<std::int32_t> words = testing::ReadWords(file);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace solvenna
