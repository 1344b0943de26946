// Spider and the Spiderette family played through the headless driver, on positions built with
// `set`: the deals, lifting and dropping, row deals, suits leaving, a win and the scores.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/play.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::kClubs;
using testing::kDiamonds;
using testing::kEight;
using testing::kFive;
using testing::kFour;
using testing::kHearts;
using testing::kNine;
using testing::kSeven;
using testing::kSix;
using testing::kSpades;
using testing::kTen;
using testing::kThree;
using testing::kTwo;
using Json = nlohmann::json;

// Spider's pile list: foundations 0-7, stock piles 8-13, columns 14-23, transit 24.
constexpr int kFoundation = 0;
// A deal fills the first five of the six stock piles with ten cards each and leaves the sixth,
// pile 13, empty. Rows come off the highest filled pile, even when the tap is on pile 8.
constexpr int kStock = 8;
constexpr int kColumn = 14;
constexpr int kColumns = 10;

// Spiderette's: foundation 0, columns 1-7, stock 8, transit 9.
constexpr int kSpideretteColumn = 1;
// This is the same number as Spider's first stock pile, but the columns sit elsewhere: index 1 is
// a column here and a foundation in Spider. The two sets of constants must not be mixed within one
// test.
constexpr int kSpideretteStock = 8;

// A run of one suit from rank `high` down to rank `low`, face up, as `set` arguments.
std::string RunDown(int high, int low, int suit) {
  // Both ends are included, so RunDown(12, 1, 0) gives the twelve cards from King to 2 and
  // RunDown(12, 0, 3) a full thirteen. Each card brings its own leading space, which lets the text
  // follow a pile number or another card list directly.
  std::string out;
  for (int r = high; r >= low; --r) out += " " + std::to_string(CardId(r, suit));
  return out;
}

// A driver on a 240 x 268 table whose settings start with the given values (settings key ->
// values), so a test can read back what the game stored. Every command must be taken.
class Table {
 public:
  explicit Table(const Json& settings = Json::object()) : driver_(settings, 240, 268) {}

  // An error in the answer marks the test as failed but does not stop it, because the check is an
  // EXPECT. The answer is returned either way, so a later failure in the same test may only be a
  // consequence of a refused command.
  Json Ask(const std::string& line) {
    Json answer = driver_.Ask(line);
    EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    return answer;
  }
  Json State() { return Ask("state"); }
  Json Pile(int p) { return State()["piles"][p]; }
  int Count(int p) { return static_cast<int>(Pile(p)["cards"].size()); }
  std::string Score() {
    // The texts are copied out, since State() returns a temporary and a reference into it would
    // dangle after this statement. A game that shows no text yields an empty string instead of
    // reading a missing element.
    const Json texts = State()["texts"];
    return texts.empty() ? "" : texts[0].get<std::string>();
  }
  // The result says whether the cards were lifted, not whether they landed: a run dropped on a
  // card that does not fit still gives true and goes back. Tests that care about the landing must
  // compare the piles afterwards.
  bool Drag(int from, int index, int to) {
    return Ask("drag " + std::to_string(from) + " " + std::to_string(index) + " " +
               std::to_string(to))["dragged"]
        .get<bool>();
  }
  // Empties every column and stock pile, then lays out the columns given (pile, `set` cards).
  void Lay(const std::map<int, std::string>& columns, int firstColumn = kColumn,
           int columnCount = kColumns, std::vector<int> stocks = {8, 9, 10, 11, 12, 13}) {
    // The defaults fit Spider's pile list; a Spiderette test has to pass column 1, seven columns
    // and stock 8. Foundations are not touched, so cards already home stay there. Card text is
    // glued straight onto the pile number, so it must be empty or begin with a space: "set 14"
    // plus " 40d" works, plus "40d" would name another pile.
    for (int p : stocks) Ask("set " + std::to_string(p));
    for (int c = firstColumn; c < firstColumn + columnCount; ++c) Ask("set " + std::to_string(c));
    for (const auto& [c, cards] : columns) Ask("set " + std::to_string(c) + cards);
  }
  // The values stored under settings key `key`.
  Json Stored(const std::string& key) const { return driver_.StoredValues(key); }

 private:
  // Each Table has a driver of its own, so settings, scores and the undo history do not carry over
  // from one Table to the next.
  testing::TableDriver driver_;
};

// The cards of every pile: what a refused action or an undo must leave as it was.
Json CardsOf(const Json& piles) {
  // Only the cards are kept, each as its id and face flag, so a card that wrongly stayed turned up
  // makes the comparison fail, while other pile fields such as markers play no part.
  Json out = Json::array();
  for (const Json& pile : piles) out.push_back(pile["cards"]);
  return out;
}

// The options Suits, Score System and Cumulate scores are stored under "Spider" itself, while the
// tests find wins and scores under "Spider\1".
Json SpiderSettings(const Json& values) { return Json{{"Spider", values}}; }

// ---------------------------------------------------------------------------------------------
// Spider

TEST(SpiderPlayTest, TheDealBuildsTheDeckOfTheSuitCountAndLaysOutTheColumns) {
  struct Case {
    Json stored;
    std::map<int, int> cardsPerSuit;
  };
  const Case cases[] = {
      {Json::object(), {{0, 104}}},
      {SpiderSettings({{"Suits", 1}}), {{0, 104}}},
      {SpiderSettings({{"Suits", 2}}), {{0, 52}, {2, 52}}},
      {SpiderSettings({{"Suits", 4}}), {{0, 26}, {1, 26}, {2, 26}, {3, 26}}},
      {SpiderSettings({{"Suits", 3}}), {{0, 104}}},  // not a suit count: one suit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    // The settings are handed over when the driver is built, so every case needs a new Table.
    Table t(c.stored);
    t.Ask("game 3");
    t.Ask("deal 5");
    const Json s = t.State();
    // Suits are counted over all piles, and only suits that occur get an entry. Comparing whole
    // maps therefore checks three things at once: no foreign suit, the right share of each, and
    // 104 cards in total.
    std::map<int, int> suits;
    for (const Json& pile : s["piles"]) {
      for (const Json& card : pile["cards"]) ++suits[card[0].get<int>() / 13];
    }
    EXPECT_EQ(suits, c.cardsPerSuit);
    for (int f = 0; f < 8; ++f) EXPECT_TRUE(s["piles"][kFoundation + f]["cards"].empty());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s["piles"][kStock + k]["cards"].size(), 10u);
    EXPECT_TRUE(s["piles"][kStock + 5]["cards"].empty());
    for (int i = 0; i < kColumns; ++i) {
      const Json& cards = s["piles"][kColumn + i]["cards"];
      // Four columns of six and six of five make 54 cards, and the five stock piles of ten bring
      // the total to 104.
      ASSERT_EQ(cards.size(), i < 4 ? 6u : 5u) << "column " << i;
      for (std::size_t k = 0; k < cards.size(); ++k) {
        EXPECT_EQ(cards[k][1].get<int>(), k + 1 == cards.size() ? 0 : 1) << "column " << i;
      }
    }
    EXPECT_EQ(s["texts"], Json::array({"Scores: 500"}));
    EXPECT_EQ(s["undo"], 0);
  }
}

// Dealing a row costs nothing under Standard scoring, but taking it back does, so the score after
// the undo is one lower than before the row although the cards are the same.
TEST(SpiderPlayTest, RowsAreDealtOnlyWhileNoColumnIsEmptyAndUndoTakesBackTheRow) {
  Table t;
  t.Ask("game 3");
  t.Ask("deal 8");
  const Json dealt = t.State();

  t.Ask("tap " + std::to_string(kStock));
  Json s = t.State();
  EXPECT_TRUE(s["piles"][kStock + 4]["cards"].empty()) << "the highest stock pile deals first";
  for (int i = 0; i < kColumns; ++i) {
    const Json& before = dealt["piles"][kColumn + i]["cards"];
    const Json& after = s["piles"][kColumn + i]["cards"];
    ASSERT_EQ(after.size(), before.size() + 1);
    // The row is taken from the top of the pile, which is the end of its card list: column 0 gets
    // card 9 and column 9 gets card 0.
    EXPECT_EQ(after.back()[0], dealt["piles"][kStock + 4]["cards"][9 - i][0]);
    EXPECT_EQ(after.back()[1], 0) << "the new row is turned up";
  }
  EXPECT_EQ(t.Score(), "Scores: 500");
  t.Ask("undo");
  EXPECT_EQ(CardsOf(t.State()["piles"]), CardsOf(dealt["piles"]));
  EXPECT_EQ(t.Score(), "Scores: 499") << "every undo costs a point";

  // One column empty: nothing is dealt and the score stays.
  t.Ask("set " + std::to_string(kColumn + 3));
  // The snapshot has to come after the `set` that empties the column, or the comparison below
  // would see that change and not the effect of the tap.
  const Json blocked = t.State();
  t.Ask("tap " + std::to_string(kStock + 2));
  EXPECT_EQ(CardsOf(t.State()["piles"]), CardsOf(blocked["piles"]));
  EXPECT_EQ(t.Score(), "Scores: 499");
}

// Lifting and landing follow different rules. The lifted cards must be face up and of one suit,
// but the card they land on may be of any suit as long as it is one rank higher.
TEST(SpiderPlayTest, OnlyRunsOfOneSuitLiftAndTheyLandOneRankLowerOrOnAnEmptyColumn) {
  struct Case {
    const char* name;
    std::string from;  // column 0, the run lifted from card 1
    std::string to;    // column 1
    bool lifts;
    bool lands;
  };
  const std::string seven = " " + std::to_string(CardId(kSeven, kSpades));
  const Case cases[] = {
      {"7 with a 6 of another suit", "0" + seven + " " + std::to_string(CardId(kSix, kClubs)),
       " " + std::to_string(CardId(kEight, kDiamonds)), false, false},
      {"7 with its own 6 on an 8 of another suit",
       "0" + seven + " " + std::to_string(CardId(kSix, kSpades)),
       " " + std::to_string(CardId(kEight, kDiamonds)), true, true},
      {"onto an empty column", "0" + seven + " " + std::to_string(CardId(kSix, kSpades)), "", true,
       true},
      {"onto a 9", "0" + seven + " " + std::to_string(CardId(kSix, kSpades)),
       " " + std::to_string(CardId(kNine, kSpades)), true, false},
      {"a face-down card",
       "0 " + std::to_string(CardId(kSeven, kSpades)) + "d " +
           std::to_string(CardId(kSix, kSpades)),
       " " + std::to_string(CardId(kEight, kSpades)), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.Ask("game 3");
    t.Ask("deal 1");
    // Every `from` starts with card 0, which stays behind when the drag takes cards from index 1
    // on; a successful move thus leaves exactly one card in the source and adds two to the target.
    t.Lay({{kColumn, " " + c.from},
           {kColumn + 1, c.to},
           {kColumn + 5, " " + std::to_string(CardId(kKing, kClubs))}});
    const Json before = t.State()["piles"];
    // The case "onto a 9" expects true here although nothing moves in the end, because the 7 and 6
    // form a proper run and only the drop is refused.
    EXPECT_EQ(t.Drag(kColumn, 1, kColumn + 1), c.lifts);
    const Json after = t.State()["piles"];
    if (c.lands) {
      EXPECT_EQ(after[kColumn]["cards"].size(), 1u);
      EXPECT_EQ(after[kColumn + 1]["cards"].size(), before[kColumn + 1]["cards"].size() + 2);
      EXPECT_EQ(t.Score(), "Scores: 499");
    } else {
      EXPECT_EQ(CardsOf(after), CardsOf(before));
      EXPECT_EQ(t.Score(), "Scores: 500");
      EXPECT_EQ(t.State()["undo"], 0) << "a refused drop leaves no trace";
    }
  }
}

// Completion is checked after a drag without any further command: the thirteen cards go to a
// foundation and the card beneath them is turned up, all within the same undo step as the drag.
TEST(SpiderPlayTest, ACompletedSuitLeavesByItselfAndTheLastOneWinsTheGame) {
  Table t;
  t.Ask("game 3");
  t.Ask("deal 2");
  // King to 2 of suit 0 in column 0 with the Ace waiting in column 1; King to Ace with the King
  // on top in column 2 stays where it is.
  std::string upsideDown;
  // This column has the same thirteen cards of one suit, but with the ranks rising towards the
  // top. It shows that the order counts, not just the set of cards.
  for (int r = kAce; r <= kKing; ++r) upsideDown += " " + std::to_string(CardId(r, kSpades));
  t.Lay({{kColumn, " 40d" + RunDown(12, 1, 0)},
         {kColumn + 1, " " + std::to_string(CardId(kAce, kSpades))},
         {kColumn + 2, upsideDown}});
  ASSERT_TRUE(t.Drag(kColumn + 1, 0, kColumn));
  Json s = t.State();
  EXPECT_EQ(s["piles"][kFoundation]["cards"].size(), 13u);
  // The cards go home from the top of the column down, so the Ace is at index 0 of the foundation
  // and the King at index 12.
  EXPECT_EQ(s["piles"][kFoundation]["cards"][12][0], CardId(kKing, kSpades))
      << "the King lands last";
  EXPECT_EQ(s["piles"][kColumn]["cards"], Json::array({Json::array({40, 0})}))
      << "the card under the suit is turned up";
  EXPECT_EQ(s["piles"][kColumn + 2]["cards"].size(), 13u);
  EXPECT_TRUE(s["inProgress"].get<bool>());
  t.Ask("undo");  // the drag, the suit and the turned card go back together
  s = t.State();
  EXPECT_EQ(s["piles"][kColumn]["cards"].size(), 13u);
  EXPECT_EQ(s["piles"][kColumn]["cards"][0][1], 1);
  EXPECT_TRUE(s["piles"][kFoundation]["cards"].empty());

  // The last suit: nothing left on the table when it has gone.
  t.Lay({{kColumn, RunDown(12, 1, 0)}, {kColumn + 1, " " + std::to_string(CardId(kAce, kSpades))}});
  // Only one suit is home at this point, as the undo emptied the foundation and the layout above
  // cleared the other columns and the stock. The win follows from the empty table, not from 104
  // cards on the foundations.
  ASSERT_TRUE(t.Drag(kColumn + 1, 0, kColumn));
  s = t.State();
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  const Json stored = t.Stored("Spider\\1");
  EXPECT_EQ(stored["Wins"], 1);
  // The score runs 500, 499 after the first drag, 498 after the undo and 497 after the second
  // drag; the suits that leave by themselves do not change it.
  EXPECT_EQ(stored["Scores"], 497);  // two drags and an undo under Standard scoring
}

TEST(SpiderPlayTest, StandardScoresFallByOnePerMoveAndPerUndo) {
  Table t;
  t.Ask("game 3");
  t.Ask("deal 3");
  EXPECT_EQ(t.Score(), "Scores: 500");
  t.Ask("undo");  // nothing to take back: the score stays
  EXPECT_EQ(t.Score(), "Scores: 500");
  t.Lay({{kColumn, " " + std::to_string(CardId(kTen, kSpades))},
         {kColumn + 1, " " + std::to_string(CardId(kNine, kClubs))},
         {kColumn + 2, " " + std::to_string(CardId(kEight, kHearts))},
         {kColumn + 3, " " + std::to_string(CardId(kSeven, kDiamonds))}});
  ASSERT_TRUE(t.Drag(kColumn + 1, 0, kColumn));
  ASSERT_TRUE(t.Drag(kColumn + 2, 0, kColumn));
  ASSERT_TRUE(t.Drag(kColumn + 3, 0, kColumn));
  // Three drags take three points. The undo then returns the 7 to its column but not its point, so
  // the score goes on to 496 instead of back to 498.
  EXPECT_EQ(t.Score(), "Scores: 497");
  t.Ask("undo");
  EXPECT_EQ(t.Score(), "Scores: 496");
  EXPECT_EQ(t.Count(kColumn + 3), 1);
}

TEST(SpiderPlayTest, CumulativeScoresStartFromTheLastStoredScore) {
  Table t({{"Spider", {{"Cumulate scores", 1}}}, {"Spider\\1", {{"Scores", 480}}}});
  t.Ask("game 3");
  t.Ask("deal 3");
  // The new game's 500 points are added to the stored 480.
  EXPECT_EQ(t.Score(), "Scores: 980");
}

// Here the score starts at 0 and grows. A move to a new destination adds 16, and each following
// move to that same destination adds half of the step before.
TEST(SpiderPlayTest, TessaneHalvesTheStepForRepeatedDestinations) {
  Table t(SpiderSettings({{"Score System", 1}}));
  t.Ask("game 3");
  t.Ask("deal 4");
  EXPECT_EQ(t.Score(), "Scores: 0");
  // Each source keeps a face-up card, so no move turns anything up.
  const std::string ace = " " + std::to_string(CardId(kAce, kClubs));
  t.Lay({{kColumn + 3, " " + std::to_string(CardId(kTen, kSpades))},
         {kColumn, ace + " " + std::to_string(CardId(kNine, kSpades))},
         {kColumn + 1, ace + " " + std::to_string(CardId(kEight, kClubs))},
         {kColumn + 2, ace + " " + std::to_string(CardId(kSeven, kHearts))},
         {kColumn + 5, " " + std::to_string(CardId(kFive, kSpades))},
         {kColumn + 4, ace + " " + std::to_string(CardId(kFour, kDiamonds))},
         {kColumn + 6, " " + std::to_string(CardId(kThree, kSpades))},
         {kColumn + 7, " 40d " + std::to_string(CardId(kTwo, kDiamonds))}});
  const int steps[][2] = {{kColumn, 1}, {kColumn + 1, 1}, {kColumn + 2, 1}, {kColumn + 4, 1}};
  const int targets[] = {kColumn + 3, kColumn + 3, kColumn + 3, kColumn + 5};
  // The first three moves go to one column and add 16, 8 and 4, giving 28. The fourth goes to
  // another column, so the step is 16 again and the total 44.
  const char* scores[] = {"Scores: 16", "Scores: 24", "Scores: 28", "Scores: 44"};
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(t.Drag(steps[m][0], steps[m][1], targets[m]));
    EXPECT_EQ(t.Score(), scores[m]) << "move " << m;
  }
  // A move that turns up a card is free but still starts a new step at its destination...
  ASSERT_TRUE(t.Drag(kColumn + 7, 1, kColumn + 6));
  EXPECT_EQ(t.Score(), "Scores: 44");
  // ...so the next move there costs half of it.
  ASSERT_TRUE(t.Drag(kColumn + 4, 0, kColumn + 6));
  // The free move had set the step for this column to 16, so the Ace placed on the 2 adds 8: 44
  // becomes 52.
  EXPECT_EQ(t.Score(), "Scores: 52");
  t.Ask("undo");
  // The undo adds one point and does not take back the 8 that the move added.
  EXPECT_EQ(t.Score(), "Scores: 53");
}

TEST(SpiderPlayTest, EveryGameOfTheFamiliesComesBackFromItsSavedGame) {
  for (int game : {3, 110, 111, 112}) {
    SCOPED_TRACE(game);
    Table t(SpiderSettings({{"Suits", 4}, {"Score System", 1}}));
    t.Ask("game " + std::to_string(game));
    t.Ask("deal 21");
    // Dealing a row first makes the saved position differ from a fresh deal 21, so a load that
    // merely dealt the number again would be noticed.
    t.Ask("tap " + std::to_string(game == 3 ? kStock : kSpideretteStock));
    const Json saved = t.State();
    ASSERT_TRUE(t.Ask("save")["saved"].get<bool>());
    // Another deal replaces the table before loading, so the cards compared below can only come
    // from the saved game.
    t.Ask("deal 22");
    ASSERT_TRUE(t.Ask("load")["loaded"].get<bool>());
    const Json loaded = t.State();
    EXPECT_EQ(CardsOf(loaded["piles"]), CardsOf(saved["piles"]));
    EXPECT_EQ(loaded["number"], 21);
    EXPECT_EQ(loaded["texts"], saved["texts"]);
    // The row dealt before saving can no longer be undone: loading starts with an empty history.
    EXPECT_EQ(loaded["undo"], 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Spiderette family

TEST(SpiderettePlayTest, EachVariantDealsItsOwnOpening) {
  struct Case {
    int game;
    std::vector<int> counts;
    int stock;
  };
  const Case cases[] = {
      {110, {1, 2, 3, 4, 5, 6, 7}, 24},
      {111, {1, 2, 3, 4, 5, 6, 7}, 24},
      {112, {3, 3, 3, 3, 3, 3, 3}, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Table t;
    t.Ask("game " + std::to_string(c.game));
    t.Ask("deal 6");
    const Json s = t.State();
    for (int i = 0; i < 7; ++i) {
      const Json& cards = s["piles"][kSpideretteColumn + i]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.counts[static_cast<std::size_t>(i)]);
      for (std::size_t k = 0; k < cards.size(); ++k) {
        // The triangle lands face up; the three passes stay down but for the top, turned up.
        const int expected = (c.game == 112 && k + 1 < cards.size()) ? 1 : 0;
        EXPECT_EQ(cards[k][1].get<int>(), expected) << "column " << i << " card " << k;
      }
    }
    // The triangle takes 28 cards and leaves 24 of the 52; three cards in each of seven columns
    // take 21 and leave 31.
    EXPECT_EQ(s["piles"][kSpideretteStock]["cards"].size(), static_cast<std::size_t>(c.stock));
    EXPECT_EQ(s["piles"][kSpideretteStock]["marker"], 19);
    EXPECT_EQ(s["piles"][kSpideretteColumn]["marker"], 17);
    EXPECT_EQ(s["piles"][0]["marker"], 16);
    EXPECT_EQ(s["undo"], 0) << "nothing to undo after a deal";
  }
}

TEST(SpiderettePlayTest, TheStockDealsRowsOfSevenAndItsShortLastRowIsUndoneExactly) {
  Table t;
  t.Ask("game 110");
  t.Ask("deal 12");
  // Three rows of seven use 21 of the 24 stock cards, which leaves the short row of three for the
  // next tap.
  for (int row = 0; row < 3; ++row) t.Ask("tap " + std::to_string(kSpideretteStock));
  Json s = t.State();
  EXPECT_EQ(s["piles"][kSpideretteStock]["cards"].size(), 3u);
  for (int i = 0; i < 7; ++i) {
    // Column i began with i + 1 cards and has received one from each of the three rows.
    EXPECT_EQ(s["piles"][kSpideretteColumn + i]["cards"].size(), static_cast<std::size_t>(i + 4));
  }
  const Json before = s["piles"];
  t.Ask("tap " + std::to_string(kSpideretteStock));
  s = t.State();
  EXPECT_TRUE(s["piles"][kSpideretteStock]["cards"].empty());
  for (int i = 0; i < 7; ++i) {
    // The three remaining cards go to columns 0 to 2. An undo that took a card from all seven
    // columns would strip columns 3 to 6 of cards this row never gave them.
    const std::size_t extra = i < 3 ? 1 : 0;
    EXPECT_EQ(s["piles"][kSpideretteColumn + i]["cards"].size(), i + 4 + extra);
  }
  EXPECT_EQ(s["piles"][kSpideretteColumn]["cards"].back()[1], 0) << "rows are dealt face up";
  t.Ask("undo");
  EXPECT_EQ(CardsOf(t.State()["piles"]), CardsOf(before))
      << "only columns 0-2 give their card back";

  // With a column empty the stock does nothing.
  t.Ask("set " + std::to_string(kSpideretteColumn + 4));
  // The stock again holds three cards, which would reach only columns 0 to 2, yet the empty column
  // 4 still blocks the deal. The rule looks at all columns, not just those due a card.
  const Json blocked = t.State()["piles"];
  t.Ask("tap " + std::to_string(kSpideretteStock));
  EXPECT_EQ(CardsOf(t.State()["piles"]), CardsOf(blocked));
}

TEST(SpiderettePlayTest, RunsLiftByEachVariantsRuleAndDropOneRankLower) {
  struct Case {
    int game;
    std::string run;  // column 0, lifted from card 0
    std::string to;   // column 1
    bool lifts;
    bool lands;
  };
  // Spades and clubs share a colour, so game 111 accepting this pair shows that it ignores suit
  // and colour alike when lifting, while 110 and 112 refuse it.
  const std::string nineEightOther =
      " " + std::to_string(CardId(kNine, kSpades)) + " " + std::to_string(CardId(kEight, kClubs));
  const std::string nineEightSame =
      " " + std::to_string(CardId(kNine, kSpades)) + " " + std::to_string(CardId(kEight, kSpades));
  const std::string ten = " " + std::to_string(CardId(kTen, kDiamonds));
  const Case cases[] = {
      {110, nineEightOther, ten, false, false},
      {111, nineEightOther, ten, true, true},
      {112, nineEightOther, ten, false, false},
      {110, nineEightSame, ten, true, true},
      {110, nineEightSame, "", true, true},
      {110, nineEightSame, " " + std::to_string(CardId(kJack, kSpades)), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + c.run + " onto" + c.to);
    Table t;
    t.Ask("game " + std::to_string(c.game));
    t.Ask("deal 3");
    t.Lay(
        {{kSpideretteColumn, c.run}, {kSpideretteColumn + 1, c.to}, {kSpideretteColumn + 2, " 25"}},
        kSpideretteColumn, 7, {kSpideretteStock});
    const Json before = t.State()["piles"];
    EXPECT_EQ(t.Drag(kSpideretteColumn, 0, kSpideretteColumn + 1), c.lifts);
    const Json after = t.State()["piles"];
    if (c.lands) {
      // The run is lifted from card 0, so a landing leaves its source column empty.
      EXPECT_TRUE(after[kSpideretteColumn]["cards"].empty());
    } else {
      EXPECT_EQ(CardsOf(after), CardsOf(before));
    }
  }
}

// In game 110 the cards that may be lifted together and the cards that go home differ: a group
// lifts when it is of one suit, but a run from King to Ace leaves only when its colours alternate.
TEST(SpiderettePlayTest, OnlyAlternatingRunsLeaveAndTheLastOneWins) {
  // King to Ace in alternating colours (suits 0 and 2 in turn) versus King to Ace of one suit.
  std::string alternating;
  // Even ranks are spades and odd ranks hearts, so the run goes from the King of spades (12) to
  // the 2 of hearts (1) and needs a black Ace, here that of clubs.
  for (int r = kKing; r >= kTwo; --r)
    alternating += " " + std::to_string(CardId(r, r % 2 == 0 ? kSpades : kHearts));
  Table t;
  t.Ask("game 110");
  t.Ask("deal 4");
  t.Lay({{kSpideretteColumn, alternating},
         {kSpideretteColumn + 1, " " + std::to_string(CardId(kAce, kClubs))},
         {kSpideretteColumn + 2, RunDown(12, 0, 3)}},
        kSpideretteColumn, 7, {kSpideretteStock});
  ASSERT_TRUE(t.Drag(kSpideretteColumn + 1, 0, kSpideretteColumn));
  Json s = t.State();
  EXPECT_EQ(s["piles"][0]["cards"].size(), 13u);
  EXPECT_TRUE(s["piles"][kSpideretteColumn]["cards"].empty());
  EXPECT_EQ(s["piles"][kSpideretteColumn + 2]["cards"].size(), 13u) << "one suit does not leave";
  EXPECT_TRUE(s["inProgress"].get<bool>());

  // The last run one Ace short (the Ace of suit 1 went home with the first run), every other
  // card home.
  std::string last;
  for (int r = kKing; r >= kTwo; --r)
    last += " " + std::to_string(CardId(r, r % 2 == 0 ? kClubs : kDiamonds));
  t.Lay({{kSpideretteColumn, last},
         {kSpideretteColumn + 1, " " + std::to_string(CardId(kAce, kSpades))}},
        kSpideretteColumn, 7, {kSpideretteStock});
  std::string home;
  for (int r = 0; r <= 12; ++r) {
    for (int suit = 0; suit < 4; ++suit) {
      // These are the 39 cards that are not in the last run: every Ace but that of spades, and
      // from each other rank the three suits the run does not use. The run has clubs on even ranks
      // and diamonds on odd ones, the same choice as in the loop that builds it.
      if (r == 0 ? suit != 0 : (suit != (r % 2 == 0 ? 1 : 3))) {
        home += " " + std::to_string(CardId(r, suit));
      }
    }
  }
  // The foundation still holds the thirteen cards of the first run, and `set` replaces them. With
  // the 39 cards here, the last thirteen bring the pile to exactly 52.
  t.Ask("set 0" + home);
  ASSERT_TRUE(t.Drag(kSpideretteColumn + 1, 0, kSpideretteColumn));
  s = t.State();
  EXPECT_EQ(s["piles"][0]["cards"].size(), 52u);
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_FALSE(s["inProgress"].get<bool>());
  EXPECT_EQ(t.Stored("Spiderette Regular")["Wins"], 1);
}

TEST(SpiderettePlayTest, TheStocksTopCardMayBeDraggedFaceDownOntoAFittingColumn) {
  Table t;
  t.Ask("game 110");
  t.Ask("deal 5");
  t.Lay({{kSpideretteColumn, " " + std::to_string(CardId(kEight, kSpades))}}, kSpideretteColumn, 7,
        {kSpideretteStock});
  // The last card listed is the top of the stock, so index 1 is the 7 of hearts and the card below
  // it stays in the stock. Both are face down, which would prevent a lift from a column.
  t.Ask("set " + std::to_string(kSpideretteStock) + " 3d " +
        std::to_string(CardId(kSeven, kHearts)) + "d");
  ASSERT_TRUE(t.Drag(kSpideretteStock, 1, kSpideretteColumn));
  const Json cards = t.Pile(kSpideretteColumn)["cards"];
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1], Json::array({CardId(kSeven, kHearts), 0}))
      << "turned up once it lies on the column";
}

}  // namespace
}  // namespace solvenna
