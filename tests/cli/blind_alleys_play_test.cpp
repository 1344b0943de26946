// Blind Alleys and Pas Seul played through the headless driver: the deals, the two layouts,
// building and lifting in alternating colours, empty columns, Blind Alleys' single redeal and its
// undo, the cards that go up by themselves, a win and the saved game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pile.h"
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

constexpr int kBlindAlleys = 63;
constexpr int kPasSeul = 64;
// Foundations are piles 0 to 3, so the columns run from 4 to 9. The literal 4, 5, 10 and 11 in
// drag and tap commands below are the first two columns, the waste and the stock.
constexpr int kColumn = 4;  // the first of six
constexpr int kWaste = 10;
constexpr int kStock = 11;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }
std::string Down(int rank, int suit) { return C(rank, suit) + "d"; }
// A face-down card under the tests' own cards keeps the stock from being empty; no test lays it.
const std::string kStockFiller = Down(10, kSpades);
// Builds a foundation bottom first: FromAce(kHearts, 2) is the Ace and the Two of Hearts, and a
// count of 0 gives an empty text.
std::string FromAce(int suit, int count) {
  std::string run;
  for (int r = 0; r < count; ++r) run += (r ? " " : "") + C(r, suit);
  return run;
}

// The result also selects the stored statistics and the save file, so it has to match the game's
// name exactly. Whatever isn't Blind Alleys is taken for Pas Seul.
const char* NameOf(int game) { return game == kBlindAlleys ? "Blind Alleys" : "Pas Seul"; }

// Names both games, so that one set of options serves the tests that run through the two of them.
Json Manual() { return testing::ManualPlay({"Blind Alleys", "Pas Seul"}); }

void Open(TableDriver& d, int game, int number = 3) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

// The cross marks a stock that can't be refilled from the waste: there from the start in Pas Seul,
// and in Blind Alleys once its redeal is used.
bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & pileflag::kCross) != 0;
}

TEST(BlindAlleysPlayTest, BlindAlleysDealsTwoDownUnderOneUpAndPasSeulOneCardAColumn) {
  for (int game : {kBlindAlleys, kPasSeul}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d(Manual());
    Open(d, game, 21);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 13u);
    // The columns take 6 * 3 = 18 cards in Blind Alleys and 6 in Pas Seul, which leaves a stock of
    // 34 or 46 from the single pack.
    const int perColumn = game == kBlindAlleys ? 3 : 1;
    for (int c = kColumn; c < kColumn + 6; ++c) {
      const Json& cards = s["piles"][c]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), perColumn);
      for (int k = 0; k < perColumn; ++k) {
        // All but the last card of a column lie face down. With one card per column the condition
        // is false at once, so Pas Seul's cards are all face up.
        EXPECT_EQ(cards[k][1].get<int>(), k + 1 < perColumn ? 1 : 0) << "column " << c;
      }
    }
    EXPECT_EQ(d.Count(kStock), 52 - 6 * perColumn);
    EXPECT_EQ(d.Count(kWaste), 0);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(d.Count(f), 0);
    EXPECT_EQ(Crossed(d), game == kPasSeul);
    // The tops turned after the deal are part of it: there is nothing to undo.
    EXPECT_EQ(s["undo"], 0);
  }
}

TEST(BlindAlleysPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int game, width, height, pile, x, y;
  };
  // In Blind Alleys the foundations are 32 apart at width 240 (106 + 3 * 32 = 202) and the columns
  // 37 apart (13 + 5 * 37 = 198). Pas Seul stacks its foundations down the right side, 46 apart,
  // so the last is at 51 + 3 * 46 = 189. The positions at width 480 are double those at 240.
  const Case cases[] = {
      {kBlindAlleys, 240, 291, kStock, 10, 5},  {kBlindAlleys, 240, 291, kWaste, 42, 5},
      {kBlindAlleys, 240, 291, 0, 106, 5},      {kBlindAlleys, 240, 291, 3, 202, 5},
      {kBlindAlleys, 240, 291, 4, 13, 51},      {kBlindAlleys, 240, 291, 9, 198, 51},
      {kBlindAlleys, 480, 582, kStock, 20, 10}, {kBlindAlleys, 480, 582, 3, 404, 10},
      {kBlindAlleys, 480, 582, 9, 396, 102},    {kPasSeul, 240, 291, 4, 34, 5},
      {kPasSeul, 240, 291, 9, 179, 5},          {kPasSeul, 240, 291, 0, 208, 51},
      {kPasSeul, 240, 291, 3, 208, 189},        {kPasSeul, 240, 291, kStock, 5, 51},
      {kPasSeul, 240, 291, kWaste, 5, 97},      {kPasSeul, 480, 582, 4, 68, 10},
      {kPasSeul, 480, 582, 3, 416, 378},        {kPasSeul, 480, 582, kWaste, 10, 194},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << NameOf(c.game) << " " << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << NameOf(c.game) << " " << c.width << " pile " << c.pile;
  }
}

TEST(BlindAlleysPlayTest, ColumnsBuildDownInAlternatingColoursAndAnEmptyOneTakesAnything) {
  struct Case {
    std::string target;
    std::string moved;  // on a face-down card of column 1, dragged from its first face-up card
    bool accepted;
  };
  // The first target is the Seven of Hearts: it takes the black Six, alone or with a red Five on
  // it, but not a red Six, a black Five or a black Eight. An empty column takes a single Jack as
  // readily as a run, and a face-down card takes nothing even when rank and colour fit.
  const Case cases[] = {
      {C(6, kHearts), C(5, kSpades), true},
      {C(6, kHearts), C(5, kClubs) + " " + C(4, kDiamonds), true},
      {C(6, kHearts), C(5, kDiamonds), false},
      {C(6, kHearts), C(4, kSpades), false},
      {C(6, kHearts), C(7, kSpades), false},
      {"", C(10, kHearts), true},
      {"", C(4, kClubs) + " " + C(3, kHearts), true},
      {Down(6, kHearts), C(5, kSpades), false},
  };
  for (int game : {kBlindAlleys, kPasSeul}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(game)) + " [" + c.target + "] <- " + c.moved);
      TableDriver d(Manual());
      Open(d, game);
      // The face-down King under the moved cards puts the first face-up card at index 1, where the
      // drag starts. It stays behind, so an accepted move leaves a count of 1.
      d.Lay({{kColumn, c.target},
             {kColumn + 1, Down(12, kDiamonds) + " " + c.moved},
             {kStock, kStockFiller}});
      const int before = d.Count(kColumn + 1);
      d.Ask("drag 5 1 4");
      EXPECT_EQ(d.Count(kColumn + 1), c.accepted ? 1 : before);
    }
  }
}

TEST(BlindAlleysPlayTest, OnlyBuiltFaceUpRunsLiftAndFoundationsTakeSingleCards) {
  struct Case {
    std::string column;
    bool lifted;
  };
  const Case cases[] = {
      {C(8, kHearts) + " " + C(7, kClubs) + " " + C(6, kDiamonds), true},
      {C(8, kHearts) + " " + C(7, kHearts), false},
      {C(8, kHearts) + " " + C(6, kClubs), false},
      {Down(8, kHearts) + " " + C(7, kClubs), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    TableDriver d(Manual());
    Open(d, kBlindAlleys);
    d.Lay({{kColumn, c.column}, {kStock, kStockFiller}});
    // Column 5 is empty and would take any card, so a refusal here can only come from the lifting
    // rule. A reply without the dragged field counts as not lifted.
    EXPECT_EQ(d.Ask("drag 4 0 5").value("dragged", false), c.lifted);
  }
  TableDriver d(Manual());
  Open(d, kPasSeul);
  // Two of Hearts and Ace of Clubs form a proper run on the Three of Spades, and the Two fits the
  // Ace on foundation 0. What stands in the way of the first drag is only that two cards would
  // move.
  d.Lay({{0, C(0, kHearts)},
         {kColumn, C(2, kSpades) + " " + C(1, kHearts) + " " + C(0, kClubs)},
         {kStock, kStockFiller}});
  d.Ask("drag 4 1 0");
  EXPECT_EQ(d.Count(0), 1) << "a run is refused even when its bottom card fits";
  d.Ask("tap 4");  // the Ace of Clubs goes to the first empty foundation
  EXPECT_EQ(d.Cards(1), C(0, kClubs));
  d.Ask("drag 4 1 0");
  EXPECT_EQ(d.Cards(0), FromAce(kHearts, 2));
  d.Ask("drag 0 1 4");
  EXPECT_EQ(d.Cards(kColumn), C(2, kSpades) + " " + C(1, kHearts))
      << "a foundation gives its top card back";
}

TEST(BlindAlleysPlayTest, BlindAlleysTurnsTheWasteBackOnceAndUndoGivesItBack) {
  TableDriver d(Manual());
  Open(d, kBlindAlleys);
  // The Nine of Hearts is the stock's top and is turned first, which leaves the Four of Clubs on
  // top of the waste. Turning the waste over must bring back the very order laid here.
  d.Lay({{kStock, Down(3, kClubs) + " " + Down(8, kHearts)}, {kColumn, C(12, kSpades)}});
  d.Ask("tap 11");
  d.Ask("tap 11");
  EXPECT_EQ(d.Cards(kWaste), C(8, kHearts) + " " + C(3, kClubs));
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 11");
  EXPECT_EQ(d.Cards(kStock), Down(3, kClubs) + " " + Down(8, kHearts));
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 11");
  d.Ask("tap 11");
  d.Ask("tap 11");  // no second redeal
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kWaste), 2);
  // Two turned cards and the redeal make three steps. The dead tap just before must not have added
  // one of its own, or the third undo would stop short of the redeal and the cross would remain.
  for (int i = 0; i < 3; ++i) d.Ask("undo");
  EXPECT_FALSE(Crossed(d));
  EXPECT_EQ(d.Count(kWaste), 2);
  // The undone redeal can be used again, and using it puts the cross back.
  d.Ask("tap 11");
  EXPECT_EQ(d.Count(kStock), 2);
  EXPECT_TRUE(Crossed(d));

  Open(d, kPasSeul);
  // With the stock empty and a card on the waste, Blind Alleys would redeal here. Pas Seul must
  // leave both piles alone.
  d.Lay({{kWaste, C(3, kClubs)}, {kColumn, C(12, kSpades)}});
  EXPECT_TRUE(Crossed(d));
  d.Ask("tap 11");
  EXPECT_EQ(d.Count(kStock), 0);
  EXPECT_EQ(d.Count(kWaste), 1);
}

TEST(BlindAlleysPlayTest, ExposedCardsTurnAndAFourGoesUpOnceTwoBlackThreesAreHome) {
  TableDriver manual(Manual());
  Open(manual, kBlindAlleys);
  manual.Lay({{kColumn, Down(9, kHearts) + " " + C(12, kClubs)}, {kStock, kStockFiller}});
  // The King goes to an empty column and uncovers the face-down Ten. The single undo after it has
  // to take back both the move and the turn.
  manual.Ask("drag 4 1 5");
  EXPECT_EQ(manual.Cards(kColumn), C(9, kHearts)) << "turned whatever the options say";
  manual.Ask("undo");
  EXPECT_EQ(manual.Cards(kColumn), Down(9, kHearts) + " " + C(12, kClubs));

  struct Case {
    std::vector<std::string> foundations;  // spades, clubs, hearts, diamonds
    std::string card;
    bool up;
  };
  // The Four of Hearts needs both black foundations to have reached the Three: spades alone won't
  // do, nor clubs stopping at the Two. The Two of Hearts goes up with no black card home. In the
  // last case the colours change places, and the Three of Spades goes up because both red
  // foundations are already at the Five.
  const Case cases[] = {
      {{"", "", "", ""}, C(0, kHearts), true},
      {{"", "", C(0, kHearts), ""}, C(1, kHearts), true},
      {{FromAce(kSpades, 3), "", FromAce(kHearts, 3), ""}, C(3, kHearts), false},
      {{FromAce(kSpades, 3), FromAce(kClubs, 2), FromAce(kHearts, 3), ""}, C(3, kHearts), false},
      {{FromAce(kSpades, 3), FromAce(kClubs, 3), FromAce(kHearts, 3), ""}, C(3, kHearts), true},
      {{FromAce(kSpades, 2), FromAce(kClubs, 2), FromAce(kHearts, 5), FromAce(kDiamonds, 5)},
       C(2, kSpades),
       true},
  };
  for (int game : {kBlindAlleys, kPasSeul}) {
    for (const Case& c : cases) {
      for (int source : {kColumn + 2, kWaste}) {
        SCOPED_TRACE(std::string(NameOf(game)) + " " + c.card + " from " + std::to_string(source));
        TableDriver d;  // Autocomplete on
        Open(d, game);
        d.Lay({{source, c.card}, {kColumn + 5, C(12, kClubs)}, {kStock, kStockFiller}});
        // The texts are in the order of the suit constants, one foundation each, and an empty text
        // leaves that foundation bare.
        for (int f = 0; f < 4; ++f) d.Set(f, c.foundations[static_cast<std::size_t>(f)]);
        d.Settle(kColumn + 5);
        EXPECT_EQ(d.Count(source), c.up ? 0 : 1);
      }
    }
  }
}

TEST(BlindAlleysPlayTest, TheLastKingWinsAndADeadEndIsNeverLost) {
  for (int game : {kBlindAlleys, kPasSeul}) {
    SCOPED_TRACE(NameOf(game));
    TableDriver d(Manual());
    Open(d, game);
    d.Lay({});
    // Each foundation holds Ace to Queen of one suit, 48 cards in all, and the four Kings wait on
    // columns 4 to 7. The fourth tap puts the 52nd card home.
    for (int f = 0; f < 4; ++f) {
      d.Set(f, FromAce(f, 12));
      d.Set(kColumn + f, C(12, f));
    }
    for (int f = 0; f < 4; ++f) d.Ask("tap " + std::to_string(kColumn + f));
    EXPECT_TRUE(d.State()["won"].get<bool>());
    EXPECT_EQ(d.Stored(NameOf(game), "Wins"), 1);

    Open(d, game);
    // A Six and a Ten that fit nowhere on each other, with stock and waste empty. The drag is
    // refused and the tap brings no new card, yet the game has to stay open and must not report
    // itself out of moves.
    d.Lay({{kColumn, C(5, kHearts)}, {kColumn + 1, C(9, kSpades)}});
    d.Ask("drag 5 0 4");
    d.Ask("tap 11");
    EXPECT_TRUE(d.State()["inProgress"].get<bool>());
    EXPECT_TRUE(d.State()["movesLeft"].get<bool>());
  }
}

TEST(BlindAlleysPlayTest, ASavedGameKeepsTheRedealAndRefusesWhatNoGameWrites) {
  TableDriver d(Manual());
  Open(d, kBlindAlleys);
  // The stock is left empty and the waste holds one card, so the single tap below is already the
  // redeal.
  d.Lay({{kWaste, C(5, kSpades)}, {kColumn, Down(3, kClubs) + " " + C(8, kHearts)}});
  d.Ask("tap 11");  // the redeal
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Blind Alleys"));
  ASSERT_GE(words.size(), 4u);
  // The third word from the end counts the redeals used, 1 after the tap above.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 1, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_TRUE(Crossed(d));

  struct Case {
    int game;
    std::int32_t redeals;
    bool loaded;
  };
  // The round trip above has shown that Blind Alleys accepts 1. The count must lie between 0 and
  // the redeals the game allows, which is 1 for Blind Alleys and 0 for Pas Seul, so the same 1
  // that is valid in one game is refused in the other.
  const Case cases[] = {
      {kBlindAlleys, 0, true}, {kBlindAlleys, 2, false}, {kBlindAlleys, -1, false},
      {kPasSeul, 0, true},     {kPasSeul, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.game)) + " " + std::to_string(c.redeals));
    TableDriver t;
    Open(t, c.game);
    ASSERT_TRUE(t.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> w = testing::ReadWords(t.SaveFile(NameOf(c.game)));
    // Only the redeal word is changed, so the result of the load depends on that count alone.
    w[w.size() - 3] = c.redeals;
    testing::WriteWords(t.SaveFile(NameOf(c.game)), w);
    EXPECT_EQ(t.Ask("load")["loaded"].get<bool>(), c.loaded);
    if (c.loaded) {
      // Both accepted saves carry a count of 0. The cross must therefore follow from the game's
      // own allowance and not only from the saved number.
      EXPECT_EQ(Crossed(t), c.game == kPasSeul) << "a redeal is left only in Blind Alleys";
    }
  }
}

}  // namespace
}  // namespace solvenna
