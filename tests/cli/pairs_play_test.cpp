// Block Ten, Simple Pairs and Criss Cross through the headless driver: deals, layouts, the
// pairing rules of each game, the refill of emptied cells and its undo, the end of a game and
// saved games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_driver.h"

namespace solvenna::testing {
namespace {

constexpr int kBlockTen = 65;
constexpr int kSimplePairs = 66;
constexpr int kCrissCross = 100;

// The pile list: the cells, the discard pile, the stock, the transit pile.
int Cells(int game) { return game == kCrissCross ? 5 : 9; }
int Discard(int game) { return Cells(game); }
int Stock(int game) { return Cells(game) + 1; }

constexpr int kCentre = 1;  // Criss Cross: the centre of the cross

std::string Cards(const std::vector<int>& ids, bool faceDown) {
  std::string text;
  for (int id : ids) text += " " + std::to_string(id) + (faceDown ? "d" : "");
  return text;
}

bool InProgress(TableDriver& table) { return table.State()["inProgress"].get<bool>(); }

TEST(PairsPlayTest, EachGameDealsOneCardUpToEachCell) {
  struct Case {
    int game;
    int stock;
    int stockFaceDown;
  };
  for (const Case& c :
       {Case{kBlockTen, 43, 1}, Case{kSimplePairs, 43, 1}, Case{kCrissCross, 47, 0}}) {
    SCOPED_TRACE(c.game);
    TableDriver table(c.game, PlayOptions{}, 7);
    const Json state = table.State();
    ASSERT_EQ(static_cast<int>(state["piles"].size()), Cells(c.game) + 3);
    for (int i = 0; i < Cells(c.game); ++i) {
      const Json& cards = state["piles"][i]["cards"];
      ASSERT_EQ(cards.size(), 1u) << "cell " << i;
      EXPECT_EQ(cards[0][1], 0) << "cell " << i;
    }
    EXPECT_TRUE(state["piles"][Discard(c.game)]["cards"].empty());
    const Json& stock = state["piles"][Stock(c.game)]["cards"];
    EXPECT_EQ(static_cast<int>(stock.size()), c.stock);
    for (const Json& card : stock) EXPECT_EQ(card[1], c.stockFaceDown);
    EXPECT_TRUE(state["piles"].back()["cards"].empty());
    EXPECT_TRUE(state["inProgress"].get<bool>());
  }
}

TEST(PairsPlayTest, LayoutFollowsTheWindow) {
  struct Case {
    int width, height, game, pile, x, y;
  };
  const Case cases[] = {
      // A stock column and a 3 x 3 block: slots from 25, 54 apart at 240.
      {240, 291, kBlockTen, 10, 25, 5},
      {240, 291, kBlockTen, 9, 25, 51},
      {240, 291, kBlockTen, 0, 79, 5},
      {240, 291, kBlockTen, 4, 133, 51},
      {240, 291, kSimplePairs, 8, 187, 97},
      {480, 582, kBlockTen, 10, 50, 10},
      {480, 582, kBlockTen, 9, 50, 102},
      {480, 582, kSimplePairs, 8, 374, 194},
      // The cross: five slots from 25, 40 apart; rows at 5, 51, 97.
      {240, 291, kCrissCross, 6, 25, 51},
      {240, 291, kCrissCross, 5, 185, 5},
      {240, 291, kCrissCross, 0, 65, 51},
      {240, 291, kCrissCross, 1, 105, 51},
      {240, 291, kCrissCross, 2, 145, 51},
      {240, 291, kCrissCross, 3, 105, 97},
      {240, 291, kCrissCross, 4, 105, 5},
      {480, 582, kCrissCross, 6, 50, 102},
      {480, 582, kCrissCross, 3, 212, 194},
      {480, 582, kCrissCross, 4, 212, 10},
  };
  for (const Case& c : cases) {
    PlayOptions options;
    options.width = c.width;
    options.height = c.height;
    TableDriver table(c.game, options, kNoDeal);
    const Json pile = table.State()["piles"][c.pile];
    EXPECT_EQ(pile["x"], c.x) << c.width << " game " << c.game << " pile " << c.pile;
    EXPECT_EQ(pile["y"], c.y) << c.width << " game " << c.game << " pile " << c.pile;
  }
}

TEST(PairsPlayTest, EachGamePairsByItsOwnRule) {
  struct Case {
    int game;
    int target;
    int mover;
    bool pairs;
  };
  const Case cases[] = {
      {kBlockTen, CardId(kThree, kSpades), CardId(kSeven, kHearts), true},
      {kBlockTen, CardId(kNine, kClubs), CardId(kAce, kDiamonds), true},
      {kBlockTen, CardId(kFive, kClubs), CardId(kFive, kHearts), true},
      {kBlockTen, CardId(kQueen, kClubs), CardId(kQueen, kHearts), true},
      {kBlockTen, CardId(kJack, kSpades), CardId(kJack, kDiamonds), true},
      {kBlockTen, CardId(kQueen, kClubs), CardId(kKing, kHearts), false},
      {kBlockTen, CardId(kTen, kClubs), CardId(kTen, kHearts), false},
      {kBlockTen, CardId(kAce, kClubs), CardId(kTen, kHearts), false},
      {kBlockTen, CardId(kFour, kClubs), CardId(kFive, kHearts), false},
      {kSimplePairs, CardId(kSeven, kClubs), CardId(kSeven, kHearts), true},
      {kSimplePairs, CardId(kKing, kClubs), CardId(kKing, kSpades), true},
      {kSimplePairs, CardId(kThree, kClubs), CardId(kSeven, kHearts), false},
      {kCrissCross, CardId(kSeven, kClubs), CardId(kSeven, kHearts), true},
      {kCrissCross, CardId(kThree, kClubs), CardId(kSeven, kHearts), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": " + std::to_string(c.mover) + " on " +
                 std::to_string(c.target));
    TableDriver table(c.game);
    // Two cells in play and an empty stock; the mover comes from the lower-numbered cell.
    table.Position({{2, {c.mover}}, {3, {c.target}}});
    table.Drag(2, 0, 3);
    if (c.pairs) {
      EXPECT_EQ(table.Count(Discard(c.game)), 2);
      EXPECT_EQ(table.Count(3), 0);
      EXPECT_EQ(table.Count(2), 0);
      EXPECT_TRUE(table.State()["won"].get<bool>());
    } else {
      EXPECT_EQ(table.Ids(3), std::vector<int>{c.target});
      EXPECT_EQ(table.Ids(2), std::vector<int>{c.mover});
      EXPECT_FALSE(InProgress(table)) << "no pair left";
    }
  }
}

TEST(PairsPlayTest, TheStockOfBlockTenCannotBeLifted) {
  for (int game : {kBlockTen, kSimplePairs}) {
    SCOPED_TRACE(game);
    TableDriver table(game);
    const std::vector<int> stock = table.Ids(Stock(game));
    const std::vector<int> cell = table.Ids(0);
    EXPECT_FALSE(table.Drag(Stock(game), static_cast<int>(stock.size()) - 1, 0));
    EXPECT_EQ(table.Ids(Stock(game)), stock);
    EXPECT_EQ(table.Ids(0), cell);
  }
}

TEST(PairsPlayTest, TheStockCardOfCrissCrossStaysOnTheCentreUntilItIsPaired) {
  TableDriver table(kCrissCross);
  const int stock = Stock(kCrissCross);
  table.Position({{0, {CardId(kSeven, kSpades)}},
                  {kCentre, {CardId(kThree, kHearts)}},
                  {2, {CardId(kNine, kClubs)}},
                  {3, {CardId(kJack, kDiamonds)}},
                  {4, {CardId(kKing, kSpades)}},
                  {stock, {CardId(kFive, kDiamonds), CardId(kFive, kClubs)}}});
  // A cell card goes on the centre only to pair.
  EXPECT_TRUE(table.Drag(0, 0, kCentre));
  EXPECT_EQ(table.Count(kCentre), 1);
  // The stock card lies on the centre without a match, but on no other cell.
  EXPECT_TRUE(table.Drag(stock, 1, kCentre));
  EXPECT_EQ(table.Ids(kCentre), (std::vector<int>{CardId(kThree, kHearts), CardId(kFive, kClubs)}));
  EXPECT_TRUE(InProgress(table));
  table.Drag(stock, 0, 0);
  EXPECT_EQ(table.Ids(0), std::vector<int>{CardId(kSeven, kSpades)});
  // Its match takes both to the discard pile and leaves the centre's own card.
  table.Drag(stock, 0, kCentre);
  EXPECT_EQ(table.Ids(kCentre), std::vector<int>{CardId(kThree, kHearts)});
  EXPECT_EQ(table.Count(Discard(kCrissCross)), 2);
  // An empty stock and no pair among the cells: lost.
  const Json state = table.State();
  EXPECT_FALSE(state["inProgress"].get<bool>());
  EXPECT_FALSE(state["won"].get<bool>());
}

TEST(PairsPlayTest, ThePairsSourceIsRefilledFirstThenThePairLeavesAndUndoPutsAllBack) {
  TableDriver table(kBlockTen);
  const std::vector<int> grid = {
      CardId(kThree, kSpades), CardId(kFour, kSpades),  CardId(kQueen, kClubs),
      CardId(kKing, kClubs),   CardId(kTwo, kDiamonds), CardId(kSeven, kHearts),
      CardId(kSix, kHearts),   CardId(kJack, kSpades),  CardId(kNine, kClubs)};
  for (int i = 0; i < 9; ++i) table.Set(i, {grid[static_cast<std::size_t>(i)]});
  table.Set(Discard(kBlockTen), std::vector<int>{});
  const std::string stock =
      Cards({CardId(kFive, kDiamonds), CardId(kEight, kDiamonds), CardId(kKing, kDiamonds)}, true);
  ASSERT_TRUE(table.Ask("set " + std::to_string(Stock(kBlockTen)) + stock).contains("ok"));
  const Json before = table.State()["piles"];

  ASSERT_TRUE(table.Drag(5, 0, 0));  // the Seven of hearts onto the Three of spades
  const Json after = table.State()["piles"];
  // The cell the Seven left gets the stock's top card, the cell of the pair the next one.
  EXPECT_EQ(after[5]["cards"],
            Json::parse("[[" + std::to_string(CardId(kKing, kDiamonds)) + ",0]]"));
  EXPECT_EQ(after[0]["cards"],
            Json::parse("[[" + std::to_string(CardId(kEight, kDiamonds)) + ",0]]"));
  EXPECT_EQ(after[Discard(kBlockTen)]["cards"].size(), 2u);
  EXPECT_EQ(after[Stock(kBlockTen)]["cards"].size(), 1u);
  EXPECT_TRUE(InProgress(table));

  table.Ask("undo");
  const Json undone = table.State()["piles"];
  for (std::size_t p = 0; p < before.size(); ++p) {
    EXPECT_EQ(undone[p]["cards"], before[p]["cards"]) << "pile " << p;
  }
}

TEST(PairsPlayTest, FullCellsWithoutAPairLoseThoughTheStockHoldsCards) {
  for (int game : {kBlockTen, kSimplePairs}) {
    SCOPED_TRACE(game);
    TempDir dir("solvenna-pairs-lost-" + std::to_string(game));
    PlayOptions options;
    options.settingsFile = SettingsFile(dir, "{}");
    TableDriver table(game, options);
    // Nine cells: no two ranks alike, no two Ace-to-Ten values adding up to ten.
    const std::vector<int> ranks = {kAce, kTwo, kThree, kFour, kTen, kJack, kQueen, kKing, kTen};
    for (int i = 0; i < 9; ++i) {
      table.Set(i, {CardId(ranks[static_cast<std::size_t>(i)], i == 8 ? kHearts : kSpades)});
    }
    if (game == kSimplePairs) table.Set(8, {CardId(kFive, kHearts)});
    ASSERT_GT(table.Count(Stock(game)), 0);
    // A refused drag ends the player's action and lets the game look at the table.
    table.Drag(0, 0, 0);
    const Json state = table.State();
    EXPECT_FALSE(state["inProgress"].get<bool>());
    EXPECT_FALSE(state["won"].get<bool>());
    const std::string name = game == kBlockTen ? "Block Ten" : "Simple Pairs";
    EXPECT_EQ(StoredValue(options.settingsFile, name, "Loses"), 1);
  }
}

TEST(PairsPlayTest, BlockTenIsWonWithOnlyTensLeft) {
  TempDir dir("solvenna-pairs-won");
  PlayOptions options;
  options.settingsFile = SettingsFile(dir, "{}");
  TableDriver table(kBlockTen, options);
  table.Position({{0, {CardId(kTen, kSpades)}},
                  {1, {CardId(kTen, kHearts)}},
                  {2, {CardId(kTen, kClubs)}},
                  {4, {CardId(kThree, kClubs)}},
                  {6, {CardId(kSeven, kDiamonds)}},
                  {8, {CardId(kTen, kDiamonds)}}});
  ASSERT_TRUE(InProgress(table));
  table.Drag(4, 0, 6);
  const Json state = table.State();
  EXPECT_TRUE(state["won"].get<bool>());
  EXPECT_FALSE(state["inProgress"].get<bool>());
  EXPECT_EQ(StoredValue(options.settingsFile, "Block Ten", "Wins"), 1);
}

TEST(PairsPlayTest, SavedGamesAreTakenBackWholeAndNoOtherwise) {
  for (int game : {kBlockTen, kSimplePairs, kCrissCross}) {
    SCOPED_TRACE(game);

    TempDir dir("solvenna-pairs-save-" + std::to_string(game));
    PlayOptions options;
    options.savesDir = dir.Path();
    const std::string name =
        game == kBlockTen ? "Block Ten" : (game == kSimplePairs ? "Simple Pairs" : "Criss Cross");
    const std::string file = dir.Path() + "/" + name + ".sav";
    std::vector<int> stock;
    {
      TableDriver table(game, options, 12);
      ASSERT_TRUE(InProgress(table));
      stock = table.Ids(Stock(game));
      ASSERT_TRUE(table.Ask("save")["saved"].get<bool>());
    }
    // Four reserved words close the file.
    const std::vector<std::int32_t> words = ReadWords(file);
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(words.end() - 4, words.end()),
              std::vector<std::int32_t>(4, 0));
    {
      TableDriver table(game, options, kNoDeal);
      EXPECT_TRUE(InProgress(table));
      EXPECT_EQ(table.Ids(Stock(game)), stock);
    }
    // A file cut short in the trailer, or with a word too many, is refused.
    for (const bool cut : {true, false}) {
      std::vector<std::int32_t> damaged = words;
      if (cut) {
        damaged.pop_back();
      } else {
        damaged.push_back(0);
      }
      WriteWords(file, damaged);
      TableDriver table(game, options, kNoDeal);
      EXPECT_FALSE(InProgress(table)) << (cut ? "cut short" : "too long");
    }
  }
}

}  // namespace
}  // namespace solvenna::testing
