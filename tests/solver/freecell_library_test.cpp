// Our Freecell verdicts checked against Debian's Freecell Solver library: the board text our
// positions are handed over in, the library's answers on boards it must refuse, and agreement
// with our solver on the first deals and on deals the library proved unsolvable.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fcs_check/board_text.h"
#include "solver/solver.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using namespace solvenna::testing;

// Freecell's piles: cells 0-3, foundations 4-7, columns 8-15.
constexpr int kCell = 0;
constexpr int kFoundation = 4;
constexpr int kColumn = 8;

const Game& Table(TableDriver& table) { return *table.Driver().CurrentGame(); }

TEST(FreecellBoardText, SpellsCellsFoundationsAndColumnsBottomFirst) {
  TableDriver table(ManualPlay({"Freecell"}));
  table.Ask("game " + std::to_string(gameid::kFreecell));
  table.Ask("deal 1");
  // Foundations in any order of suits, one cell in use, a column empty, a run on another.
  table.Position(
      {{kFoundation + 1, FromAce(kDiamonds, 3)},
       {kFoundation + 3, FromAce(kSpades, 10)},
       {kCell + 2, {CardId(kKing, kClubs)}},
       {kColumn + 0, {CardId(kNine, kHearts), CardId(kAce, kClubs)}},
       {kColumn + 2, {CardId(kKing, kHearts), CardId(kQueen, kSpades), CardId(kJack, kDiamonds)}}});
  EXPECT_EQ(fcscheck::BoardText(Table(table)),
            "Foundations: H-0 C-0 D-3 S-T\n"
            "Freecells: - - KC -\n"
            ": 9H AC\n"
            ":\n"
            ": KH QS JD\n"
            ":\n:\n:\n:\n:\n");
}

TEST(FreecellBoardText, NothingForAnotherGameOrAFaceDownCard) {
  TableDriver other(gameid::kBakersGame);
  EXPECT_EQ(fcscheck::BoardText(Table(other)), "");
  TableDriver table(gameid::kFreecell);
  table.Set(kColumn + 3, "5 6 7d");
  EXPECT_EQ(fcscheck::BoardText(Table(table)), "");
}

// A board the library refuses is an error, never a verdict: a card missing, a card twice, no
// board at all.
TEST(FreecellLibrary, RefusedBoardsAreErrorsNotVerdicts) {
  TableDriver table(ManualPlay({"Freecell"}));
  table.Ask("game " + std::to_string(gameid::kFreecell));
  table.Ask("deal 7");
  const std::string board = fcscheck::BoardText(Table(table));
  ASSERT_NE(board, "");
  std::string missing = board;
  missing.erase(missing.rfind(' '), 3);  // the top card of the last column
  std::string twice = board;
  twice.replace(twice.rfind(' ') + 1, 2, twice.substr(twice.rfind(':') + 2, 2));
  for (const std::string& bad : {missing, twice, std::string()}) {
    const fcscheck::Answer answer = fcscheck::Solve(bad);
    EXPECT_EQ(answer.verdict, fcscheck::Verdict::kError) << bad;
    EXPECT_NE(answer.error, "") << bad;
  }
}

struct Verdicts {
  fcscheck::Answer library;
  solver::Result ours;
};

Verdicts Check(TableDriver& table, int deal, const solver::Limits& limits) {
  table.Ask("deal " + std::to_string(deal));
  Verdicts verdicts;
  verdicts.library = fcscheck::Solve(fcscheck::BoardText(Table(table)));
  verdicts.ours = solver::Solve(solver::Capture(*table.Driver().CurrentGame()), limits);
  return verdicts;
}

bool Agree(const Verdicts& v) {
  return (v.library.verdict == fcscheck::Verdict::kSolvable &&
          v.ours.verdict == solver::Verdict::kWon) ||
         (v.library.verdict == fcscheck::Verdict::kUnsolvable &&
          v.ours.verdict == solver::Verdict::kLost);
}

// Deals 1-200, twenty to a case. Ours never contradicts the library; where our search runs out
// of its default budget first the verdict is unknown, and those deals are listed: one that comes
// to agree, or a new one, fails until the list says so.
constexpr int kUnknownAtTheDefaultBudget[] = {71, 144, 192};

class FirstDeals : public ::testing::TestWithParam<int> {};

TEST_P(FirstDeals, AgreeWithOurSolver) {
  TableDriver table(gameid::kFreecell);
  for (int deal = GetParam(); deal < GetParam() + 20; ++deal) {
    const Verdicts v = Check(table, deal, {});
    const bool listed =
        std::find(std::begin(kUnknownAtTheDefaultBudget), std::end(kUnknownAtTheDefaultBudget),
                  deal) != std::end(kUnknownAtTheDefaultBudget);
    const bool unknown = v.ours.verdict == solver::Verdict::kUnknown &&
                         v.library.verdict == fcscheck::Verdict::kSolvable;
    EXPECT_TRUE(listed ? unknown : Agree(v))
        << "deal " << deal << (listed ? " (listed as unknown for us)" : "") << ": the library says "
        << fcscheck::VerdictName(v.library.verdict) << " " << v.library.error << "after "
        << v.library.iterations << " positions, ours " << solver::VerdictName(v.ours.verdict)
        << " after " << v.ours.nodes << " nodes";
  }
}

INSTANTIATE_TEST_SUITE_P(FreecellLibrary, FirstDeals, ::testing::Range(1, 201, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "From" + std::to_string(info.param);
                         });

// The deals of the fixture list: numbers, one a line; lines from '#' on are comments.
std::vector<int> FixtureDeals() {
  std::ifstream in(SOLVENNA_UNSOLVABLE_DEALS);
  std::vector<int> deals;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    for (int deal = 0; words >> deal;) deals.push_back(deal);
  }
  return deals;
}

TEST(FreecellLibrary, TheListOfUnsolvableDealsIsRead) {
  EXPECT_GE(FixtureDeals().size(), 1u) << SOLVENNA_UNSOLVABLE_DEALS;
}

// One case per deal of the list: a deep proof may take a while on its own.
class UnsolvableDeal : public ::testing::TestWithParam<int> {};

TEST_P(UnsolvableDeal, IsProvenUnsolvableByTheLibraryAndLostByUs) {
  const int deal = GetParam();
  solver::Limits limits;
  limits.nodes = 20'000'000;
  limits.tableEntries = std::size_t{1} << 25;
  TableDriver table(gameid::kFreecell);
  const Verdicts v = Check(table, deal, limits);
  EXPECT_EQ(v.library.verdict, fcscheck::Verdict::kUnsolvable) << v.library.error;
  EXPECT_EQ(v.ours.verdict, solver::Verdict::kLost)
      << "ours " << solver::VerdictName(v.ours.verdict) << " after " << v.ours.nodes << " nodes";
}

INSTANTIATE_TEST_SUITE_P(FreecellLibrary, UnsolvableDeal, ::testing::ValuesIn(FixtureDeals()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Deal" + std::to_string(info.param);
                         });

// Our Freecell lets a card be taken back off a foundation; the library's game does not. This
// deal is unsolvable without that move and won with it, the one place the two must differ.
TEST(FreecellLibrary, ADealItCallsUnsolvableIsWonByTakingACardBackOffAFoundation) {
  constexpr int kDeal = 697543;
  constexpr int kFirstFoundation = 4;
  constexpr int kColumns = 8;
  solver::Limits limits;
  limits.nodes = 20'000'000;
  limits.tableEntries = std::size_t{1} << 25;
  TableDriver table(gameid::kFreecell);
  const Verdicts v = Check(table, kDeal, limits);
  EXPECT_EQ(v.library.verdict, fcscheck::Verdict::kUnsolvable) << v.library.error;
  ASSERT_EQ(v.ours.verdict, solver::Verdict::kWon);
  const auto back = std::find_if(v.ours.line.begin(), v.ours.line.end(), [](const solver::Step& s) {
    return s.kind == solver::Step::Kind::kDrag && s.pile >= kFirstFoundation &&
           s.pile < kFirstFoundation + 4 && s.target >= kColumns;
  });
  EXPECT_NE(back, v.ours.line.end());
  for (const solver::Step& step : v.ours.line) table.Ask(step.Command());
  EXPECT_TRUE(table.State()["won"].get<bool>());
}

}  // namespace
}  // namespace solvenna
