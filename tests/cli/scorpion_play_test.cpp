// The Scorpion family played through the headless driver: deals and their faces, layout, the
// stock, lifting and building, the reserve cells, turning exposed cards, the end of a game and
// Scorpion Head's saved-game trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna {
namespace {

using testing::CardId;
using testing::Json;
using testing::TableDriver;

constexpr int kScorpion = 13;
constexpr int kScorpionII = 14;
constexpr int kScorpionTail = 15;
constexpr int kScorpionHead = 46;
constexpr int kApplegate = 47;

// Pile-list indices: Scorpion's stock comes first, then the columns; Scorpion Head's cells come
// first, then the columns.
constexpr int kStock = 0;
int FirstColumn(int game) {
  if (game == kScorpionHead) return 4;
  if (game == kApplegate) return 3;
  return 1;
}

std::string Card(int rank, int suit, bool down = false) {
  return std::to_string(CardId(rank, suit)) + (down ? "d" : "");
}

// `count` cards of `suit` from the King down, in `set` notation.
std::string SuitRun(int suit, int count = 13) {
  std::string text;
  for (int r = 12; r > 12 - count; --r) text += (text.empty() ? "" : " ") + Card(r, suit);
  return text;
}

// King down to Ace starting with `suit`, switching colour each card (spades/hearts or
// clubs/diamonds).
std::string AlternatingRun(int suit) {
  std::string text;
  for (int r = 12; r >= 0; --r) {
    const int s = (12 - r) % 2 == 0 ? suit : (suit + 2) % 4;
    text += (text.empty() ? "" : " ") + Card(r, s);
  }
  return text;
}

TEST(ScorpionPlayTest, EachVariantDealsItsColumnsFacesAndOtherPiles) {
  struct Case {
    int game;
    std::vector<int> counts;  // per column
    std::vector<int> down;    // face-down cards at the bottom of each column
    std::vector<int> others;  // cards of the piles before the columns (stock or cells)
    bool othersDown;
  };
  const Case cases[] = {
      {kScorpion, {7, 7, 7, 7, 7, 7, 7}, {3, 3, 3, 3, 0, 0, 0}, {3}, true},
      {kScorpionII, {7, 7, 7, 7, 7, 7, 7}, {3, 3, 3, 0, 0, 0, 0}, {3}, true},
      {kScorpionTail, {7, 7, 7, 7, 7, 7, 7}, {3, 3, 3, 3, 0, 0, 0}, {3}, true},
      {kScorpionHead, {8, 8, 8, 7, 7, 7, 7}, {0, 0, 0, 4, 4, 4, 4}, {0, 0, 0, 0}, false},
      {kApplegate, {7, 7, 7, 7, 7, 7, 7}, {0, 2, 2, 2, 2, 2, 2}, {1, 1, 1}, false},
  };
  TableDriver d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 6");
    const Json s = d.State();
    const int first = FirstColumn(c.game);
    ASSERT_EQ(s["piles"].size(), static_cast<std::size_t>(first + 8));
    for (int p = 0; p < first; ++p) {
      const Json& cards = s["piles"][p]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.others[p]) << "pile " << p;
      for (const Json& card : cards) EXPECT_EQ(card[1], c.othersDown ? 1 : 0) << "pile " << p;
    }
    for (int col = 0; col < 7; ++col) {
      const Json& cards = s["piles"][first + col]["cards"];
      ASSERT_EQ(static_cast<int>(cards.size()), c.counts[col]) << "column " << col;
      for (int k = 0; k < c.counts[col]; ++k) {
        EXPECT_EQ(cards[k][1], k < c.down[col] ? 1 : 0) << "column " << col << " card " << k;
      }
    }
    EXPECT_TRUE(s["inProgress"].get<bool>());
    EXPECT_EQ(s["undo"], 0) << "a deal is not undone";
  }
}

TEST(ScorpionPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // Scorpion: columns 32 apart ending 5 from the right, the stock centred at the bottom.
      {240, 291, kScorpion, 1, 11, 10},
      {240, 291, kScorpion, 7, 203, 10},
      {240, 291, kScorpion, kStock, 106, 242},
      {480, 582, kScorpion, 1, 22, 20},
      {480, 582, kScorpion, 7, 406, 20},
      {480, 582, kScorpion, kStock, 213, 484},
      // Scorpion Head and Applegate: columns spread from 7s, cells centred along the bottom.
      {240, 291, kScorpionHead, 4, 7, 7},
      {240, 291, kScorpionHead, 10, 205, 7},
      {240, 291, kScorpionHead, 0, 57, 243},
      {240, 291, kScorpionHead, 3, 156, 243},
      {240, 291, kApplegate, 0, 73, 243},
      {480, 582, kScorpionHead, 10, 410, 14},
      {480, 582, kScorpionHead, 0, 114, 486},
      {480, 582, kApplegate, 2, 279, 486},
  };
  for (const Case& c : cases) {
    TableDriver d(Json::object(), c.width, c.height);
    d.Ask("game " + std::to_string(c.game));
    const Json pile = d.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(ScorpionPlayTest, TheStockGoesFaceUpToTheFirstThreeColumnsOnceAndIsUndoneExactly) {
  for (const int game : {kScorpion, kScorpionII, kScorpionTail}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    d.Set(2, "");  // an empty column does not hold the stock back
    const Json before = d.Table();
    const std::vector<int> counts = {d.Count(1), d.Count(2), d.Count(3), d.Count(4)};
    d.Ask("tap 0");
    EXPECT_EQ(d.Count(kStock), 0);
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(d.Count(1 + col), counts[col] + 1) << "column " << col;
      EXPECT_EQ(d.State()["piles"][1 + col]["cards"].back()[1], 0) << "column " << col;
    }
    EXPECT_EQ(d.Count(4), counts[3]);
    const Json dealt = d.Table();
    d.Ask("tap 0");
    EXPECT_EQ(d.Table(), dealt);
    d.Ask("undo");
    EXPECT_EQ(d.Table(), before);
  }
}

TEST(ScorpionPlayTest, EachVariantLiftsFaceUpGroupsAndBuildsByItsOwnRule) {
  struct Case {
    int game;
    std::string target;
    std::string mover;
    int index;
    bool accepted;
  };
  const int h = 2, s = 0, c = 1, dm = 3;
  const Case cases[] = {
      // In suit, one rank lower; the group on the card goes along, in order or not.
      {kScorpion, Card(9, h), Card(8, h), 0, true},
      {kScorpion, Card(9, h), Card(8, h) + " " + Card(3, s) + " " + Card(11, c), 0, true},
      {kScorpion, Card(9, s), Card(8, h), 0, false},
      {kScorpion, Card(9, h), Card(7, h), 0, false},
      {kScorpion, Card(9, h), Card(8, h, true) + " " + Card(2, c), 0, false},
      {kScorpionII, Card(9, dm), Card(8, dm), 0, true},
      {kScorpionII, Card(9, h), Card(8, dm), 0, false},
      // Scorpion Tail: the other colour, either suit of it.
      {kScorpionTail, Card(9, s), Card(8, h), 0, true},
      {kScorpionTail, Card(9, c), Card(8, h), 0, true},
      {kScorpionTail, Card(9, h), Card(8, dm), 0, false},
      // Only a King fills an empty column, with whatever lies on it.
      {kScorpion, "", Card(11, h), 0, false},
      {kScorpion, "", Card(12, h) + " " + Card(2, s) + " " + Card(7, dm), 0, true},
      {kScorpionTail, "", Card(11, h), 0, false},
      {kScorpionHead, "", Card(11, h), 0, false},
      {kScorpionHead, "", Card(12, c) + " " + Card(4, h), 0, true},
      {kApplegate, "", Card(11, h), 0, false},
      // Scorpion Head and Applegate build in suit; only Applegate puts a King on its Ace.
      {kScorpionHead, Card(5, c), Card(4, c) + " " + Card(9, h), 0, true},
      {kScorpionHead, Card(5, c), Card(4, s), 0, false},
      {kScorpionHead, Card(0, s), Card(12, s), 0, false},
      {kApplegate, Card(0, s), Card(12, s) + " " + Card(3, h), 0, true},
      {kApplegate, Card(0, s), Card(12, c), 0, false},
      {kApplegate, Card(5, c), Card(4, c), 0, true},
  };
  TableDriver d;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.game) + ": [" + k.target + "] <- [" + k.mover + "] from " +
                 std::to_string(k.index));
    d.Ask("game " + std::to_string(k.game));
    d.Ask("deal 1");
    const int target = FirstColumn(k.game);
    const int source = target + 1;
    d.Lay({{target, k.target}, {source, k.mover}});
    const int before = d.Count(target);
    const int lifted = d.Count(source) - k.index;
    d.Ask("drag " + std::to_string(source) + " " + std::to_string(k.index) + " " +
          std::to_string(target));
    EXPECT_EQ(d.Count(target), k.accepted ? before + lifted : before);
    EXPECT_EQ(d.Count(source), k.accepted ? k.index : lifted + k.index);
  }
}

TEST(ScorpionPlayTest, OnlyScorpionHeadsEmptyCellsTakeASingleCard) {
  struct Case {
    int game;
    std::string cell;
    std::string mover;
    int index;
    bool accepted;
  };
  const Case cases[] = {
      {kScorpionHead, "", Card(4, 2), 0, true},
      {kScorpionHead, "", Card(4, 2) + " " + Card(3, 2), 0, false},
      {kScorpionHead, Card(7, 1), Card(4, 2), 0, false},
      {kApplegate, "", Card(4, 2), 0, false},
  };
  TableDriver d;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " cell [" + c.cell + "] <- [" + c.mover + "]");
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 1");
    const int column = FirstColumn(c.game);
    d.Lay({{1, c.cell}, {column, c.mover}});
    const int before = d.Count(1);
    d.Ask("drag " + std::to_string(column) + " " + std::to_string(c.index) + " 1");
    EXPECT_EQ(d.Count(1), c.accepted ? before + 1 : before);
  }
  // A cell's card goes back to a column like any face-up card.
  d.Ask("game " + std::to_string(kApplegate));
  d.Ask("deal 1");
  d.Lay({{1, Card(4, 2)}, {3, Card(5, 2)}});
  d.Ask("drag 1 0 3");
  EXPECT_EQ(d.Count(1), 0);
  EXPECT_EQ(d.Count(3), 2);
}

TEST(ScorpionPlayTest, AnExposedCardTurnsUpAndGoesBackDownWithTheMoveThatExposedIt) {
  for (const int game : {kScorpion, kScorpionHead}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 2");
    const int a = FirstColumn(game);
    const int b = a + 1;
    d.Lay({{a, Card(9, 0)}, {b, Card(3, 1, true) + " " + Card(2, 2, true) + " " + Card(8, 0)}});
    const Json before = d.Table();
    d.Ask("drag " + std::to_string(b) + " 2 " + std::to_string(a));
    EXPECT_EQ(d.Cards(b), Card(3, 1, true) + " " + Card(2, 2)) << "one card turned per drain";
    d.Ask("undo");
    EXPECT_EQ(d.Table(), before);
  }
}

TEST(ScorpionPlayTest, FourRunsFromKingToAceWinTheGame) {
  struct Case {
    int game;
    std::vector<std::string> columns;  // from the first column; the last move adds the Ace
    std::string others;                // the stock or the first cell
    bool won;
  };
  const std::string kingToTwo = SuitRun(3, 12);
  const Case cases[] = {
      {kScorpion, {SuitRun(0), SuitRun(1), SuitRun(2), kingToTwo}, "", true},
      {kScorpionII, {SuitRun(0), SuitRun(1), SuitRun(2), kingToTwo}, "", true},
      // The stock must be empty.
      {kScorpion, {SuitRun(0), SuitRun(1), SuitRun(2), kingToTwo}, Card(5, 0, true), false},
      {kScorpionHead, {SuitRun(0), "", SuitRun(1), SuitRun(2), kingToTwo}, "", true},
      {kApplegate, {SuitRun(0), SuitRun(1), SuitRun(2), kingToTwo}, "", true},
      // The cells must be empty.
      {kScorpionHead, {SuitRun(0), SuitRun(1), SuitRun(2), kingToTwo}, Card(5, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + (c.won ? " won" : " not won"));
    TableDriver d;
    d.Ask("game " + std::to_string(c.game));
    d.Ask("deal 2");
    d.Lay({});
    const int first = FirstColumn(c.game);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      d.Set(first + static_cast<int>(i), c.columns[i]);
    }
    if (!c.others.empty()) d.Set(0, c.others);
    // The Ace of diamonds from the last column onto the run of diamonds.
    const int last = first + 6;
    d.Set(last, Card(0, 3));
    d.Ask("drag " + std::to_string(last) + " 0 " +
          std::to_string(first + static_cast<int>(c.columns.size()) - 1));
    EXPECT_EQ(d.Count(last), 0) << "the Ace was placed";
    const Json s = d.State();
    EXPECT_EQ(s["won"].get<bool>(), c.won);
    EXPECT_EQ(s["inProgress"].get<bool>(), !c.won);
  }
  // Scorpion Tail's runs alternate in colour.
  TableDriver d;
  d.Ask("game 15");
  d.Ask("deal 2");
  std::string lastRun = AlternatingRun(3);
  const std::string ace = lastRun.substr(lastRun.rfind(' ') + 1);
  lastRun.erase(lastRun.rfind(' '));
  d.Lay({{1, AlternatingRun(0)},
         {2, AlternatingRun(1)},
         {3, AlternatingRun(2)},
         {4, lastRun},
         {7, ace}});
  d.Ask("drag 7 0 4");
  EXPECT_TRUE(d.State()["won"].get<bool>());
  EXPECT_EQ(d.Stored("Scorpion Tail", "Wins"), 1);
}

TEST(ScorpionPlayTest, ThirteenCardsOutOfOrderDoNotWinScorpionHead) {
  TableDriver d;
  d.Ask("game 46");
  d.Ask("deal 2");
  // Every card in four columns of thirteen, but the first holds its cards in any order.
  std::string scrambled;
  for (int r = 0; r < 13; ++r) scrambled += (r ? " " : "") + Card((r * 5) % 13, 0);
  d.Lay({{4, scrambled}, {5, SuitRun(1)}, {6, SuitRun(2)}, {7, SuitRun(3, 12)}, {10, Card(0, 3)}});
  d.Ask("drag 10 0 7");
  ASSERT_EQ(d.Count(7), 13);
  const Json s = d.State();
  EXPECT_FALSE(s["won"].get<bool>());
  EXPECT_TRUE(s["inProgress"].get<bool>());
}

TEST(ScorpionPlayTest, ADeadEndIsNeverDeclaredLost) {
  for (const int game : {kScorpion, kApplegate}) {
    SCOPED_TRACE(game);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 3");
    const int first = FirstColumn(game);
    d.Lay({{first, Card(1, 0)}, {first + 1, Card(1, 1)}});
    d.Settle(first);
    const Json s = d.State();
    EXPECT_TRUE(s["inProgress"].get<bool>());
    EXPECT_TRUE(s["movesLeft"].get<bool>());
  }
}

TEST(ScorpionPlayTest, ScorpionHeadsTrailerIsFourZeroWordsAndIsChecked) {
  for (const int game : {kScorpionHead, kApplegate}) {
    const char* name = game == kScorpionHead ? "Scorpion Head" : "Applegate";
    SCOPED_TRACE(name);
    TableDriver d;
    d.Ask("game " + std::to_string(game));
    d.Ask("deal 4");
    const Json dealt = d.Table();
    ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
    std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile(name));
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              std::vector<std::int32_t>(4, 0));
    EXPECT_TRUE(d.Ask("load")["loaded"].get<bool>());
    EXPECT_EQ(d.Table(), dealt);

    for (const bool longer : {false, true}) {
      std::vector<std::int32_t> damaged = words;
      if (longer) {
        damaged.push_back(0);
      } else {
        damaged.pop_back();
      }
      testing::WriteWords(d.SaveFile(name), damaged);
      EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>()) << (longer ? "longer" : "shorter");
    }
  }
  // Scorpion's own file has no trailer at all.
  TableDriver d;
  d.Ask("game 13");
  d.Ask("deal 4");
  ASSERT_TRUE(d.Ask("save")["saved"].get<bool>());
  std::vector<std::int32_t> words = testing::ReadWords(d.SaveFile("Scorpion"));
  words.push_back(0);
  testing::WriteWords(d.SaveFile("Scorpion"), words);
  EXPECT_FALSE(d.Ask("load")["loaded"].get<bool>());
}

}  // namespace
}  // namespace solvenna
