// Alternation played through the headless driver: the deal of the four bases, layout, the
// foundations in alternating colours, the free columns, the stock with its two redeals, the end
// of a game with no move left, a win and the saved game's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// Builds a table for one rule at a time and checks what the game does with it. A test opens game
// 33 on a fresh driver, deals a numbered game, then usually replaces the dealt cards with a small
// hand-made layout, sends drags, taps and undos as text commands, and reads the piles back as text
// or JSON. The deal has to come first, because the layout is put onto a game already in progress.
// Piles left out of a layout are empty, and several tests rely on that for an empty stock.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
constexpr int kCrossFlag = 0x08;

constexpr int kGame = 33;
// Piles are addressed by index: foundations 0 to 3, columns 4 to 7, then stock, waste and the
// transit pile, which makes the 11 piles the deal test counts.
constexpr int kColumn = 4;  // the first of four
constexpr int kStock = 8;
constexpr int kWaste = 9;
constexpr int kTransit = 10;

// Ranks count from 0, so C(0, s) is an Ace and C(12, s) a King. The id is returned as text because
// layouts and d.Cards() are space-separated ids, with a "d" suffix for a face-down card.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

TEST(AlternationPlayTest, TheDealPutsTheFourBasesOutAndOneCardOnTheWaste) {
  for (int number : {1, 77, 31000}) {
    SCOPED_TRACE(number);
    TableDriver d;
    d.Ask("game 33");
    d.Ask("deal " + std::to_string(number));
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 11u);
    EXPECT_EQ(d.Cards(0), C(0, kDiamonds));
    EXPECT_EQ(d.Cards(1), C(12, kHearts));
    EXPECT_EQ(d.Cards(2), C(0, kSpades));
    EXPECT_EQ(d.Cards(3), C(12, kClubs));
    // The marker is the rank of the base card: 0 for an Ace on foundation 0, 12 for a King on
    // foundation 1.
    EXPECT_EQ(s["piles"][0]["marker"], 0);
    EXPECT_EQ(s["piles"][1]["marker"], 12);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(s["piles"][kColumn + c]["cards"].empty());
    const Json& waste = s["piles"][kWaste]["cards"];
    ASSERT_EQ(waste.size(), 1u);
    EXPECT_EQ(waste[0][1], 0);
    const Json& stock = s["piles"][kStock];
    // Four bases and one waste card leave 52 - 5 = 47 cards, all face down.
    EXPECT_EQ(stock["cards"].size(), 47u);
    for (const Json& card : stock["cards"]) EXPECT_EQ(card[1], 1);
    EXPECT_EQ(stock["flags"].get<int>() & kCrossFlag, 0);
    // The card on the waste belongs to the deal, so there is no move to undo yet.
    EXPECT_EQ(s["undo"], 0);
  }
  // The shuffled 48 differ from deal to deal.
  TableDriver a;
  a.Ask("game 33");
  a.Ask("deal 1");
  TableDriver b;
  b.Ask("game 33");
  b.Ask("deal 2");
  EXPECT_NE(a.Cards(kStock), b.Cards(kStock));
}

TEST(AlternationPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // The larger window is exactly twice the smaller one, and so is each coordinate: foundation 3
  // goes from (176, 15) to (352, 30).
  const Case cases[] = {
      {240, 291, 0, 74, 15},  {240, 291, 3, 176, 15}, {240, 291, 4, 74, 71},
      {240, 291, 7, 176, 71}, {240, 291, 8, 40, 15},  {240, 291, 9, 40, 71},
      {480, 582, 0, 148, 30}, {480, 582, 3, 352, 30}, {480, 582, 7, 352, 142},
      {480, 582, 8, 80, 30},  {480, 582, 9, 80, 142},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 33");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(AlternationPlayTest, FoundationsAlternateColoursUpOnTheEvenOnesDownOnTheOdd) {
  struct Case {
    int foundation;
    std::string below;
    std::string card;
    bool accepted;
  };
  // Foundations 0 and 2 build up, 1 and 3 build down. The cards below are laid by hand and need
  // not be the dealt base: foundation 0 gets an Ace of Spades here, so a case depends only on the
  // top card and the direction.
  const Case cases[] = {
      {0, C(0, kSpades), C(1, kHearts), true},  // a red Two on a black Ace
      {0, C(0, kSpades), C(1, kClubs), false},  // never on its own colour
      {2, C(0, kDiamonds), C(1, kDiamonds), false},
      {2, C(0, kDiamonds), C(2, kSpades), false},  // one rank higher only
      {1, C(12, kHearts), C(11, kSpades), true},   // a black Queen on a red King
      {3, C(12, kHearts), C(11, kClubs), true},
      {3, C(12, kClubs), C(11, kSpades), false},
      {1, C(12, kHearts), C(12, kSpades), false},
      {1, C(0, kHearts), C(12, kSpades), false},  // no wrap-around
      {0, C(12, kHearts), C(0, kSpades), false},
      {0, "", C(0, kSpades), false},  // an empty foundation takes nothing
      {1, "", C(12, kSpades), false},
  };
  for (const Case& c : cases) {
    // Foundations must treat a waste card and a column card alike, so each case runs from both
    // sources.
    for (int source : {kWaste, kColumn + 2}) {
      SCOPED_TRACE("foundation " + std::to_string(c.foundation) + " [" + c.below + "] <- " +
                   c.card + " from " + std::to_string(source));
      TableDriver d;
      d.Ask("game 33");
      d.Ask("deal 5");
      // The face-down stock card matters: a game with stock and waste both empty and no fitting
      // column card is lost, and that must not interfere with the move under test.
      d.Lay({{c.foundation, c.below}, {source, c.card}, {kStock, "30d"}});
      d.Ask("drag " + std::to_string(source) + " 0 " + std::to_string(c.foundation));
      EXPECT_EQ(d.Count(source), c.accepted ? 0 : 1);
      // A tap sends the card to the first foundation that takes it.
      d.Lay({{c.foundation, c.below}, {source, c.card}, {kStock, "30d"}});
      d.Ask("tap " + std::to_string(source));
      // Expected count is the card laid below, if there is one, plus the accepted card: 2 for a
      // Two of Hearts on the Ace, 1 when refused, 0 for an empty foundation.
      EXPECT_EQ(d.Count(c.foundation), static_cast<int>(c.accepted) + (c.below.empty() ? 0 : 1));
    }
  }
}

TEST(AlternationPlayTest, ColumnsTakeAnyWasteCardButColumnCardsOnlyGoToEmptyOnes) {
  TableDriver d;
  d.Ask("game 33");
  d.Ask("deal 5");
  // The second number of a drag is the card's position from the bottom, starting at 0. With two
  // waste cards, "drag 9 1 4" therefore lifts the top one, the Nine of Clubs, which fits the Five
  // of Hearts neither by rank nor by sequence.
  d.Lay({{kWaste, C(3, kHearts) + " " + C(8, kClubs)}, {kColumn, C(4, kHearts)}, {kStock, "31d"}});
  ASSERT_TRUE(d.Ask("drag 9 1 4").value("dragged", false))
      << "any waste card on a column that holds cards";
  EXPECT_EQ(d.Cards(kColumn), C(4, kHearts) + " " + C(8, kClubs));
  d.Ask("drag " + std::to_string(kWaste) + " 0 " + std::to_string(kColumn + 1));
  EXPECT_EQ(d.Cards(kColumn + 1), C(3, kHearts));
  // The same Nine that came freely from the waste is now a column card, so the Four on column 5
  // refuses it and only the empty column 6 takes it.
  d.Ask("drag " + std::to_string(kColumn) + " 1 " + std::to_string(kColumn + 1));
  EXPECT_EQ(d.Count(kColumn), 2) << "a column card goes on no other card";
  d.Ask("drag " + std::to_string(kColumn) + " 1 " + std::to_string(kColumn + 2));
  EXPECT_EQ(d.Cards(kColumn + 2), C(8, kClubs));
  // Only the top card lifts; a foundation card may come back to a column only from the waste.
  d.Set(kColumn, C(4, kHearts) + " " + C(9, kClubs));
  // Position 0 is covered by another card, so the drag never starts, although the target column is
  // empty.
  EXPECT_FALSE(d.Ask("drag 4 0 7").value("dragged", false));
  d.Set(0, C(0, kSpades) + " " + C(1, kHearts));
  d.Ask("drag 0 1 " + std::to_string(kColumn + 3));
  EXPECT_EQ(d.Count(0), 2);
  EXPECT_EQ(d.Count(kColumn + 3), 0);
  // Stock and waste take nothing.
  d.Ask("drag " + std::to_string(kColumn + 2) + " 0 " + std::to_string(kWaste));
  EXPECT_EQ(d.Count(kColumn + 2), 1);
}

TEST(AlternationPlayTest, TheStockTurnsOneCardAndTheWasteGoesBackTwice) {
  TableDriver d;
  d.Ask("game 33");
  d.Ask("deal 9");
  // The last id in a pile's text is its top card, so 21 is turned before 20.
  d.Lay({{kStock, "20d 21d"}, {kWaste, "22"}, {0, C(0, kDiamonds)}});
  d.Ask("tap " + std::to_string(kStock));
  EXPECT_EQ(d.Cards(kWaste), "22 21");
  d.Ask("tap " + std::to_string(kStock));
  EXPECT_EQ(d.Cards(kStock), "");
  for (int redeal = 1; redeal <= 2; ++redeal) {
    SCOPED_TRACE(redeal);
    d.Ask("tap " + std::to_string(kStock));
    // Turning the waste over reverses it: "22 21 20" becomes "20d 21d 22d" with 22 on top again,
    // and three more taps rebuild the same waste. This is why both rounds can expect identical
    // text.
    EXPECT_EQ(d.Cards(kStock), "20d 21d 22d");
    EXPECT_EQ(d.Count(kWaste), 0);
    const int flags = d.State()["piles"][kStock]["flags"].get<int>();
    // The cross appears with the second redeal itself, while the stock still holds cards, and not
    // only once it runs out.
    EXPECT_EQ((flags & kCrossFlag) != 0, redeal == 2);
    for (int k = 0; k < 3; ++k) d.Ask("tap " + std::to_string(kStock));
    EXPECT_EQ(d.Cards(kWaste), "22 21 20");
  }
  d.Ask("tap " + std::to_string(kStock));
  EXPECT_EQ(d.Count(kWaste), 3) << "no third redeal";
  // Undo gives the last redeal back.
  for (int k = 0; k < 4; ++k) d.Ask("undo");
  EXPECT_EQ(d.Count(kWaste), 3);
  EXPECT_EQ(d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag, 0);
  d.Ask("tap " + std::to_string(kStock));
  EXPECT_EQ(d.Count(kStock), 3);
}

TEST(AlternationPlayTest, WithStockAndWasteEmptyAndNoColumnCardFittingTheGameIsLost) {
  TableDriver d;
  d.Ask("game 33");
  d.Ask("deal 9");
  // Stock is left out and so is empty. The Six of Hearts does not fit the Ace of Diamonds, but the
  // waste card can still be played, so the game is not over yet.
  d.Lay({{0, C(0, kDiamonds)}, {kColumn, C(5, kHearts)}, {kWaste, C(7, kClubs)}});
  ASSERT_TRUE(d.State()["inProgress"].get<bool>());
  // The waste's last card goes to a column: nothing is left to turn and nothing fits.
  d.Ask("drag " + std::to_string(kWaste) + " 0 " + std::to_string(kColumn + 1));
  const Json s = d.State();
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_FALSE(s["won"].get<bool>());
  EXPECT_EQ(d.Stored("Alternation", "Loses"), 1);
  // With a column card that fits the game goes on.
  d.Ask("deal 9");
  // The only change is the column card: a black Two fits the red Ace of Diamonds.
  d.Lay({{0, C(0, kDiamonds)}, {kColumn, C(1, kSpades)}, {kWaste, C(7, kClubs)}});
  d.Ask("drag " + std::to_string(kWaste) + " 0 " + std::to_string(kColumn + 1));
  EXPECT_TRUE(d.State()["inProgress"].get<bool>());
}

TEST(AlternationPlayTest, TheLastCardOnTheFoundationsWinsTheGame) {
  TableDriver d;
  d.Ask("game 33");
  d.Ask("deal 9");
  // Up from the Ace of Diamonds and of Spades, down from the Kings of Hearts and Clubs, each
  // alternating colours: the 52 cards split into four such runs.
  auto run = [](int first, int colourSuitA, int colourSuitB, int step) {
    std::string text;
    for (int k = 0; k < 13; ++k) {
      text += (k ? " " : "") + C(first + step * k, k % 2 == 0 ? colourSuitA : colourSuitB);
    }
    return text;
  };
  const std::string f0 = run(0, kDiamonds, kSpades, 1);
  const std::string f2 = run(0, kSpades, kHearts, 1);
  const std::string f1 = run(12, kHearts, kClubs, -1);
  std::string f3 = run(12, kClubs, kDiamonds, -1);
  // The descending run from the King of Clubs ends in the Ace of Clubs. It is cut off and laid on
  // the waste, leaving twelve cards topped by the Two of Diamonds, the only place where it fits.
  const std::string last = f3.substr(f3.rfind(' ') + 1);
  f3 = f3.substr(0, f3.rfind(' '));
  d.Lay({{0, f0}, {1, f1}, {2, f2}, {3, f3}, {kWaste, last}});
  d.Ask("tap " + std::to_string(kWaste));
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Alternation", "Wins"), 1);
}

TEST(AlternationPlayTest, ASavedGameKeepsTheRedealsAndRefusesWhatNoGameWrites) {
  TableDriver d;
  d.Ask("game 33");
  d.Ask("deal 9");
  // No stock is laid, so the first tap already turns the waste back and counts as a redeal.
  d.Lay({{0, C(0, kDiamonds)}, {kWaste, "20 21"}});
  d.Ask("tap " + std::to_string(kStock));
  d.Ask("tap " + std::to_string(kStock));
  d.Ask("tap " + std::to_string(kStock));
  d.Ask("tap " + std::to_string(kStock));
  d.Ask("tap " + std::to_string(kStock));  // the second redeal
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Alternation"));
  // The trailer is read with end() - 4, which needs at least four words. The redeal count is the
  // third word from the end.
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
            (std::vector<std::int32_t>{0, 2, 0, 0}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_NE(d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag, 0);

  struct Case {
    const char* what;
    std::vector<std::int32_t> (*change)(std::vector<std::int32_t>);
    bool loaded;
  };
  // Each change receives its own copy of the saved words, so no case inherits the damage of
  // another. The lambdas capture nothing, which lets them convert to the plain function pointer in
  // Case.
  const Case cases[] = {
      {"one redeal", [](std::vector<std::int32_t> w) { return w[w.size() - 3] = 1, w; }, true},
      {"three redeals", [](std::vector<std::int32_t> w) { return w[w.size() - 3] = 3, w; }, false},
      {"negative", [](std::vector<std::int32_t> w) { return w[w.size() - 3] = -1, w; }, false},
      {"short", [](std::vector<std::int32_t> w) { return w.pop_back(), w; }, false},
      {"long", [](std::vector<std::int32_t> w) { return w.push_back(0), w; }, false},
      {"card in flight",
       [](std::vector<std::int32_t> w) {
         return testing::MoveSavedCard(std::move(w), 0, kTransit);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteWords(d.SaveFile("Alternation"), c.change(words));
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    // A refused file also leaves no game in progress, so the table from before the load does not
    // simply carry on.
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
  }
  // One redeal used: the empty stock can still be turned once.
  testing::WriteWords(d.SaveFile("Alternation"), cases[0].change(words));
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag, 0);
}

}  // namespace
}  // namespace solvenna
