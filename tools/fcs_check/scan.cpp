// solvenna-fcs-scan FIRST LAST [POSITIONS]: deals our Freecell deals FIRST to LAST through the
// headless driver and has Debian's Freecell Solver library solve each one. Prints one line per deal
// the library proves unsolvable ("N unsolvable ITERATIONS"), a line on standard error for each deal
// it could not answer (POSITIONS, 1500000 by default, bounds the positions the library may hold
// for one deal, about a kilobyte each), and a summary line last. A one-off tool: run ranges side by
// side in separate processes to use more cores.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "cli/play.h"
#include "fcs_check/board_text.h"
#include "records/game_catalogue.h"

namespace {

// About 1.5 GB of the library's positions: a scan in each of a few processes side by side stays
// within the machine. A deal that needs more is left unanswered.
constexpr long kDefaultMaxStates = 1'500'000;

bool ParseDeal(const char* text, long& value) {
  try {
    std::size_t used = 0;
    value = std::stol(text, &used);
    return used == std::string(text).size() && value >= 1;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace solvenna;
  long first = 0;
  long last = 0;
  long maxStates = kDefaultMaxStates;
  if ((argc != 3 && argc != 4) || !ParseDeal(argv[1], first) || !ParseDeal(argv[2], last) ||
      last < first || (argc == 4 && !ParseDeal(argv[3], maxStates))) {
    std::cerr << "usage: solvenna-fcs-scan FIRST LAST [POSITIONS]   (deal numbers from 1, FIRST "
                 "<= LAST)\n";
    return 2;
  }
  PlayDriver driver(PlayOptions{});
  if (driver.Execute("game " + std::to_string(gameid::kFreecell)).find("error") !=
      std::string::npos) {
    std::cerr << "solvenna-fcs-scan: Freecell cannot be opened\n";
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  long solvable = 0;
  long unsolvable = 0;
  long errors = 0;
  constexpr long kProgressEvery = 10000;
  for (long deal = first; deal <= last; ++deal) {
    driver.Execute("deal " + std::to_string(deal));
    const fcscheck::Answer answer =
        fcscheck::Solve(fcscheck::BoardText(*driver.CurrentGame()), maxStates);
    switch (answer.verdict) {
      case fcscheck::Verdict::kSolvable:
        ++solvable;
        break;
      case fcscheck::Verdict::kUnsolvable:
        ++unsolvable;
        std::cout << deal << " unsolvable " << answer.iterations << std::endl;
        break;
      case fcscheck::Verdict::kError:
        ++errors;
        std::cerr << deal << " error: " << answer.error << '\n';
        break;
    }
    if ((deal - first + 1) % kProgressEvery == 0) {
      std::cerr << "solvenna-fcs-scan: " << deal << " reached\n";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "deals " << first << "-" << last << ": " << (last - first + 1) << " scanned, "
            << solvable << " solvable, " << unsolvable << " unsolvable, " << errors
            << " unanswered, " << seconds << " s" << std::endl;
  return errors == 0 ? 0 : 1;
}
