// Acme played through the headless driver: the deal with the four base cards, layout, the
// building rules, the reserve refilling empty columns, the stock and its one redeal, automatic
// play, the dead end, the win and the saved game's trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

// The suit and rank numbers follow the card id, where id / 13 is the suit and id % 13 the rank.
// Ranks count from 0, so a rank written as 5 below is a Six.
constexpr int kSpades = 0;
constexpr int kClubs = 1;
constexpr int kHearts = 2;
constexpr int kDiamonds = 3;
constexpr int kAce = 0;
constexpr int kNine = 8;
constexpr int kKing = 12;
constexpr int kCrossFlag = 0x08;

constexpr int kGame = 26;
// Piles 0 to 3 are the foundations and 4 to 7 the columns, and the tests write those indices as
// plain numbers.
constexpr int kStock = 8;
constexpr int kWaste = 9;
constexpr int kReserve = 10;
constexpr int kTransit = 11;

// Gives the card as text, because Lay and Set take piles as id strings and Cards returns them in
// the same form.
std::string C(int rank, int suit) { return std::to_string(CardId(rank, suit)); }

// `count` ranks of `suit` up from `from`, wrapping from King to Ace, in `set` notation.
std::string SuitRun(int from, int count, int suit) {
  // SuitRun(kNine, 5, suit) gives ranks 8 to 12, Nine to King. With a count of 12 it goes on
  // through 0 to 6, ending at the Seven, so the Eight is the one card still needed.
  std::string text;
  for (int k = 0; k < count; ++k) text += (k ? " " : "") + C((from + k) % 13, suit);
  return text;
}

// Keeps cards from going to the foundations by themselves, so that a laid position stays put until
// the test moves something.
Json ManualPlay() { return testing::ManualPlay({"Acme"}); }

bool Crossed(TableDriver& d) {
  return (d.State()["piles"][kStock]["flags"].get<int>() & kCrossFlag) != 0;
}

// Deals the first deal whose foundations start at `rank`.
void DealWithBase(TableDriver& d, int rank) {
  // The map outlives each call and is shared by the tests of one run, so the search for a rank is
  // done once. This relies on a deal number giving the same cards each time.
  static std::map<int, int> found;
  d.Ask("game " + std::to_string(kGame));
  if (auto it = found.find(rank); it != found.end()) {
    d.Ask("deal " + std::to_string(it->second));
    return;
  }
  for (int number = 1; number < 1000; ++number) {
    d.Ask("deal " + std::to_string(number));
    // Rank is read from the first foundation's base card. On a match that deal is already on the
    // table, so nothing needs dealing again before returning.
    if (d.State()["piles"][0]["cards"][0][0].get<int>() % 13 == rank) {
      found[rank] = number;
      return;
    }
  }
  // FAIL returns from this helper and not from the calling test, and it requires a function
  // returning void.
  FAIL() << "no deal starts with rank " << rank;
}

TEST(AcmePlayTest, TheDealSetsOutTheFourCardsOfTheFirstRankThenColumnsAndReserve) {
  TableDriver d(ManualPlay());
  for (const int number : {1, 2, 3}) {
    SCOPED_TRACE(number);
    d.Ask("game 26");
    d.Ask("deal " + std::to_string(number));
    const Json s = d.State();
    ASSERT_EQ(s["piles"].size(), 12u);
    const int base = s["piles"][0]["cards"][0][0].get<int>() % 13;
    std::set<int> suits;
    for (int f = 0; f < 4; ++f) {
      const Json& cards = s["piles"][f]["cards"];
      ASSERT_EQ(cards.size(), 1u);
      EXPECT_EQ(cards[0][0].get<int>() % 13, base);
      EXPECT_EQ(cards[0][1], 0);
      // The marker carries the base rank even while a foundation is covered by its card.
      EXPECT_EQ(s["piles"][f]["marker"], base);
      suits.insert(cards[0][0].get<int>() / 13);
    }
    // The set drops duplicates, so a size of 4 means that each foundation starts a different suit.
    EXPECT_EQ(suits.size(), 4u);
    for (int c = 4; c < 8; ++c) {
      const Json& cards = s["piles"][c]["cards"];
      ASSERT_EQ(cards.size(), 1u);
      EXPECT_EQ(cards[0][1], 0);
    }
    const Json& reserve = s["piles"][kReserve]["cards"];
    EXPECT_EQ(reserve.size(), 13u);
    for (const Json& card : reserve) EXPECT_EQ(card[1], 0);
    const Json& stock = s["piles"][kStock];
    // Four foundation cards, four column cards and thirteen in the reserve leave 52 - 21 = 31.
    EXPECT_EQ(stock["cards"].size(), 31u);
    for (const Json& card : stock["cards"]) {
      EXPECT_EQ(card[1], 1);
      // The four cards of the base rank already lie on the foundations, so none can be left in the
      // stock.
      EXPECT_NE(card[0].get<int>() % 13, base);
    }
    EXPECT_EQ(stock["flags"].get<int>() & kCrossFlag, 0);
    EXPECT_TRUE(s["piles"][kWaste]["cards"].empty());
    // Setting out the cards is not a move that can be undone.
    EXPECT_EQ(s["undo"], 0);
  }
}

TEST(AcmePlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, pile, x, y;
  };
  // In the small window the piles are 32 apart: the waste is at 5 + 32 = 37 and the foundations
  // run from 107 to 107 + 3 * 32 = 203. The columns and the reserve lie 46 below the top row.
  // Doubling the window doubles the positions.
  const Case cases[] = {
      {240, 291, 0, 107, 5},        {240, 291, 3, 203, 5},         {240, 291, 4, 107, 51},
      {240, 291, 7, 203, 51},       {240, 291, kStock, 5, 5},      {240, 291, kWaste, 37, 5},
      {240, 291, kReserve, 37, 51}, {480, 582, 0, 214, 10},        {480, 582, 7, 406, 102},
      {480, 582, kWaste, 74, 10},   {480, 582, kReserve, 74, 102},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game 26");
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " pile " << c.pile;
  }
}

TEST(AcmePlayTest, ColumnsBuildDownInSuitAndWrapOnlyAboveAnAceBase) {
  struct Case {
    int base;
    std::string target;
    int source;  // pile the mover comes from
    std::string mover;
    bool accepted;
  };
  // C(5, kHearts) is the Six of Hearts, which takes the Five of Hearts but neither the Five of
  // Diamonds nor the Seven. A King goes on an Ace when the base is a Nine, but with an Ace base
  // the order ends at the Ace. The foundation case shows that a top card may come back down into
  // an empty column.
  const Case cases[] = {
      {kNine, C(5, kHearts), 5, C(4, kHearts), true},
      {kNine, C(5, kHearts), 5, C(4, kDiamonds), false},
      {kNine, C(5, kHearts), 5, C(6, kHearts), false},
      {kNine, C(5, kHearts), kWaste, C(4, kHearts), true},
      {kNine, C(kAce, kClubs), 5, C(kKing, kClubs), true},
      {kAce, C(kAce, kClubs), 5, C(kKing, kClubs), false},
      // With the reserve gone an empty column takes a card from anywhere but another column.
      {kNine, "", kWaste, C(6, kSpades), true},
      {kNine, "", 1, C(kNine, kHearts) + " " + C(10, kHearts), true},
      {kNine, "", 5, C(6, kSpades), false},
      {kNine, "", kReserve, C(6, kSpades), true},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    SCOPED_TRACE("base " + std::to_string(c.base) + ": [" + c.target + "] <- " +
                 std::to_string(c.source) + " [" + c.mover + "]");
    DealWithBase(d, c.base);
    // The reserve is empty unless it is the source, so no refill can fill the target column first.
    d.Lay({{4, c.target}, {c.source, c.mover}});
    const int before = d.Count(4);
    // Count - 1 is the index of the top card, which matters for the foundation case where the
    // source holds two cards.
    d.Ask("drag " + std::to_string(c.source) + " " + std::to_string(d.Count(c.source) - 1) + " 4");
    EXPECT_EQ(d.Count(4), c.accepted ? before + 1 : before);
  }
  // Only top cards are lifted.
  DealWithBase(d, kNine);
  // Index 0 is the Five of Hearts under the Two of Clubs. It would fit the Six, so being covered
  // is the sole reason for the refusal.
  d.Lay({{4, C(5, kHearts)}, {5, C(4, kHearts) + " " + C(1, kClubs)}});
  EXPECT_FALSE(d.Ask("drag 5 0 4").value("dragged", false));
}

TEST(AcmePlayTest, FoundationsGoUpInSuitFromTheBaseRankPastTheKing) {
  struct Case {
    int base;
    std::string foundation;
    std::string mover;
    bool accepted;
  };
  // Ranks 8 to 12 make Nine to King, so the Ace comes next. After twelve cards the run ends at the
  // Seven and takes the Eight as its thirteenth. An empty foundation accepts the base rank and
  // refuses an Ace when the base is a Nine.
  const Case cases[] = {
      {kNine, C(kNine, kSpades), C(9, kSpades), true},
      {kNine, C(kNine, kSpades), C(7, kSpades), false},
      {kNine, C(kNine, kSpades), C(9, kHearts), false},
      {kNine, SuitRun(kNine, 5, kSpades), C(kAce, kSpades), true},
      {kNine, SuitRun(kNine, 12, kSpades), C(7, kSpades), true},
      {kNine, "", C(kNine, kHearts), true},
      {kNine, "", C(kAce, kHearts), false},
  };
  TableDriver d(ManualPlay());
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.foundation + "] <- " + c.mover);
    DealWithBase(d, c.base);
    d.Lay({{0, c.foundation}, {4, c.mover}});
    const int before = d.Count(0);
    d.Ask("drag 4 0 0");
    EXPECT_EQ(d.Count(0), c.accepted ? before + 1 : before);
  }
}

TEST(AcmePlayTest, AnEmptiedColumnIsRefilledFromTheReserveAtOnceAndUndoTakesBothBack) {
  TableDriver d(ManualPlay());
  DealWithBase(d, kNine);
  // The other columns hold cards, so the one emptied by the drag is the only one to refill.
  d.Lay({{4, C(5, kHearts)},
         {5, C(4, kHearts)},
         {6, C(1, kClubs)},
         {7, C(1, kSpades)},
         {kReserve, C(10, kDiamonds) + " " + C(11, kDiamonds)}});
  const Json before = d.Table();
  // The Five of Hearts goes onto the Six and leaves column 5 empty. The reserve's top card, the
  // last one listed, drops into it without a further command, and one undo must put back both
  // cards.
  d.Ask("drag 5 0 4");
  EXPECT_EQ(d.Count(4), 2);
  EXPECT_EQ(d.Cards(5), C(11, kDiamonds));
  EXPECT_EQ(d.Cards(kReserve), C(10, kDiamonds));
  d.Ask("undo");
  EXPECT_EQ(d.Table(), before);
}

TEST(AcmePlayTest, TheStockTurnsOneCardAtATimeAndTheWasteIsTurnedBackOnce) {
  TableDriver d(ManualPlay());
  DealWithBase(d, kNine);
  const std::string a = C(2, kHearts), b = C(3, kClubs);
  // With the columns filled and the reserve empty, taps on the stock are the only thing that
  // changes the table.
  d.Lay({{4, C(5, kHearts)},
         {5, C(5, kClubs)},
         {6, C(5, kSpades)},
         {7, C(5, kDiamonds)},
         {kStock, a + "d " + b + "d"}});
  // The last card listed is on top, so b is turned before a and the waste ends up as "b a".
  d.Ask("tap 8");
  EXPECT_EQ(d.Cards(kWaste), b);
  d.Ask("tap 8");
  EXPECT_EQ(d.Cards(kWaste), b + " " + a);
  // The stock is empty by now, but the cross waits until the redeal has been used.
  EXPECT_FALSE(Crossed(d));
  const Json spent = d.Table();
  d.Ask("tap 8");  // the redeal: the stock as it was, face down
  EXPECT_EQ(d.Cards(kStock), a + "d " + b + "d");
  EXPECT_EQ(d.Count(kWaste), 0);
  EXPECT_TRUE(Crossed(d));
  // Undo gives the redeal back along with the cards, which is why the next tap may turn the waste
  // over again.
  d.Ask("undo");
  EXPECT_EQ(d.Table(), spent);
  EXPECT_FALSE(Crossed(d));
  d.Ask("tap 8");
  d.Ask("tap 8");
  d.Ask("tap 8");
  EXPECT_EQ(d.Cards(kWaste), b + " " + a);
  const Json last = d.Table();
  d.Ask("tap 8");  // no second redeal
  EXPECT_EQ(d.Table(), last);
  EXPECT_TRUE(Crossed(d));
}

TEST(AcmePlayTest, ATapSendsATopCardHomeAndAutocompleteSendsWhatFits) {
  {
    TableDriver d(ManualPlay());
    DealWithBase(d, kNine);
    for (const int pile : {kReserve, kWaste, 5}) {
      SCOPED_TRACE(pile);
      // When pile is 5 the list names it twice, and the later entry stands, as the count of 2
      // below shows.
      d.Lay({{0, C(kNine, kSpades)},
             {4, C(2, kHearts)},
             {5, C(2, kClubs)},
             {6, C(2, kDiamonds)},
             {7, C(2, kSpades)},
             {pile, C(1, kClubs) + " " + C(9, kSpades)}});
      // The extra 0 taps the covered card, which stays where it is. Without an index the tap below
      // goes to the top card.
      d.Ask("tap " + std::to_string(pile) + " 0");
      EXPECT_EQ(d.Count(pile), 2);
      d.Ask("tap " + std::to_string(pile));
      EXPECT_EQ(d.Count(0), 2);
      EXPECT_EQ(d.Cards(pile), C(1, kClubs));
    }
  }
  // Built without the manual settings, so this driver lets cards go home by themselves.
  TableDriver d;
  DealWithBase(d, kNine);
  // Spades can go up from the Nine to the Ten on the waste and then the Jack in column 5. Hearts
  // gain the Ten from the reserve. The Six of Clubs and the Twos and Threes fit no foundation.
  d.Lay({{0, C(kNine, kSpades)},
         {1, C(kNine, kHearts)},
         {4, C(2, kHearts)},
         {5, C(10, kSpades)},
         {6, C(2, kDiamonds)},
         {7, C(2, kSpades)},
         {kWaste, C(9, kSpades)},
         {kReserve, C(5, kClubs) + " " + C(9, kHearts)}});
  d.Settle(4);
  EXPECT_EQ(d.Cards(0), SuitRun(kNine, 3, kSpades));
  EXPECT_EQ(d.Cards(1), SuitRun(kNine, 2, kHearts));
  EXPECT_EQ(d.Count(kWaste), 0);
  // No player move came before them: there is nothing to undo, and undo does not bring the
  // cards back only to have them go up again.
  EXPECT_EQ(d.State()["undo"], 0);
  const Json settled = d.Table();
  d.Ask("undo");
  EXPECT_EQ(d.Table(), settled);
}

TEST(AcmePlayTest, ASpentStockWithNothingToPlayIsLostButAWasteCardThatFitsIsAMove) {
  for (const bool wasteFits : {false, true}) {
    SCOPED_TRACE(wasteFits);
    TableDriver d(ManualPlay());
    DealWithBase(d, kNine);
    d.Lay({{0, C(kNine, kSpades)},
           {4, C(2, kHearts)},
           {5, C(3, kClubs)},
           {6, C(2, kDiamonds)},
           {7, C(2, kSpades)},
           {kWaste, wasteFits ? C(9, kSpades) : C(5, kClubs)},
           {kReserve, C(6, kDiamonds)}});
    const long long losses = d.Stored("Acme", "Loses");
    // The laid position has an empty stock and one waste card. These two taps use up the redeal
    // and put the same card back on the waste, which leaves no draw to hope for.
    d.Ask("tap 8");  // the redeal: the waste card goes back to the stock
    d.Ask("tap 8");  // and is turned again
    const Json s = d.State();
    EXPECT_EQ(s["inProgress"].get<bool>(), wasteFits);
    EXPECT_EQ(s["movesLeft"].get<bool>(), wasteFits);
    // Both sides are clamped at zero so that a negative count from the store is treated as no
    // losses yet.
    EXPECT_EQ(std::max(0LL, d.Stored("Acme", "Loses")),
              std::max(0LL, losses) + (wasteFits ? 0 : 1));
  }
}

TEST(AcmePlayTest, AColumnCardThatCanMoveToAnotherColumnKeepsASpentGameOpen) {
  TableDriver d(ManualPlay());
  DealWithBase(d, kNine);
  // Nothing goes home and the waste and reserve fit nowhere, but the Six of Clubs can go onto the
  // Seven, and the reserve then fills the column it leaves.
  d.Lay({{0, C(kNine, kSpades)},
         {4, C(5, kClubs)},
         {5, C(6, kClubs)},
         {6, C(1, kHearts)},
         {7, C(1, kDiamonds)},
         {kWaste, C(kKing, kHearts)},
         {kReserve, C(4, kDiamonds)}});
  const long long losses = std::max(0LL, d.Stored("Acme", "Loses"));
  d.Ask("tap 8");  // the redeal: the waste card goes back to the stock
  d.Ask("tap 8");  // and is turned again
  Json s = d.State();
  EXPECT_TRUE(s["inProgress"].get<bool>());
  EXPECT_TRUE(s["movesLeft"].get<bool>());
  EXPECT_EQ(std::max(0LL, d.Stored("Acme", "Loses")), losses);

  // The Six of Clubs leaves column 4 for the Seven. The Five of Diamonds that drops in from the
  // reserve fits nowhere, and neither does the King on the waste, so the last move is gone.
  d.Ask("drag 4 0 5");
  EXPECT_EQ(d.Cards(5), C(6, kClubs) + " " + C(5, kClubs));
  EXPECT_EQ(d.Cards(4), C(4, kDiamonds)) << "refilled from the reserve";
  // Now nothing is left to play: the game is lost.
  s = d.State();
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_FALSE(s["movesLeft"].get<bool>());
  EXPECT_EQ(d.Stored("Acme", "Loses"), losses + 1);
}

TEST(AcmePlayTest, TheLastCardsHomeWinTheGame) {
  TableDriver d;
  DealWithBase(d, kNine);
  // Clears the dealt cards first, so the piles set below make exactly one pack: 4 * 12 on the
  // foundations and 4 in the columns.
  d.Lay({});
  const int suits[] = {kSpades, kClubs, kHearts, kDiamonds};
  for (int f = 0; f < 4; ++f) {
    d.Set(f, SuitRun(kNine, 12, suits[f]));
    d.Set(4 + f, C(7, suits[f]));
  }
  // One tap sends the first Eight home. Automatic play is on in this driver, so the other three
  // follow without a command and complete the win.
  d.Ask("tap 4");
  const Json s = d.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(d.Stored("Acme", "Wins"), 1);
}

TEST(AcmePlayTest, ASavedGameKeepsRedealsAndBaseRank) {
  TableDriver d(ManualPlay());
  DealWithBase(d, kNine);
  d.Lay({{0, C(kNine, kSpades)}, {4, C(1, kHearts)}, {kWaste, C(3, kClubs)}});
  d.Ask("tap 8");  // the redeal
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  const std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Acme"));
  ASSERT_GE(words.size(), 6u);
  // The trailer has six words and the first four are compared here. The second matches the one
  // redeal made and the third is the base rank.
  EXPECT_EQ(std::vector<std::int32_t>(words.end() - 6, words.end() - 2),
            (std::vector<std::int32_t>{0, 1, kNine, 1}));
  const Json before = d.Table();
  ASSERT_TRUE(d.Ask("load")["loaded"].get<bool>());
  EXPECT_EQ(d.Table(), before);
  EXPECT_TRUE(Crossed(d));
  // This foundation is empty, so its marker can come from nothing but the loaded base rank.
  EXPECT_EQ(d.State()["piles"][1]["marker"], kNine);
  // An empty foundation accepts the base rank alone, so the Nine of Hearts going home shows that
  // the rule works again and not just the marker.
  d.Set(5, C(kNine, kHearts));
  d.Ask("tap 5");
  EXPECT_EQ(d.Cards(1), C(kNine, kHearts)) << "the base rank came back";
}

TEST(AcmePlayTest, ASavedGameTheGameCannotHaveWrittenIsRefused) {
  struct Case {
    int word;  // of the six trailer words
    std::int32_t value;
    bool loaded;
  };
  // Words count from 0 within the trailer. A redeal count of 2 or below zero is refused, and so is
  // a base rank outside 0 to 12. The fourth word is refused as 0 or 3, while the last two take
  // values as odd as 99 and -7.
  const Case cases[] = {
      {1, 1, true},   {1, 2, false}, {1, -1, false}, {2, 12, true}, {2, 13, false},
      {2, -1, false}, {3, 0, false}, {3, 3, false},  {4, 99, true}, {5, -7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("word " + std::to_string(c.word) + " = " + std::to_string(c.value));
    TableDriver d(ManualPlay());
    d.Ask("game 26");
    d.Ask("deal 3");
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Acme"));
    // Counting back from the end finds the trailer whatever comes before it: word 0 is the sixth
    // from last.
    words[words.size() - 6 + static_cast<std::size_t>(c.word)] = c.value;
    testing::WriteWords(d.SaveFile("Acme"), words);
    EXPECT_EQ(d.Ask("load")["loaded"].get<bool>(), c.loaded);
    // A refused load also ends the game that was on the table.
    EXPECT_EQ(d.State()["inProgress"].get<bool>(), c.loaded);
  }
  // Saves a fresh deal, passes its words through the given change, and expects the load to fail
  // and leave the piles empty, with no half-loaded game behind.
  auto attempt = [](auto&& change) {
    TableDriver d(ManualPlay());
    d.Ask("game 26");
    d.Ask("deal 4");
    d.Ask("save");
    testing::WriteWords(d.SaveFile("Acme"), change(testing::ReadWords(d.SaveFile("Acme"))));
    EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
    const Json s = d.State();
    EXPECT_FALSE(s["inProgress"].get<bool>());
    for (const Json& pile : s["piles"]) EXPECT_TRUE(pile["cards"].empty());
  };
  attempt([](std::vector<std::int32_t> w) {
    w.pop_back();
    return w;
  });
  attempt([](std::vector<std::int32_t> w) {
    // The transit pile may not hold a card in a saved game, so moving one there from the reserve
    // is enough for a refusal.
    return testing::MoveSavedCard(std::move(w), kReserve, kTransit);
  });
}

}  // namespace
}  // namespace solvenna
