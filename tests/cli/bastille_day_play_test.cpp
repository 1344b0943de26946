// Bastille Day played through the headless driver: the deal with the Kings in the closed
// reserve, layout, the building rules, the reserves and the order the closed one opens in, the
// single pass through the stock, automatic play, a win and the saved game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
constexpr int kCrossFlag = 0x08;

// Pile indices as the driver lists them: foundations 0 to 7, columns 8 to 15, then one pile each
// from 16 to 20, which makes the 21 the deal test counts. The bare numbers in the tap and drag
// commands below are these same indices, so a change here has to be made there too.
constexpr int kColumn = 8;  // the first of eight
constexpr int kOpen = 16;
constexpr int kWaste = 17;
constexpr int kStock = 18;
constexpr int kClosed = 19;
constexpr int kTransit = 20;
constexpr const char* kName = "Bastille Day";

// Ranks count from zero, Ace 0 to King 12, so C(4, kHearts) is the Five of Hearts. In the texts
// given to Lay and Set the cards stand bottom first with spaces between them, and the trailing d
// that Down adds lays a card face down.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
std::string Down(int rank, int suit) { return C(rank, suit) + "d"; }

// Options that keep cards from going home by themselves, so that a test sees only the moves it
// asks for. The automatic play test uses them for its one case with autocomplete off.
Json ManualPlay() { return testing::ManualPlay({kName}); }

// The game has to be chosen before a number can be dealt in it. Tests that lay their own cards
// afterwards don't care which number it was and take the default.
void Open(TableDriver& d, int number = 3) {
  d.Ask("game 62");
  d.Ask("deal " + std::to_string(number));
}

// The index counts from the bottom of the source pile, and that card moves with all the cards
// above it. With two cards in a pile, index 1 takes just the top one.
std::string Drag(int from, int index, int to) {
  return "drag " + std::to_string(from) + " " + std::to_string(index) + " " + std::to_string(to);
}

TEST(BastilleDayPlayTest, TheDealBuriesTheKingsInTheClosedReserve) {
  for (int number : {1, 4242}) {
    SCOPED_TRACE(number);
    TableDriver d(ManualPlay());
    Open(d, number);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 21u);
    const Json& closed = s["piles"][kClosed]["cards"];
    ASSERT_EQ(closed.size(), 12u);
    // Suits of the Kings from the lowest to the highest, two rounds of spades, hearts, diamonds,
    // clubs. They fill positions 4 to 11, hence the k - 4 below, and stay in this order whatever
    // the deal number.
    const int kings[] = {0, 2, 3, 1, 0, 2, 3, 1};
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(closed[k][1], 1);
      const int id = closed[k][0].get<int>();
      if (k < 4) {
        EXPECT_NE(id % 13, 12) << "an ordinary card under the Kings";
      } else {
        EXPECT_EQ(id, CardId(kKing, kings[k - 4]));
      }
    }
    const Json& open = s["piles"][kOpen]["cards"];
    ASSERT_EQ(open.size(), 9u);
    for (const Json& card : open) EXPECT_EQ(card[1], 0);
    for (int c = 0; c < 8; ++c) {
      const Json& cards = s["piles"][kColumn + c]["cards"];
      ASSERT_EQ(cards.size(), 4u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(cards[k][1], 1);
      EXPECT_EQ(cards[3][1], 0) << "the automatic steps turn each column's top";
      EXPECT_NE(cards[3][0].get<int>() % 13, 12);
    }
    // Two packs are 104 cards: 12 in the closed reserve, 9 in the open one and 8 columns of 4
    // leave 104 - 12 - 9 - 32 = 51.
    EXPECT_EQ(s["piles"][kStock]["cards"].size(), 51u);
    EXPECT_NE(s["piles"][kStock]["flags"].get<int>() & kCrossFlag, 0);
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    // Turning the column tops belongs to the deal, so a new game must start with nothing to undo.
    EXPECT_EQ(s["undo"], 0);
  }
}

TEST(BastilleDayPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // At width 240 neighbouring slots are 29 apart and rows 46 apart: column 15 is the eighth slot
  // of the third row, at 5 + 7 * 29 = 208 and 5 + 2 * 46 = 97. At width 480 each expected value is
  // exactly double.
  const Case cases[] = {
      {240, 291, kStock, 5, 5},   {240, 291, kWaste, 34, 5}, {240, 291, kClosed, 63, 5},
      {240, 291, kOpen, 92, 5},   {240, 291, 0, 5, 51},      {240, 291, 7, 208, 51},
      {240, 291, 8, 5, 97},       {240, 291, 15, 208, 97},   {480, 582, kStock, 10, 10},
      {480, 582, kOpen, 184, 10}, {480, 582, 7, 416, 102},   {480, 582, 15, 416, 194},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 62");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(BastilleDayPlayTest, BuildingRulesOfColumnsAndFoundations) {
  // The index is the card the drag starts from, and both card texts may hold several cards or
  // none.
  struct Case {
    int source;
    std::string sourceCards;
    int index;
    int target;
    std::string targetCards;
    bool accepted;
  };
  // Eight of Hearts, Seven of Spades, Six of Diamonds: a run in alternating colours that should
  // move as a whole onto the Nine of Clubs.
  const std::string run = C(7, kHearts) + " " + C(6, kSpades) + " " + C(5, kDiamonds);
  const Case cases[] = {
      {kWaste, C(5, kHearts), 0, kColumn, C(6, kClubs), true},
      {kWaste, C(5, kHearts), 0, kColumn, C(6, kDiamonds), false},
      {kWaste, C(5, kHearts), 0, kColumn, C(7, kClubs), false},
      {kWaste, C(5, kHearts), 0, kColumn, Down(6, kClubs), false},
      {kOpen, C(2, kSpades) + " " + C(9, kHearts), 1, kColumn, "", true},
      {kOpen, C(2, kSpades) + " " + C(9, kHearts), 0, kColumn, "", false},  // top card only
      {kColumn + 1, run, 0, kColumn, C(8, kClubs), true},
      {kColumn + 1, C(7, kHearts) + " " + C(6, kHearts), 0, kColumn, C(8, kClubs), false},
      {kColumn + 1, Down(7, kHearts) + " " + C(6, kSpades), 0, kColumn, "", false},
      // Foundations: up in suit from the Ace, one card at a time.
      {kWaste, C(0, kHearts), 0, 0, "", true},
      {kWaste, C(1, kHearts), 0, 0, "", false},
      {kWaste, C(2, kHearts), 0, 0, C(0, kHearts) + " " + C(1, kHearts), true},
      {kWaste, C(2, kDiamonds), 0, 0, C(0, kHearts) + " " + C(1, kHearts), false},
      {kColumn + 1, C(2, kHearts) + " " + C(1, kSpades), 0, 0, C(0, kHearts) + " " + C(1, kHearts),
       false},
      // A King from the closed reserve: an empty column or onto its suit's Queen.
      {kClosed, C(12, kClubs), 0, kColumn, "", true},
      {kClosed, C(12, kClubs), 0, kColumn, C(1, kHearts), false},
      {kClosed, Down(12, kClubs), 0, kColumn, "", false},
      // A card taken back from a foundation.
      {0, C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades), 2, kColumn, C(3, kHearts),
       true},
      {0, C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades), 2, 1,
       C(0, kSpades) + " " + C(1, kSpades), true},
      // Reserves and waste take nothing.
      {kWaste, C(5, kHearts), 0, kOpen, C(6, kClubs), false},
      {kColumn, C(5, kHearts), 0, kWaste, C(6, kClubs), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " [" + c.sourceCards + "] @" + std::to_string(c.index) +
                 " -> " + std::to_string(c.target) + " [" + c.targetCards + "]");
    TableDriver d(ManualPlay());
    Open(d);
    // The open reserve keeps a card so the closed one stays shut.
    d.Lay({{c.source, c.sourceCards}, {c.target, c.targetCards}, {kStock, "50d"}});
    // Cases that use the open reserve themselves are left out, because their own cards already lie
    // there and the filler would disturb them.
    if (c.source != kOpen && c.target != kOpen) d.Set(kOpen, C(10, kDiamonds));
    const int before = d.Count(c.source);
    d.Ask(Drag(c.source, c.index, c.target));
    // An accepted drag takes the card at the index and those above it, so exactly index cards stay
    // behind: the run of three dragged from 0 leaves 0, the open reserve's two cards dragged from
    // 1 leave 1. A refused drag must leave the count as it was.
    EXPECT_EQ(d.Count(c.source), c.accepted ? c.index : before);
  }
}

TEST(BastilleDayPlayTest, TheClosedReserveOpensCardByCardOnceTheOpenOneIsUsedUp) {
  TableDriver d(ManualPlay());
  Open(d, 7);
  // The dealt text is kept so that Lay can put the same twelve cards back, still face down, while
  // the columns are cleared to make room for the Kings.
  const std::string closed = d.Cards(kClosed);
  d.Lay({{kOpen, C(4, kHearts)}, {kClosed, closed}, {kColumn, C(5, kSpades)}, {kStock, "50d"}});
  d.Settle(kColumn);
  EXPECT_EQ(d.Cards(kClosed), closed) << "shut while the open reserve holds a card";
  // The Five of Hearts goes onto the Six of Spades, which empties the open reserve and should turn
  // the first King.
  d.Ask(Drag(kOpen, 0, kColumn));
  ASSERT_EQ(d.Count(kOpen), 0);
  // The deal's order of Kings read from the top down, so it is the reverse of the list in the deal
  // test.
  const int order[] = {1, 3, 2, 0, 1, 3, 2, 0};
  // Column 8 is taken by the Six and Five, which leaves seven empty columns for eight Kings. The
  // last King is therefore only checked after the loop.
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const Json top = d.State()["piles"][kClosed]["cards"].back();
    EXPECT_EQ(top[0].get<int>(), CardId(kKing, order[k]));
    EXPECT_EQ(top[1], 0);
    // The top of the twelve cards is at index 11 - k: the first King leaves from 11 for column 9,
    // the seventh from 5 for column 15. Five cards then remain, with the eighth King on top at
    // index 4.
    d.Ask(Drag(kClosed, 11 - k, kColumn + 1 + k));
    EXPECT_EQ(d.Count(kClosed), 11 - k);
  }
  Json closedNow = d.State()["piles"][kClosed]["cards"];
  EXPECT_EQ(closedNow.back()[0].get<int>(), CardId(kKing, order[7]));
  EXPECT_EQ(closedNow.back()[1], 0);
  // Undo shuts the card turned after the move again.
  d.Ask("undo");
  closedNow = d.State()["piles"][kClosed]["cards"];
  ASSERT_EQ(closedNow.size(), 6u);
  EXPECT_EQ(closedNow[4][1], 1);
  EXPECT_EQ(closedNow[5][1], 0);
}

TEST(BastilleDayPlayTest, TheStockIsTurnedOnceAndATapPlaysATopCardHome) {
  TableDriver d(ManualPlay());
  Open(d);
  // The stock's top is its last card, so the Ace of Spades (0) comes out first and the Five of
  // Hearts (30) second.
  d.Lay({{kStock, "30d 0d"}, {kOpen, C(4, kHearts)}});
  d.Ask("tap 18");
  EXPECT_EQ(d.Cards(kWaste), "0");
  // This tap turns the Five. The two after it meet an empty stock and must change nothing.
  d.Ask("tap 18");
  d.Ask("tap 18");
  d.Ask("tap 18");
  EXPECT_EQ(d.Cards(kWaste), "0 30");
  EXPECT_EQ(d.Count(kStock), 0) << "the waste is never turned back";
  d.Ask("tap 17");
  EXPECT_EQ(d.Count(0), 0) << "no foundation takes a Five";
  // Moving the Five to an empty column uncovers the Ace below it, which the next tap can send to a
  // foundation.
  d.Ask("drag 17 1 8");
  d.Ask("tap 17");
  EXPECT_EQ(d.Cards(0), "0");
  // Taps on empty piles and face-down cards do nothing.
  d.Set(kColumn + 2, Down(0, kDiamonds));
  const Json before = d.Table();
  for (int p : {kWaste, kColumn + 3, kColumn + 2, 1}) d.Ask("tap " + std::to_string(p));
  EXPECT_EQ(d.Table(), before);
}

TEST(BastilleDayPlayTest, SafeCardsGoUpWhenEveryFoundationOfTheOtherColourIsAbove) {
  const std::string c4 =
      C(0, kClubs) + " " + C(1, kClubs) + " " + C(2, kClubs) + " " + C(3, kClubs);
  const std::string s4 =
      C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades) + " " + C(3, kSpades);
  const std::string h2 = C(0, kHearts) + " " + C(1, kHearts);
  struct Case {
    std::vector<std::string> foundations;
    std::string card;
    bool autocomplete;
    bool up;
  };
  // The card in question is the Three of Hearts. With two packs there are four black foundations,
  // and each must reach the Four before it goes up. Three of them at the Four are not enough, and
  // neither is a fourth that stops at the Three. An Ace needs no support but still waits when
  // autocomplete is off.
  const Case cases[] = {
      {{}, C(0, kHearts), true, true},
      {{h2}, C(2, kHearts), true, false},
      {{h2, c4, c4, s4}, C(2, kHearts), true, false},
      {{h2, c4, c4, s4, s4}, C(2, kHearts), true, true},
      {{h2, c4, c4, s4, C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades)},
       C(2, kHearts),
       true,
       false},
      {{}, C(0, kHearts), false, false},
  };
  for (const Case& c : cases) {
    for (int source : {kColumn + 4, kWaste, kOpen}) {
      SCOPED_TRACE(c.card + " from " + std::to_string(source) + (c.autocomplete ? "" : " manual"));
      TableDriver d(c.autocomplete ? Json::object() : ManualPlay());
      Open(d);
      // Two copies of the Ten of Clubs give the test a harmless move: the upper one can go to an
      // empty column, and neither can go up on these foundations.
      d.Lay({{source, c.card}, {kStock, "50d"}, {kColumn + 7, C(9, kClubs) + " " + C(9, kClubs)}});
      if (source != kOpen) d.Set(kOpen, C(10, kDiamonds));
      // Foundations are filled by position, not by suit, so the first text goes on foundation 0
      // whatever its suit. They are set after Lay and before the drag that starts the automatic
      // steps.
      for (std::size_t f = 0; f < c.foundations.size(); ++f) {
        d.Set(static_cast<int>(f), c.foundations[f]);
      }
      d.Ask(Drag(kColumn + 7, 1, kColumn + 6));  // any move lets the automatic steps run
      EXPECT_EQ(d.Count(source), c.up ? 0 : 1);
    }
  }
}

TEST(BastilleDayPlayTest, TheLastCardWinsAndADeadEndIsNeverLost) {
  TableDriver d(ManualPlay());
  Open(d);
  d.Lay({});
  // Seven foundations are complete and the eighth stops at the Queen of Diamonds: 7 * 13 + 12 =
  // 103 cards. The King in the open reserve is the 104th.
  for (int f = 0; f < 8; ++f) {
    std::string run;
    for (int r = 0; r < (f == 7 ? 12 : 13); ++r) run += (r ? " " : "") + C(r, f % 4);
    d.Set(f, run);
  }
  d.Set(kOpen, C(12, kDiamonds));
  d.Ask("tap 16");
  EXPECT_TRUE(d.State()["won"].get<bool>());
  EXPECT_EQ(d.Stored(kName, "Wins"), 1);

  // Read after the win, so that the comparison at the end covers only the second game.
  const long long losses = d.Stored(kName, "Loses");
  Open(d);
  d.Lay({{kColumn, C(5, kHearts)}, {kColumn + 1, C(9, kSpades)}});
  d.Ask(Drag(kColumn + 1, 0, kColumn + 2));
  const Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_EQ(d.Stored(kName, "Loses"), losses);
}

TEST(BastilleDayPlayTest, ASavedGameComesBackAndOneNoGameWritesIsRefused) {
  TableDriver d(ManualPlay());
  Open(d, 19);
  d.Ask("tap 18");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  // The last four words are the trailer. The third from the end counts the redeals, as the first
  // damaged case below relies on, and is 0 here.
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(kName));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_NE(d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag, 0);

  struct Case {
    const char* what;
    // The words come in by value, so each case damages its own copy and the next one starts from
    // the intact save. The lambdas capture nothing and so convert to this plain pointer.
    std::vector<std::int32_t> (*change)(std::vector<std::int32_t>);
  };
  const Case cases[] = {
      {"a redeal", [](std::vector<std::int32_t> w) { return w[w.size() - 3] = 1, w; }},
      {"short", [](std::vector<std::int32_t> w) { return w.pop_back(), w; }},
      {"long", [](std::vector<std::int32_t> w) { return w.push_back(0), w; }},
      {"card in flight",
       [](std::vector<std::int32_t> w) {
         // A card left in the transit pile is halfway through a move, a state that a save must not
         // hold.
         return testing::MoveSavedCard(std::move(w), kStock, kTransit);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteWords(d.SaveFile(kName), c.change(words));
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    // A refused load must not leave the earlier game running either.
    EXPECT_FALSE(d.State()["inProgress"].get<bool>());
  }
}

}  // namespace
}  // namespace solvenna
