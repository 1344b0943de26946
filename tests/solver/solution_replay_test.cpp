// Winning lines the solver finds, played through the headless driver as a player would play
// them: every one must end in a won game. A line that does not is reported at the first step
// after which the driver's table differs from the one the search expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "solver/position.h"
#include "solver/search.h"
#include "solver/solver.h"
#include "support/table_driver.h"

namespace solvenna::solver {
namespace {

using testing::TableDriver;

// The first step of `line` after which the driver's table is not the one the search copy of the
// game reached by the same steps, or after which the driver's game ended (-1: none), with the
// driver's answer to it in `answer`.
int FirstDivergence(GameId id, int deal, const std::vector<Step>& line, std::string& answer) {
  TableDriver expected(id, PlayOptions{}, deal);
  Game* copy = expected.Driver().CurrentGame();
  copy->MakeSearchCopy();
  copy->ResetForSearch();
  Search search(*copy, Limits{});
  TableDriver driver(id, PlayOptions{}, deal);
  Game* played = driver.Driver().CurrentGame();
  for (std::size_t i = 0; i < line.size(); ++i) {
    answer = driver.Ask(line[i].Command()).dump();
    search.Play(line[i]);
    played->FlushMoves();
    if (EncodePosition(*played) != EncodePosition(*copy)) return static_cast<int>(i);
    if (played->IsFinished() && i + 1 < line.size()) return static_cast<int>(i);
  }
  return -1;
}

// Every won line of the first deals of every playable game, at a small budget, replays to a win.
class SolutionReplay : public ::testing::TestWithParam<int> {};

TEST_P(SolutionReplay, WinningLinesWinThroughTheDriver) {
  const GameId id = GetParam();
  Limits limits;
  limits.nodes = 4000;
  for (const int deal : {1, 2, 3, 4}) {
    TableDriver driver(id, PlayOptions{}, deal);
    const Result result = Solve(Capture(*driver.Driver().CurrentGame()), limits);
    if (result.verdict != Verdict::kWon) continue;
    for (const Step& step : result.line) driver.Ask(step.Command());
    if (driver.State()["won"].get<bool>()) continue;
    std::string answer;
    const int at = FirstDivergence(id, deal, result.line, answer);
    ADD_FAILURE() << GetGameName(id) << " deal " << deal << ": the line of " << result.line.size()
                  << " steps does not win; the tables part after step " << at << " ("
                  << (at >= 0 ? result.line[static_cast<std::size_t>(at)].Command() : "")
                  << ", answered " << answer << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SolutionReplay, ::testing::ValuesIn(testing::PlayableGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "game" + std::to_string(info.param);
                         });

// The classic games are won on most deals: the sample must hold wins, or the search has lost
// its way.
TEST(SolutionReplay, FindsWinsInTheClassicGames) {
  Limits limits;
  limits.nodes = 50000;
  for (const GameId id : {gameid::kFreecell, gameid::kKlondike}) {
    int won = 0;
    for (int deal = 1; deal <= 6; ++deal) {
      TableDriver driver(id, PlayOptions{}, deal);
      won += Solve(Capture(*driver.Driver().CurrentGame()), limits).verdict == Verdict::kWon;
    }
    EXPECT_GE(won, 3) << GetGameName(id);
  }
}

}  // namespace
}  // namespace solvenna::solver

namespace solvenna::solver {
namespace {

// A deal made on a search copy, as the winnable-deals choice makes it, is the table the player
// gets from that number.
TEST(DealProblem, IsTheTableOfThatDeal) {
  for (const GameId id : {gameid::kFreecell, gameid::kKlondike, gameid::kSpider}) {
    for (const int deal : {1, 73626}) {
      testing::TableDriver driver(id, PlayOptions{}, deal);
      const Problem dealt = DealProblem(id, "", deal);
      ASSERT_TRUE(dealt.valid);
      EXPECT_EQ(dealt.position, Capture(*driver.Driver().CurrentGame()).position)
          << GetGameName(id) << " deal " << deal;
    }
  }
}

}  // namespace
}  // namespace solvenna::solver
