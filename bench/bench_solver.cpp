// The solver's figures, one thread: the deal sets the issue of the solver names, and deals 1-20
// of every playable game with verdict counts and times. Numbers are for people; nothing is
// asserted.
//
//   solvenna_solver_bench [freecell|klondike|spider|every] ...   (default: all four)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "solver/solver.h"

namespace {

using namespace solvenna;

// Counts and times for a run of deals. Each deal adds one entry to ms and one to exactly one of
// the three verdict counts; totalMs is the sum of ms.
struct Figures {
  int won = 0;
  int lost = 0;
  int unknown = 0;
  double totalMs = 0;
  std::vector<double> ms;
  long long nodes = 0;
};

// Both ends are included, so 1 to 20 solves twenty deals. The clock starts before DealProblem, so
// each time covers setting up the problem as well as the search.
Figures Run(GameId id, const std::string& settings, int first, int last) {
  Figures f;
  for (int deal = first; deal <= last; ++deal) {
    const auto start = std::chrono::steady_clock::now();
    const solver::Problem problem = solver::DealProblem(id, settings, deal);
    const solver::Result result = solver::Solve(problem, solver::Limits{});
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    f.totalMs += ms;
    f.ms.push_back(ms);
    f.nodes += result.nodes;
    switch (result.verdict) {
      case solver::Verdict::kWon:
        ++f.won;
        break;
      case solver::Verdict::kLost:
        ++f.lost;
        break;
      case solver::Verdict::kUnknown:
        ++f.unknown;
        break;
    }
  }
  return f;
}

void Print(const char* what, const Figures& f) {
  // Sorted as a copy, which leaves the caller's figures in deal order.
  std::vector<double> ms = f.ms;
  std::sort(ms.begin(), ms.end());
  // With an even count this is the upper of the two middle times: for 20 deals it is index 10, the
  // eleventh smallest.
  const double median = ms.empty() ? 0 : ms[ms.size() / 2];
  const double worst = ms.empty() ? 0 : ms.back();
  std::printf("%-28s won %4d lost %4d unknown %4d  total %9.0f ms  median %7.1f ms  max %8.0f ms\n",
              what, f.won, f.lost, f.unknown, f.totalMs, median, worst);
  // Flushed after each row so that progress shows during long sets even when the output goes to a
  // pipe or file.
  std::fflush(stdout);
}

// Builds the settings text for one changed option by writing it to a temporary registry, so the
// text has the registry's own format.
std::string WithValue(const char* game, const char* name, std::uint32_t value) {
  Registry settings;
  settings.SetDword(SettingsKeyPath(game), name, value);
  return settings.Text();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sets(argv + 1, argv + argc);
  if (sets.empty()) sets = {"freecell", "klondike", "spider", "every"};
  for (const std::string& set : sets) {
    if (set == "freecell") Print("Freecell 1-1000", Run(gameid::kFreecell, "", 1, 1000));
    if (set == "klondike") {
      Print("Klondike draw one 1-100",
            Run(gameid::kKlondike, WithValue("Klondike", "Draws", 1), 1, 100));
    }
    if (set == "spider") {
      Print("Spider four suits 1-20", Run(gameid::kSpider, WithValue("Spider", "Suits", 4), 1, 20));
    }
    if (set == "every") {
      // Collects the individual times of every game, so the closing median is taken over deals and
      // not over the games' medians.
      Figures all;
      for (GameId id = 1; id <= kGameCount; ++id) {
        if (!IsPlayable(id)) continue;
        const Figures f = Run(id, "", 1, 20);
        char label[64];
        const std::string name(GetGameName(id));
        // Three digits, a space and at most 23 characters of name make 27, which fits the
        // 28-column label in Print.
        std::snprintf(label, sizeof label, "%3d %.23s", id, name.c_str());
        Print(label, f);
        all.won += f.won;
        all.lost += f.lost;
        all.unknown += f.unknown;
        all.totalMs += f.totalMs;
        all.ms.insert(all.ms.end(), f.ms.begin(), f.ms.end());
      }
      Print("every game, deals 1-20", all);
    }
  }
  return 0;
}
