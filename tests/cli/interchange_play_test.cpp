// The Interchange family played through the headless driver: the alternating deal, layout, the
// column rules of each variant, lifting runs, the stock and Unlimited's redeals, the cards that
// go up by themselves, a win and the saved game's trailer.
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

constexpr int kInterchange = 37;
constexpr int kAlternations = 38;
constexpr int kUnlimited = 39;
constexpr int kBreakwater = 40;
// Foundations are piles 0 to 7 and columns 8 to 14. The commands below spell the numbers out, so
// "drag 9 1 8" means from the second column to the first.
constexpr int kColumn = 8;  // the first of seven
constexpr int kWaste = 15;
constexpr int kStock = 16;
constexpr int kTransit = 17;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
std::string Down(int rank, int suit) { return C(rank, suit) + "d"; }

// The names also key the statistics and the save files, so they have to match what the games store
// under. A number outside the four falls through to Breakwater.
const char* NameOf(int game) {
  switch (game) {
    case kInterchange:
      return "Interchange";
    case kAlternations:
      return "Alternations";
    case kUnlimited:
      return "Unlimited";
    default:
      return "Breakwater";
  }
}

void Open(TableDriver& d, int game, int number = 3) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

TEST(InterchangePlayTest, EveryColumnStartsUpDownUpDownUpDownUp) {
  for (int game : {kInterchange, kAlternations, kUnlimited, kBreakwater}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d;
    Open(d, game, 12);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 18u);
    int onTable = 0;
    for (int f = 0; f < 8; ++f) onTable += static_cast<int>(s["piles"][f]["cards"].size());
    for (int c = 0; c < 7; ++c) {
      const Json& cards = s["piles"][kColumn + c]["cards"];
      onTable += static_cast<int>(cards.size());
      // Safe cards may have gone up from the top; what stays keeps the alternating faces.
      ASSERT_LE(cards.size(), 7u);
      // From the bottom the faces run up, down, up, which makes the flag equal k % 2. The loop
      // stops short of the top card: if the seventh card has gone up, the sixth at index 5 would
      // be face down by the pattern but has been turned. Writing k + 1 < size also keeps an empty
      // column from wrapping the unsigned size.
      for (std::size_t k = 0; k + 1 < cards.size(); ++k) EXPECT_EQ(cards[k][1], k % 2);
      if (!cards.empty()) {
        EXPECT_EQ(cards.back()[1], 0);
      }
    }
    EXPECT_EQ(onTable, 49);
    EXPECT_EQ(s["piles"][kStock]["cards"].size(), 104u - 49u);
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    EXPECT_EQ((s["piles"][kStock]["flags"].get<int>() & kCrossFlag) != 0, game != kUnlimited);
  }
}

TEST(InterchangePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // Foundations and columns share places 29 apart: 5 + 7 * 29 = 208 for foundation 7 and 5 + 6 *
  // 29 = 179 for column 14. Twice the window doubles each position.
  const Case cases[] = {
      {240, 291, 0, 5, 5},      {240, 291, 7, 208, 5},    {240, 291, 8, 5, 51},
      {240, 291, 14, 179, 51},  {240, 291, 16, 208, 51},  {240, 291, 15, 208, 97},
      {480, 582, 0, 10, 10},    {480, 582, 7, 416, 10},   {480, 582, 14, 358, 102},
      {480, 582, 16, 416, 102}, {480, 582, 15, 416, 194},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 37");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(InterchangePlayTest, ColumnsBuildDownByEachVariantsRule) {
  struct Case {
    int game;
    std::string target;
    std::string mover;
    bool accepted;
  };
  // Interchange and Unlimited build in suit, Alternations in opposite colours, and Breakwater by
  // rank alone. The last two fill an empty column with the Queen that the first two refuse.
  const Case cases[] = {
      {kInterchange, C(7, kHearts), C(6, kHearts), true},
      {kInterchange, C(7, kHearts), C(6, kDiamonds), false},
      {kInterchange, C(7, kHearts), C(5, kHearts), false},
      {kInterchange, "", C(11, kHearts), false},  // an empty column wants a King
      {kInterchange, "", C(12, kHearts), true},
      {kUnlimited, C(7, kClubs), C(6, kClubs), true},
      {kUnlimited, "", C(11, kHearts), false},
      {kAlternations, C(7, kHearts), C(6, kSpades), true},
      {kAlternations, C(7, kHearts), C(6, kDiamonds), false},
      {kAlternations, "", C(11, kHearts), true},
      {kBreakwater, C(7, kHearts), C(6, kDiamonds), true},
      {kBreakwater, C(7, kHearts), C(6, kHearts), true},
      {kBreakwater, C(7, kHearts), C(7, kSpades), false},
      {kBreakwater, "", C(11, kHearts), true},
      // No build on a face-down card.
      {kBreakwater, Down(7, kHearts), C(6, kSpades), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " [" + c.target + "] <- " + c.mover);
    TableDriver d;
    Open(d, c.game);
    // The Kings of Spades under the mover keep it from going up by itself.
    d.Lay({{kColumn, c.target}, {kColumn + 1, Down(12, kSpades) + " " + c.mover}, {kStock, "40d"}});
    d.Ask("drag 9 1 8");
    // The source is counted because the target starts with either no card or one. The King at
    // index 0 stays behind, so 1 means the mover left and 2 that it came back.
    EXPECT_EQ(d.Count(kColumn + 1), c.accepted ? 1 : 2);
  }
}

TEST(InterchangePlayTest, RunsLiftOnlyWhenAllFaceUpAndBuiltAndGoToFoundationsOneByOne) {
  struct Case {
    int game;
    std::string column;
    int index;
    bool lifted;
  };
  const Case cases[] = {
      {kInterchange, C(9, kHearts) + " " + C(8, kHearts) + " " + C(7, kHearts), 0, true},
      {kInterchange, C(9, kHearts) + " " + Down(8, kHearts) + " " + C(7, kHearts), 0, false},
      {kInterchange, C(9, kHearts) + " " + C(8, kDiamonds) + " " + C(7, kHearts), 0, false},
      {kAlternations, C(9, kHearts) + " " + C(8, kClubs) + " " + C(7, kHearts), 0, true},
      {kAlternations, C(9, kHearts) + " " + C(8, kHearts), 0, false},
      {kBreakwater, C(9, kHearts) + " " + C(8, kHearts) + " " + C(7, kSpades), 0, true},
      {kBreakwater, C(9, kHearts) + " " + C(9, kSpades), 0, false},
      {kBreakwater, Down(9, kHearts) + " " + C(8, kSpades), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " [" + c.column + "] from " +
                 std::to_string(c.index));
    TableDriver d;
    Open(d, c.game);
    d.Lay({{kColumn, c.column}, {kStock, "40d"}});
    // This checks the pick-up and not the landing. Interchange's run starts with a Ten, which an
    // empty column there would refuse, and still has to count as lifted. A reply without the field
    // counts as not lifted.
    const bool dragged = d.Ask("drag 8 " + std::to_string(c.index) + " 9").value("dragged", false);
    EXPECT_EQ(dragged, c.lifted);
  }
  // A run dropped on a foundation is refused even when its bottom card fits; the single card
  // is taken.
  TableDriver d;
  Open(d, kBreakwater);
  const std::string hearts = C(0, kHearts) + " " + C(1, kHearts) + " " + C(2, kHearts);
  // The Four of Hearts and the Three of Spades are a valid Breakwater run, so the pair can be
  // lifted and it is the foundation that refuses it. Moving the Three to column 9 leaves the Four
  // as a single card, which becomes the fourth Heart.
  d.Lay({{0, hearts},
         {kColumn, Down(12, kSpades) + " " + C(3, kHearts) + " " + C(2, kSpades)},
         {kStock, "40d"}});
  d.Ask("drag 8 1 0");
  EXPECT_EQ(d.Count(0), 3);
  EXPECT_EQ(d.Count(kColumn), 3);
  d.Ask("drag 8 2 9");
  d.Ask("drag 8 1 0");
  EXPECT_EQ(d.Count(0), 4);
}

TEST(InterchangePlayTest, OnlyUnlimitedTurnsTheWasteBack) {
  for (int game : {kInterchange, kAlternations, kUnlimited, kBreakwater}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d;
    Open(d, game);
    d.Lay({{kStock, Down(9, kClubs) + " " + Down(10, kClubs)}, {kColumn, C(5, kSpades)}});
    d.Ask("tap 16");
    EXPECT_EQ(d.Cards(kWaste), C(10, kClubs));
    d.Ask("tap 16");
    for (int round = 0; round < 3; ++round) {
      d.Ask("tap 16");
      // Unlimited's first tap of a round turns the waste over, so the stock is in its first order
      // and two more taps deal the same two cards. In the other games that tap meets an empty
      // stock and changes nothing, which is why the check after the branch suits both.
      if (game == kUnlimited) {
        EXPECT_EQ(d.Cards(kStock), Down(9, kClubs) + " " + Down(10, kClubs));
        d.Ask("tap 16");
        d.Ask("tap 16");
      }
      EXPECT_EQ(d.Cards(kWaste), C(10, kClubs) + " " + C(9, kClubs));
    }
    EXPECT_EQ((d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag) != 0,
              game != kUnlimited);
  }
}

// A card goes up once the cards that could be built on it are on the foundations. For the Four of
// Spades those are the two Threes of Spades in Interchange and Unlimited, the four red Threes in
// Alternations and the eight Threes in Breakwater. One missing foundation is enough to hold it
// back: Alternations waits with three red ones filled to the Five and lets the card go with four.
TEST(InterchangePlayTest, SafeCardsGoUpByThemselvesAndExposedCardsAreTurned) {
  struct Case {
    int game;
    std::vector<std::string> foundations;
    std::string card;
    bool up;
  };
  const std::string s3 = C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades);
  const std::string s2 = C(0, kSpades) + " " + C(1, kSpades);
  const std::string h5 = C(0, kHearts) + " " + C(1, kHearts) + " " + C(2, kHearts) + " " +
                         C(3, kHearts) + " " + C(4, kHearts);
  const std::string d5 = C(0, kDiamonds) + " " + C(1, kDiamonds) + " " + C(2, kDiamonds) + " " +
                         C(3, kDiamonds) + " " + C(4, kDiamonds);
  const std::string c5 = C(0, kClubs) + " " + C(1, kClubs) + " " + C(2, kClubs) + " " +
                         C(3, kClubs) + " " + C(4, kClubs);
  const std::string s5 = C(0, kSpades) + " " + C(1, kSpades) + " " + C(2, kSpades) + " " +
                         C(3, kSpades) + " " + C(4, kSpades);
  const Case cases[] = {
      {kInterchange, {}, C(0, kHearts), true},  // Aces and Twos always
      {kInterchange, {C(0, kHearts)}, C(1, kHearts), true},
      {kInterchange, {s3}, C(3, kSpades), false},
      {kInterchange, {s3, C(0, kSpades)}, C(3, kSpades), false},
      {kInterchange, {s3, s3}, C(3, kSpades), true},
      {kUnlimited, {s3, s2}, C(3, kSpades), false},
      {kAlternations, {s3, h5, h5, d5}, C(3, kSpades), false},
      {kAlternations, {s3, h5, h5, d5, d5}, C(3, kSpades), true},
      {kBreakwater, {s3, h5, h5, d5, d5, c5, c5}, C(3, kSpades), false},
      {kBreakwater, {s3, h5, h5, d5, d5, c5, c5, s5}, C(3, kSpades), true},
  };
  for (const Case& c : cases) {
    for (int source : {kColumn + 3, kWaste}) {
      SCOPED_TRACE(std::string(NameOf(c.game)) + " " + c.card + " from " + std::to_string(source));
      TableDriver d;
      Open(d, c.game);
      d.Lay(
          {{source, c.card}, {kStock, "40d"}, {kColumn + 6, C(12, kClubs) + " " + C(9, kHearts)}});
      for (std::size_t f = 0; f < c.foundations.size(); ++f) {
        d.Set(static_cast<int>(f), c.foundations[f]);
      }
      // A move elsewhere lets the automatic moves run.
      d.Ask("drag 14 1 13");
      EXPECT_EQ(d.Count(source), c.up ? 0 : 1);
    }
  }
  // A face-down card laid bare is turned at once, and goes with the move that exposed it.
  TableDriver d;
  Open(d, kBreakwater);
  d.Lay({{kColumn, Down(9, kHearts) + " " + C(4, kClubs)},
         {kColumn + 1, C(5, kHearts)},
         {kStock, "40d"}});
  d.Ask("drag 8 1 9");
  EXPECT_EQ(d.Cards(kColumn), C(9, kHearts));
  d.Ask("undo");
  EXPECT_EQ(d.Cards(kColumn), Down(9, kHearts) + " " + C(4, kClubs));
}

TEST(InterchangePlayTest, TheLastKingsWinAndADeadEndIsNeverLost) {
  TableDriver d;
  Open(d, kInterchange);
  d.Lay({});
  for (int f = 0; f < 8; ++f) {
    std::string run;
    for (int r = 0; r < 12; ++r) run += (r ? " " : "") + C(r, f % 4);
    d.Set(f, run);
    // Eight Kings go on seven columns: f % 7 brings the last one back to column 8, on top of the
    // first, with a space between the two ids. The tap plays that upper King, and the other seven
    // have to go up by themselves for the game to be won.
    d.Set(kColumn + f % 7, d.Cards(kColumn + f % 7) + (f >= 7 ? " " : "") + C(12, f % 4));
  }
  d.Ask("tap 8");
  Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_EQ(d.Stored("Interchange", "Wins"), 1);
  // Nothing left to do: the game stays in progress.
  Open(d, kInterchange);
  d.Lay({{kColumn, C(5, kHearts)}, {kColumn + 1, C(9, kSpades)}});
  // The Ten is refused on the Six, and no stock or waste is laid to draw from. Even so movesLeft
  // is expected to be true, so here it cannot be read as proof that a move exists.
  d.Ask("drag 9 0 8");
  s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
}

TEST(InterchangePlayTest, ASavedGameKeepsTheRedealsAndRefusesWhatNoGameWrites) {
  TableDriver d;
  Open(d, kUnlimited);
  d.Lay({{kWaste, C(5, kSpades)}, {kColumn, Down(3, kClubs)}});
  // The stock is empty at the start, so the first tap is a redeal, the second deals the one card
  // again and the third is another redeal. The count sits in the second of the four trailer words.
  d.Ask("tap 16");
  d.Ask("tap 16");
  d.Ask("tap 16");  // two redeals
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Unlimited"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 2, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);

  struct Case {
    int game;
    std::int32_t redeals;
    bool loaded;
  };
  // Unlimited accepts a count up to and including 1000000. Interchange and Breakwater have no
  // redeal, so a count above 0 cannot come from their play and the file is refused.
  const Case cases[] = {
      {kUnlimited, 1000000, true}, {kUnlimited, 1000001, false}, {kUnlimited, -1, false},
      {kInterchange, 0, true},     {kInterchange, 1, false},     {kBreakwater, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " " + std::to_string(c.redeals));
    TableDriver t;
    Open(t, c.game);
    ASSERT_TRUE(t.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> w = testing::ReadWords(t.SaveFile(NameOf(c.game)));
    w[w.size() - 3] = c.redeals;
    testing::WriteWords(t.SaveFile(NameOf(c.game)), w);
    EXPECT_EQ(t.Ask("load")["loaded"].get<bool>(), c.loaded);
    if (c.loaded) {
      // The Unlimited file was saved with no redeals used and an uncrossed stock. Only the count
      // was then changed, so the cross seen after loading has to be worked out from it.
      // Interchange's stock is crossed from the deal on.
      const int flags = t.State()["piles"][kStock]["flags"].get<int>();
      EXPECT_NE(flags & kCrossFlag, 0) << "at the limit the stock is crossed";
    }
  }
  TableDriver t;
  Open(t, kBreakwater);
  ASSERT_TRUE(t.Ask("save")["saved"].get<bool>());
  // A saved game has no card in the transit pile, so a file that puts one there is refused. The
  // failed load also ends the game dealt before: nothing is in progress afterwards.
  testing::WriteWords(
      t.SaveFile("Breakwater"),
      testing::MoveSavedCard(testing::ReadWords(t.SaveFile("Breakwater")), kStock, kTransit));
  EXPECT_FALSE(t.Ask("load")["loaded"].get<bool>());
  EXPECT_FALSE(t.State()["inProgress"].get<bool>());
}

}  // namespace
}  // namespace solvenna
