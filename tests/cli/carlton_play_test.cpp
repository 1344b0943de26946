// Carlton and Old Carlton played through the headless driver: the staircase deal, layout, the
// rows from the stock and their undo, building up or down, what each game lets a column give,
// single cards on the foundations, automatic play, a game that is never lost, the win and the
// saved-game trailer.
#include <gtest/gtest.h>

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

constexpr int kCarlton = 82;
constexpr int kOldCarlton = 83;
constexpr int kColumn0 = 8;
constexpr int kStock = 16;

constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;

std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// Ace up to `count` cards of `suit`, in `set` notation.
std::string FromAce(int suit, int count) {
  std::string text;
  for (int r = 0; r < count; ++r) text += (r ? " " : "") + C(r, suit);
  return text;
}

Json ManualFamily() { return testing::ManualPlay({"Carlton", "Old Carlton"}); }

void Open(TableDriver& d, int game, int number = 1) {
  d.Ask("game " + std::to_string(game));
  d.Ask("deal " + std::to_string(number));
}

TEST(CarltonPlayTest, TheStaircaseDealLeavesSixtyEightCardsInACrossedStock) {
  TableDriver d(ManualFamily());
  for (const int game : {kCarlton, kOldCarlton}) {
    SCOPED_TRACE(game);
    Open(d, game, 11);
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 18u);
    for (int f = 0; f < 8; ++f) EXPECT_TRUE(s["piles"][f]["cards"].empty());
    for (int i = 0; i < 8; ++i) {
      const Json& cards = s["piles"][kColumn0 + i]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), i + 1) << "column " << i;
      for (const Json& card : cards) EXPECT_EQ(card[1], 0) << "column " << i;
    }
    const Json& stock = s["piles"][kStock];
    ASSERT_EQ(stock["cards"].size(), 68u);
    for (const Json& card : stock["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_NE(stock["flags"].get<int>() & pileflag::kCross, 0);
    EXPECT_EQ(stock["flags"].get<int>() & pileflag::kOutline, 0) << "nothing drawn once empty";
    EXPECT_EQ(s["undo"], 0);
  }
}

TEST(CarltonPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  const Case cases[] = {
      // Eight slots from 5, 29 apart; the stock centred at the bottom.
      {240, 291, 0, 5, 5},          {240, 291, 7, 208, 5},        {240, 291, kColumn0, 5, 51},
      {240, 291, 15, 208, 51},      {240, 291, kStock, 106, 245}, {480, 582, 3, 183, 10},
      {480, 582, kColumn0, 6, 102}, {480, 582, 15, 419, 102},     {480, 582, kStock, 213, 490},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 82");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(CarltonPlayTest, EachTapDealsARowAndUndoingTheShortLastRowTakesBackOnlyItsFourCards) {
  TableDriver d(ManualFamily());
  Open(d, kCarlton, 3);
  // An emptied column receives its card as well.
  d.Set(kColumn0 + 2, "");
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) counts.push_back(d.Count(kColumn0 + i));
  for (int row = 1; row <= 8; ++row) {
    d.Ask("tap 16");
    for (int i = 0; i < 8; ++i) ++counts[i];
    EXPECT_EQ(d.Count(kStock), 68 - 8 * row);
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.Count(kColumn0 + i), counts[i]) << "column " << i;
  const Json s = d.State();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s["piles"][kColumn0 + i]["cards"].back()[1], 0) << "dealt face up";
  }

  const Json beforeLast = d.Table();
  d.Ask("tap 16");  // four cards left: columns 0..3 only
  EXPECT_EQ(d.Count(kStock), 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(d.Count(kColumn0 + i), counts[i] + (i < 4 ? 1 : 0)) << "column " << i;
  }
  const Json spent = d.Table();
  d.Ask("tap 16");  // the empty stock does nothing
  EXPECT_EQ(d.Table(), spent);
  d.Ask("undo");
  EXPECT_EQ(d.Table(), beforeLast);
  d.Ask("undo");
  EXPECT_EQ(d.Count(kStock), 12) << "the row before it: eight cards";
}

TEST(CarltonPlayTest, ColumnsTakeTheOtherColourOneRankAboveOrBelowAndAnEmptyOneTakesAnything) {
  struct Case {
    std::string target;
    std::string mover;
    bool accepted;
  };
  const Case cases[] = {
      {C(5, kSpades), C(6, kHearts), true},     // a red Seven on a black Six
      {C(7, kClubs), C(6, kDiamonds), true},    // or on a black Eight
      {C(5, kHearts), C(6, kDiamonds), false},  // not on a red Six
      {C(8, kSpades), C(6, kHearts), false},    // not two ranks apart
      {C(6, kSpades), C(6, kHearts), false},    // not on its own rank
      {C(0, kSpades), C(12, kHearts), false},   // King and Ace are not neighbours
      {C(12, kSpades), C(0, kHearts), false},  {"", C(8, kHearts), true},
  };
  TableDriver d(ManualFamily());
  for (const int game : {kCarlton, kOldCarlton}) {
    Open(d, game);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(game) + ": [" + c.target + "] <- " + c.mover);
      d.Lay({{kColumn0, c.target}, {kColumn0 + 1, c.mover}});
      const int before = d.Count(kColumn0);
      d.Ask("drag 9 0 8");
      EXPECT_EQ(d.Count(kColumn0), c.accepted ? before + 1 : before);
    }
  }
}

TEST(CarltonPlayTest, CarltonLiftsOnlyDescendingRunsWhileOldCarltonLiftsAnyGroup) {
  struct Case {
    int game;
    std::string column;  // column 1, bottom first
    int index;
    std::string target;  // column 0
    bool moved;
  };
  // A black Nine with a red Eight and a black Seven on it: a descending run.
  const std::string run = C(8, kSpades) + " " + C(7, kHearts) + " " + C(6, kClubs);
  // A black Nine with a red Ten on it: built upwards.
  const std::string upwards = C(8, kSpades) + " " + C(9, kHearts);
  const Case cases[] = {
      {kCarlton, run, 0, C(9, kDiamonds), true},
      {kCarlton, run, 1, C(8, kClubs), true},
      {kCarlton, upwards, 0, C(9, kDiamonds), false},  // the upward card only by itself
      {kCarlton, upwards, 1, C(10, kSpades), true},
      {kOldCarlton, upwards, 0, C(9, kDiamonds), true},
      {kOldCarlton, upwards, 0, C(10, kDiamonds), false},  // placed by its bottom card
      {kOldCarlton, C(0, kHearts) + " " + C(12, kSpades) + " " + C(4, kDiamonds), 1, C(11, kHearts),
       true},
  };
  TableDriver d(ManualFamily());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": [" + c.column + "] from " + std::to_string(c.index));
    Open(d, c.game);
    d.Lay({{kColumn0, c.target}, {kColumn0 + 1, c.column}});
    const int lifted = d.Count(kColumn0 + 1) - c.index;
    d.Ask("drag 9 " + std::to_string(c.index) + " 8");
    EXPECT_EQ(d.Count(kColumn0), c.moved ? 1 + lifted : 1);
    EXPECT_EQ(d.Count(kColumn0 + 1), c.moved ? c.index : c.index + lifted);
  }
}

TEST(CarltonPlayTest, TheStockGivesNothingAndAFoundationOnlyItsTopCard) {
  TableDriver d(ManualFamily());
  for (const int game : {kCarlton, kOldCarlton}) {
    SCOPED_TRACE(game);
    Open(d, game);
    d.Lay({{0, FromAce(kSpades, 3)}, {kStock, C(3, kHearts) + "d"}, {kColumn0 + 1, C(3, kHearts)}});
    const Json before = d.Table();
    EXPECT_FALSE(d.Ask("drag 0 1 8").value("dragged", false));
    EXPECT_EQ(d.Table(), before);
    d.Ask("drag 0 2 9");  // the top card may come back to a column
    EXPECT_EQ(d.Cards(0), FromAce(kSpades, 2));
    EXPECT_EQ(d.Cards(kColumn0 + 1), C(3, kHearts) + " " + C(2, kSpades));
    // The stock's card is not lifted; the press only counts as a tap, which deals it.
    EXPECT_FALSE(d.Ask("drag 16 0 9").value("dragged", false));
    EXPECT_EQ(d.Cards(kColumn0), C(3, kHearts));
    EXPECT_EQ(d.Count(kColumn0 + 1), 2);
  }
}

TEST(CarltonPlayTest, FoundationsTakeSingleCardsUpInSuitAndATapSendsATopCardHome) {
  TableDriver d(ManualFamily());
  for (const int game : {kCarlton, kOldCarlton}) {
    SCOPED_TRACE(game);
    Open(d, game);
    // A run whose bottom card fits is refused: foundations take one card at a time.
    d.Lay({{3, C(0, kClubs)}, {kColumn0, C(1, kClubs) + " " + C(0, kHearts)}});
    d.Ask("drag 8 0 3");
    EXPECT_EQ(d.Count(3), 1);
    d.Ask("drag 8 1 3");
    EXPECT_EQ(d.Count(3), 1) << "an Ace on a started foundation";
    d.Ask("tap 8 0");  // not the top card: nothing happens
    EXPECT_EQ(d.Count(kColumn0), 2);
    d.Ask("tap 8");  // the Ace goes to the first foundation that takes it
    EXPECT_EQ(d.Cards(0), C(0, kHearts));
    d.Ask("tap 8");
    EXPECT_EQ(d.Cards(3), C(0, kClubs) + " " + C(1, kClubs));
    d.Ask("tap 9");  // an empty column
    EXPECT_EQ(d.Count(kColumn0), 0);
    d.Ask("undo");
    EXPECT_EQ(d.Cards(kColumn0), C(1, kClubs));
  }
}

TEST(CarltonPlayTest, AFiveGoesUpByItselfOnlyWhenAllFourFoundationsOfTheOtherColourShowAFour) {
  struct Case {
    int blackTop;  // rank shown by the four black foundations; the last of them by `lastTop`
    int lastTop;   // -1: empty
    bool up;
  };
  const Case cases[] = {
      {3, 3, true},
      {4, 3, true},
      {3, 2, false},
      {3, -1, false},
  };
  for (const int game : {kCarlton, kOldCarlton}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(game) + " last black foundation at " + std::to_string(c.lastTop));
      TableDriver d;  // Autocomplete on
      Open(d, game);
      d.Lay({{kColumn0, C(4, kHearts)}, {kColumn0 + 1, C(12, kSpades) + " " + C(12, kClubs)}});
      d.Set(0, FromAce(kSpades, c.blackTop + 1));
      d.Set(1, FromAce(kSpades, c.blackTop + 1));
      d.Set(2, FromAce(kClubs, c.blackTop + 1));
      d.Set(3, FromAce(kClubs, c.lastTop + 1));
      d.Set(4, FromAce(kHearts, 4));
      d.Settle(kColumn0 + 1);
      EXPECT_EQ(d.Count(kColumn0), c.up ? 0 : 1);
      EXPECT_EQ(d.Count(4), c.up ? 5 : 4);
    }
  }
  // Aces and Twos go up at once, whatever the other foundations show.
  TableDriver d;
  Open(d, kCarlton);
  d.Lay({{kColumn0, C(1, kDiamonds) + " " + C(0, kDiamonds)}, {kColumn0 + 1, C(12, kSpades)}});
  d.Settle(kColumn0 + 1);
  EXPECT_EQ(d.Cards(0), C(0, kDiamonds) + " " + C(1, kDiamonds));
}

TEST(CarltonPlayTest, AGameWithNoMoveLeftStaysOpenAndTheLastKingsWinIt) {
  TableDriver d(ManualFamily());
  Open(d, kCarlton);
  // Two red Kings and nothing else to play: the game is never declared lost.
  d.Lay({{kColumn0, C(12, kHearts)}, {kColumn0 + 1, C(12, kDiamonds)}});
  d.Settle(kColumn0);
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());

  for (const int game : {kCarlton, kOldCarlton}) {
    SCOPED_TRACE(game);
    TableDriver win;
    Open(win, game, 2);
    win.Lay({});
    for (int f = 0; f < 8; ++f) {
      win.Set(f, FromAce(f % 4, 12));
      win.Set(kColumn0 + f, C(12, f % 4));
    }
    win.Ask("tap 8");  // the first by hand, the rest by themselves
    s = win.State();
    EXPECT_TRUE(s["won"].get<bool>());
    EXPECT_FALSE(s["inProgress"].get<bool>());
    EXPECT_EQ(win.Stored(game == kCarlton ? "Carlton" : "Old Carlton", "Wins"), 1);
  }
}

TEST(CarltonPlayTest, TheTrailerRoundTripsAndAnythingButNoRedealIsRefused) {
  TableDriver d(ManualFamily());
  Open(d, kOldCarlton, 4);
  d.Ask("tap 16");
  const Json played = d.Table();
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Old Carlton"));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 0, 0, 0}));

  d.Ask("game 82");
  d.Ask("game 83");
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), played);
  EXPECT_NE(d.State()["piles"][kStock]["flags"].get<int>() & pileflag::kCross, 0);

  words[words.size() - 3] = 1;  // a redeal the game never offers
  testing::WriteWords(d.SaveFile("Old Carlton"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
  words[words.size() - 3] = 0;
  words.pop_back();
  testing::WriteWords(d.SaveFile("Old Carlton"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << "a short trailer";
}

}  // namespace
}  // namespace solvenna
