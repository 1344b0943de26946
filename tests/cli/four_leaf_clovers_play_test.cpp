// Four Leaf Clovers played through the headless driver: the deal of thirteen columns, layout,
// building on the columns a rank up or down in any suit, the single foundation going round the
// ranks four times, taps, the dead end, the win and the saved game.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kGame = 32;
constexpr int kFoundation = 13;
constexpr int kDeck = 14;
constexpr int kTransit = 15;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// `rounds` times Ace to King, round k in suit k, then Ace up to `extra` cards in the next suit.
std::string Rounds(int rounds, int extra) {
  std::string text;
  for (int k = 0; k <= rounds; ++k) {
    for (int r = 0; r < (k < rounds ? 13 : extra); ++r) text += (text.empty() ? "" : " ") + C(r, k);
  }
  return text;
}

void Open(TableDriver& d, int number = 1) {
  d.Ask("game " + std::to_string(kGame));
  d.Ask("deal " + std::to_string(number));
}

TEST(FourLeafCloversPlayTest, TheWholeDeckGoesFaceUpIntoThirteenColumnsOfFour) {
  TableDriver d;
  Open(d, 21);
  const Json s = d.State();
  ASSERT_EQ(s["piles"].size(), 16u);
  for (int i = 0; i < 13; ++i) {
    const Json& cards = s["piles"][i]["cards"];
    ASSERT_EQ(cards.size(), 4u) << "column " << i;
    for (const Json& card : cards) EXPECT_EQ(card[1], 0) << "column " << i;
  }
  EXPECT_TRUE(s["piles"][kFoundation]["cards"].empty());
  EXPECT_TRUE(s["piles"][kDeck]["cards"].empty());
  // The deck and the transit pile share their kind code; the saved game keeps both.
  EXPECT_EQ(s["piles"][kDeck]["kind"], 0x400);
  EXPECT_EQ(s["piles"][kTransit]["kind"], 0x400);
  EXPECT_EQ(s["piles"][kDeck]["flags"].get<int>() &
                (pileflag::kOutline | pileflag::kDropTarget | pileflag::kHitTest),
            0)
      << "never touched, never drawn";
}

TEST(FourLeafCloversPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      // Seven places 6 apart; the top row a fifth of a card down, the second at half height.
      {240, 291, 0, 6, 8},
      {240, 291, 6, 204, 8},
      {240, 291, 7, 6, 145},
      {240, 291, 12, 171, 145},
      {240, 291, kFoundation, 204, 242},
      {240, 291, kDeck, 6, 242},
      {480, 582, 3, 210, 16},
      {480, 582, 12, 342, 291},
      {480, 582, kFoundation, 408, 484},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 32");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(FourLeafCloversPlayTest, AColumnTakesATopCardARankAboveOrBelowInAnySuit) {
  struct Case {
    std::string target;
    std::string mover;
    bool accepted;
  };
  const Case cases[] = {
      {C(7, kSpades), C(6, kSpades), true},     // a Seven on an Eight
      {C(5, kHearts), C(6, kClubs), true},      // or on a Six, of any suit
      {C(0, kDiamonds), C(12, kHearts), true},  // a King on an Ace
      {C(12, kClubs), C(0, kSpades), true},     // an Ace on a King
      {C(8, kSpades), C(6, kHearts), false},    // two ranks apart
      {C(6, kSpades), C(6, kHearts), false},    // the same rank
      {"", C(6, kHearts), false},               // nothing goes into an empty column
  };
  TableDriver d;
  Open(d);
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.target + "] <- " + c.mover);
    // The Ace keeps a move open, so the game goes on whatever the drag did.
    d.Lay({{0, c.target}, {1, C(9, kDiamonds) + " " + c.mover}, {2, C(0, kClubs)}});
    const int before = d.Count(0);
    d.Ask("drag 1 1 0");
    EXPECT_EQ(d.Count(0), c.accepted ? before + 1 : before);
  }
  // Only the top card is lifted.
  d.Lay({{0, C(10, kSpades)}, {1, C(9, kDiamonds) + " " + C(3, kHearts)}, {2, C(0, kClubs)}});
  EXPECT_FALSE(d.Ask("drag 1 0 0").value("dragged", false));
  EXPECT_EQ(d.Count(0), 1);
}

TEST(FourLeafCloversPlayTest, TheFoundationGoesRoundTheRanksFourTimesAndTheLastKingWins) {
  TableDriver d;
  Open(d, 5);
  d.Lay({{0, C(1, kSpades) + " " + C(0, kHearts)},
         {1, C(2, kHearts)},
         {2, C(1, kClubs)},
         {3, C(3, kDiamonds)}});
  d.Ask("drag 1 0 13");
  EXPECT_EQ(d.Count(kFoundation), 0) << "an Ace comes first";
  d.Ask("tap 0 0");  // not a top card
  EXPECT_EQ(d.Count(kFoundation), 0);
  d.Ask("tap 0");  // the Ace of Hearts
  d.Ask("tap 2");  // a Two of another suit
  EXPECT_EQ(d.Cards(kFoundation), C(0, kHearts) + " " + C(1, kClubs));
  d.Ask("tap 0");  // a second Two does not go
  EXPECT_EQ(d.Count(kFoundation), 2);
  d.Ask("drag 1 0 13");
  EXPECT_EQ(d.Count(kFoundation), 3);
  d.Ask("undo");
  EXPECT_EQ(d.Cards(1), C(2, kHearts));

  // After a King the foundation starts again from an Ace; the fourth King completes it.
  d.Lay({{kFoundation, Rounds(1, 0)}, {0, C(0, kClubs)}, {1, C(1, kDiamonds)}});
  d.Ask("tap 0");
  EXPECT_EQ(d.Count(kFoundation), 14);
  d.Lay({{kFoundation, Rounds(3, 12)}, {4, C(12, kDiamonds)}});
  d.Ask("tap 4");
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Four Leaf Clovers", "Wins"), 1);
}

TEST(FourLeafCloversPlayTest, NothingMovesByItselfAndADeadEndIsLost) {
  TableDriver d;  // Autocomplete on: it has no effect here
  Open(d, 3);
  d.Lay({{kFoundation, C(0, kSpades)}, {0, C(1, kHearts)}, {1, C(9, kDiamonds)}});
  d.Settle(1);
  EXPECT_EQ(d.Count(kFoundation), 1) << "the Two waits for a tap";
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());

  // A Five and a Nine with a Two wanted: nothing can go anywhere.
  d.Lay({{kFoundation, C(0, kSpades)}, {0, C(4, kHearts)}, {1, C(8, kDiamonds)}});
  const long long losses = std::max(0LL, d.Stored("Four Leaf Clovers", "Loses"));
  d.Settle(1);
  s = d.State();
  EXPECT_FALSE(s["movesLeft"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Four Leaf Clovers", "Loses"), losses + 1);
  d.Ask("deal 4");
  EXPECT_EQ(d.Count(kFoundation), 0);
  EXPECT_TRUE(d.State()["inProgress"].get<bool>());

  // A column move is still a move.
  d.Lay({{kFoundation, C(0, kSpades)}, {0, C(4, kHearts)}, {1, C(5, kDiamonds)}});
  d.Settle(1);
  s = d.State();
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_TRUE(s["inProgress"].get<bool>());
}

TEST(FourLeafCloversPlayTest, ASavedGameComesBackWithItsSixteenReservedBytes) {
  TableDriver d;
  Open(d, 8);
  const Json dealt = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Four Leaf Clovers"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  d.Ask("game 82");
  d.Ask("game 32");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), dealt);

  words.pop_back();
  testing::WriteWords(d.SaveFile("Four Leaf Clovers"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";
}

}  // namespace
}  // namespace solvenna
