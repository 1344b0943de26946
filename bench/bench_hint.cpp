// The time to a hint: for every playable game, the table of deals 1-20 as dealt is searched with
// the window's hint budget, one deal after another on one thread, and the median and slowest
// times per game are printed with the verdicts. Numbers are for people; nothing is asserted.
//   solvenna_hint_bench [NODES]   (default: the window's hint budget)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "records/game_catalogue.h"
#include "shell/table_solver.h"
#include "solver/solver.h"

int main(int argc, char** argv) {
  using namespace solvenna;
  const long long nodes = argc > 1 ? std::atoll(argv[1]) : TableSolver::kHintNodes;
  if (nodes < 1) {
    std::fprintf(stderr, "usage: solvenna_hint_bench [NODES]\n");
    return 2;
  }
  constexpr int kDeals = 20;
  std::vector<double> medians;
  int games = 0;
  int fast = 0;
  std::printf("hint budget %lld nodes, deals 1-%d\n", nodes, kDeals);
  std::printf("%4s %-28s %9s %9s %4s %4s %4s %5s\n", "id", "game", "median ms", "max ms", "won",
              "lost", "unkn", "moves");
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    if (!IsPlayable(id)) continue;
    std::vector<double> times;
    int won = 0;
    int lost = 0;
    int unknown = 0;
    int withMove = 0;
    for (int deal = 1; deal <= kDeals; ++deal) {
      const solver::Problem problem = solver::DealProblem(id, {}, deal);
      solver::Limits limits;
      limits.nodes = nodes;
      const auto start = std::chrono::steady_clock::now();
      const solver::Result result = solver::Solve(problem, limits);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      won += result.verdict == solver::Verdict::kWon;
      lost += result.verdict == solver::Verdict::kLost;
      unknown += result.verdict == solver::Verdict::kUnknown;
      withMove += !result.line.empty();
    }
    std::sort(times.begin(), times.end());
    const double median = (times[kDeals / 2 - 1] + times[kDeals / 2]) / 2;
    medians.push_back(median);
    ++games;
    fast += median < 100;
    std::printf("%4d %-28.28s %9.1f %9.1f %4d %4d %4d %5d\n", id,
                std::string(GetGameName(id)).c_str(), median, times.back(), won, lost, unknown,
                withMove);
  }
  std::sort(medians.begin(), medians.end());
  std::printf(
      "%d games, %d with a median under 100 ms; median of the medians %.1f ms, slowest "
      "median %.1f ms\n",
      games, fast, medians.empty() ? 0.0 : medians[medians.size() / 2],
      medians.empty() ? 0.0 : medians.back());
  return 0;
}
