// Verdicts on small constructed Freecell tables, the node budget, the table bound and cancelling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/game.h"
#include "solver/solver.h"
#include "support/table_driver.h"

namespace solvenna::solver {
namespace {

using namespace solvenna::testing;

// Freecell's piles: cells 0-3, foundations 4-7, columns 8-15.
constexpr int kCell = 0;
constexpr int kColumn = 8;

// Kings in every cell and one card on each column, none of which goes anywhere: no move at all.
void LayDeadEnd(TableDriver& table) {
  table.Position({{kCell + 0, {CardId(kKing, kSpades)}},
                  {kCell + 1, {CardId(kKing, kClubs)}},
                  {kCell + 2, {CardId(kKing, kHearts)}},
                  {kCell + 3, {CardId(kKing, kDiamonds)}},
                  {kColumn + 0, {CardId(kAce, kHearts), CardId(kQueen, kSpades)}},
                  {kColumn + 1, {CardId(kAce, kDiamonds), CardId(kQueen, kClubs)}},
                  {kColumn + 2, {CardId(kAce, kSpades), CardId(kJack, kSpades)}},
                  {kColumn + 3, {CardId(kAce, kClubs), CardId(kJack, kClubs)}},
                  {kColumn + 4, {CardId(kTen, kSpades)}},
                  {kColumn + 5, {CardId(kTen, kClubs)}},
                  {kColumn + 6, {CardId(kNine, kSpades)}},
                  {kColumn + 7, {CardId(kNine, kClubs)}}});
}

Problem FreecellProblem(TableDriver& table) {
  Problem problem = Capture(*table.Driver().CurrentGame());
  EXPECT_TRUE(problem.valid);
  return problem;
}

TEST(Verdict, ATableWithoutMovesIsLost) {
  TableDriver table(gameid::kFreecell);
  LayDeadEnd(table);
  const Result result = Solve(FreecellProblem(table), Limits{});
  EXPECT_EQ(result.verdict, Verdict::kLost);
  EXPECT_TRUE(result.line.empty());
  EXPECT_EQ(result.nodes, 1);
}

// One cell free and eight black pairs, none building on another: each top card can go into the
// cell, where nothing moves any more, or the cells' cards shift. Every line ends in a dead end.
TEST(Verdict, ATableWhoseMovesAllLeadToDeadEndsIsLost) {
  TableDriver table(gameid::kFreecell);
  std::vector<std::pair<int, std::vector<int>>> piles = {{kCell + 0, {CardId(kKing, kSpades)}},
                                                         {kCell + 1, {CardId(kKing, kHearts)}},
                                                         {kCell + 2, {CardId(kKing, kDiamonds)}}};
  for (int c = 0; c < 8; ++c) {
    const int suit = c % 2 == 0 ? kSpades : kClubs;
    piles.push_back({kColumn + c, {CardId(kEight - c / 2, suit), CardId(kQueen - c / 2, suit)}});
  }
  table.Position(piles);
  const Result result = Solve(FreecellProblem(table), Limits{});
  EXPECT_EQ(result.verdict, Verdict::kLost);
  EXPECT_TRUE(result.line.empty());
  // Kings shift between the cells, but nothing gets further.
  EXPECT_GT(result.nodes, 1);
}

TEST(Verdict, ATableOneMoveFromTheWinIsWonByThatMove) {
  TableDriver table(gameid::kFreecell);
  std::vector<std::pair<int, std::vector<int>>> piles;
  for (int suit = 0; suit < 4; ++suit) {
    piles.push_back({4 + suit, FromAce(suit, suit == 0 ? 12 : 13)});
  }
  piles.push_back({kColumn + 5, {CardId(kKing, kSpades)}});
  table.Position(piles);
  const Result result = Solve(FreecellProblem(table), Limits{});
  ASSERT_EQ(result.verdict, Verdict::kWon);
  ASSERT_EQ(result.line.size(), 1u);
  table.Ask(result.line[0].Command());
  EXPECT_TRUE(table.State()["won"].get<bool>());
}

TEST(Budget, AnExhaustedBudgetIsUnknownAndTheSameOnEveryRun) {
  TableDriver table(gameid::kFreecell, PlayOptions{}, 31);
  const Problem problem = FreecellProblem(table);
  Limits limits;
  limits.nodes = 60;
  const Result first = Solve(problem, limits);
  const Result second = Solve(problem, limits);
  EXPECT_EQ(first.verdict, Verdict::kUnknown);
  EXPECT_EQ(first.nodes, 60);
  EXPECT_FALSE(first.cancelled);
  // The best line so far leads somewhere: a hint has a move to show.
  EXPECT_FALSE(first.line.empty());
  EXPECT_EQ(second.nodes, first.nodes);
  EXPECT_EQ(second.line, first.line);
}

// A full transposition table cannot prove anything: the search ends as unknown, never as lost.
TEST(Budget, AFullTableEndsTheSearchAsUnknown) {
  TableDriver table(gameid::kFreecell, PlayOptions{}, 31);
  Limits limits;
  limits.tableEntries = 3;
  EXPECT_EQ(Solve(FreecellProblem(table), limits).verdict, Verdict::kUnknown);
}

TEST(Cancel, ACancelledSearchStopsAtOnce) {
  TableDriver table(gameid::kFreecell, PlayOptions{}, 31);
  const Problem problem = FreecellProblem(table);
  std::atomic<bool> cancel{true};
  Limits limits;
  limits.cancel = &cancel;
  Result result = Solve(problem, limits);
  EXPECT_EQ(result.verdict, Verdict::kUnknown);
  EXPECT_TRUE(result.cancelled);
  EXPECT_LE(result.nodes, 1);

  // Cancelled from another thread while it runs on a budget it would not spend for minutes.
  cancel = false;
  limits.nodes = std::int64_t{1} << 40;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  result = Solve(problem, limits);
  canceller.join();
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.verdict, Verdict::kUnknown);
}

TEST(Capture, IsRefusedWhileMovesAreInFlightOrTheGameIsOver) {
  TableDriver table(gameid::kFreecell, PlayOptions{}, 5);
  Game& game = *table.Driver().CurrentGame();
  EXPECT_TRUE(Capture(game).valid);
  game.Deal(6);  // the deal's cards are still flying
  EXPECT_FALSE(Capture(game).valid);
  game.FlushMoves();
  EXPECT_TRUE(Capture(game).valid);
  game.EndGame(true);
  EXPECT_FALSE(Capture(game).valid);
}

}  // namespace
}  // namespace solvenna::solver
