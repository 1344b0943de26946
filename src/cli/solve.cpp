/*
 * Solves a range of deals of one game on several threads and prints a JSON line for each solved
 * deal, then one with the totals. The arguments become a SolveOptions that the workers only read.
 * Each worker plays its deals on a driver of its own, passes the captured table to the solver and
 * stores the outcome in that deal's slot. An atomic counter hands out the deals, while a mutex and
 * a condition variable guard the slots and wake the main thread, which prints them in deal order.
 */
#include "cli/solve.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/game_factory.h"
#include "cli/play.h"
#include "framework/game.h"
#include "platform/binary_io.h"
#include "solver/solver.h"

namespace solvenna {

namespace {

constexpr char kUsage[] =
    "usage: solvenna-solve GAME FIRST[-LAST] [--nodes N] [--threads N] [--moves] [--after FILE]\n";

struct SolveOptions {
  int game = 0;
  int first = 0;
  int last = 0;
  long long nodes = solver::kDefaultNodes;
  // 0 means as many as the hardware reports, settled in RunSolve.
  int threads = 0;
  bool moves = false;
  std::vector<std::string> after;  // driver command lines played after each deal
};

bool ParseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would make a
  // good number fail.
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

// Both bounds are allowed values, and `value` is left alone on failure.
bool ParseInt(const std::string& text, int min, int max, int& value) {
  long long v = 0;
  if (!ParseNumber(text, v) || v < min || v > max) return false;
  value = static_cast<int>(v);
  return true;
}

bool ReadAfterFile(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path);
  if (!bytes) {
    error = "cannot read " + path;
    return false;
  }
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines are added to those already there, so several --after files are played one after the
    // other. The file is read once, before any worker starts.
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  }
  return true;
}

bool ParseArguments(int argc, char** argv, SolveOptions& options, std::string& error) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--moves") {
      options.moves = true;
    } else if (a == "--nodes" || a == "--threads" || a == "--after") {
      if (!hasValue) {
        error = a + " needs a value";
        return false;
      }
      const std::string v = argv[++i];
      if (a == "--nodes" && (!ParseNumber(v, options.nodes) || options.nodes < 1)) {
        error = "--nodes takes a positive number";
        return false;
      }
      if (a == "--threads" && !ParseInt(v, 1, 1024, options.threads)) {
        error = "--threads takes 1 to 1024";
        return false;
      }
      if (a == "--after" && !ReadAfterFile(v, options.after, error)) return false;
    } else if (!a.empty() && a[0] == '-' && a.size() > 1 && !std::isdigit(a[1])) {
      // A lone dash or a dash before a digit does not come here but joins the plain arguments, so
      // a range of `-5` is refused below as a bad deal.
      error = "unknown option " + a;
      return false;
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() != 2) {
    error = "give a game and a deal range";
    return false;
  }
  if (!ParseInt(plain[0], 0, 1 << 30, options.game) || !IsValidGameId(options.game)) {
    error = "no game " + plain[0];
    return false;
  }
  if (!IsPlayable(options.game)) {
    error = std::string(GetGameName(options.game)) + " cannot be played yet";
    return false;
  }
  const std::string& range = plain[1];
  // Searching from the second character keeps a leading minus from passing as the separator.
  // "10-25" gives "10" and "25"; "7" has no dash and is both first and last; "10-" leaves an empty
  // last, which ParseInt refuses.
  const std::size_t dash = range.find('-', 1);
  const std::string first = range.substr(0, dash);
  const std::string last = dash == std::string::npos ? first : range.substr(dash + 1);
  if (!ParseInt(first, 0, 999999, options.first) || !ParseInt(last, 0, 999999, options.last) ||
      options.last < options.first) {
    error = "deals are FIRST or FIRST-LAST, 0 to 999999, FIRST not above LAST";
    return false;
  }
  return true;
}

struct DealOutcome {
  solver::Result result;
  long long ms = 0;
  std::string error;  // a failed --after line
  // Written and read under the lock shared with the main thread; true once the slot holds its
  // final outcome.
  bool done = false;
};

std::string OutcomeLine(int deal, const DealOutcome& o, bool moves) {
  std::string line = "{\"deal\":" + std::to_string(deal) + ",\"verdict\":\"" +
                     solver::VerdictName(o.result.verdict) +
                     "\",\"nodes\":" + std::to_string(o.result.nodes) +
                     ",\"ms\":" + std::to_string(o.ms);
  if (moves) {
    line += ",\"moves\":[";
    for (std::size_t i = 0; i < o.result.line.size(); ++i) {
      if (i > 0) line += ",";
      line += "\"" + o.result.line[i].Command() + "\"";
    }
    line += "]";
  }
  return line + "}";
}

// One worker: its own driver (made one at a time: making one sets the process's display scale),
// dealing and solving the deals it takes from `next`.
void Work(const SolveOptions& options, std::atomic<int>& next, std::vector<DealOutcome>& outcomes,
          std::mutex& lock, std::condition_variable& finished) {
  std::unique_ptr<PlayDriver> driver;
  {
    static std::mutex making;
    std::lock_guard<std::mutex> guard(making);
    driver = std::make_unique<PlayDriver>(PlayOptions{});
    driver->Execute("game " + std::to_string(options.game));
  }
  solver::Limits limits;
  limits.nodes = options.nodes;
  // Taking and counting up are one atomic step, so no deal goes to two workers. Each worker stops
  // on a number past the last, so the counter ends above it by the number of workers.
  for (int deal = next++; deal <= options.last; deal = next++) {
    DealOutcome outcome;
    driver->Execute("deal " + std::to_string(deal));
    for (const std::string& line : options.after) {
      const std::string answer = driver->Execute(line);
      // A refused command answers with an object whose first key is "error". Other answers pass,
      // even {"dragged":false}. The first failed line ends the deal, which is then not solved.
      if (answer.rfind("{\"error\"", 0) == 0) {
        outcome.error = "deal " + std::to_string(deal) + ": " + line + ": " + answer;
        break;
      }
    }
    if (outcome.error.empty()) {
      const auto start = std::chrono::steady_clock::now();
      // Fetched after the --after lines, as a `game` command among them replaces the game.
      Game* game = driver->CurrentGame();
      const solver::Problem problem = game != nullptr ? solver::Capture(*game) : solver::Problem{};
      outcome.result = solver::Solve(problem, limits);
      // A game the --after lines played to its end is decided already: won, or lost for want of
      // moves by the game's own reckoning.
      if (game != nullptr && game->IsFinished() && !game->HasPendingMoves()) {
        outcome.result.verdict = game->IsWon() ? solver::Verdict::kWon : solver::Verdict::kLost;
      }
      outcome.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    }
    std::lock_guard<std::mutex> guard(lock);
    outcomes[static_cast<std::size_t>(deal - options.first)] = std::move(outcome);
    // Set after the move, which overwrites the whole slot including this flag, and under the same
    // lock, so the main thread cannot see a finished slot without its result.
    outcomes[static_cast<std::size_t>(deal - options.first)].done = true;
    finished.notify_all();
  }
}

}  // namespace

int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err) {
  SolveOptions options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    err << "solvenna-solve: " << error << "\n" << kUsage;
    return 2;
  }
  const int deals = options.last - options.first + 1;
  // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
  int threads = options.threads > 0
                    ? options.threads
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // More threads than deals would only build drivers with nothing to solve.
  threads = std::min(threads, deals);
  const auto start = std::chrono::steady_clock::now();
  std::vector<DealOutcome> outcomes(static_cast<std::size_t>(deals));
  std::atomic<int> next{options.first};
  std::mutex lock;
  std::condition_variable finished;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // A thread copies its arguments unless they are wrapped in ref or cref; here all workers must
    // share one counter, lock and set of slots. These are locals of this function, so the workers
    // must be joined before it returns.
    workers.emplace_back(Work, std::cref(options), std::ref(next), std::ref(outcomes),
                         std::ref(lock), std::ref(finished));
  }
  // Lines go out in deal order as soon as each deal and those before it are done.
  int won = 0;
  int lost = 0;
  int unknown = 0;
  int status = 0;
  const bool progress = deals >= 20;
  auto lastProgress = start;
  for (int i = 0; i < deals; ++i) {
    DealOutcome outcome;
    {
      std::unique_lock<std::mutex> guard(lock);
      // The condition is checked before waiting and again at each wake-up, since any deal wakes
      // this thread. If the third deal is done before the second, it waits in its slot until its
      // turn.
      finished.wait(guard, [&] { return outcomes[static_cast<std::size_t>(i)].done; });
      // Moved out so that the printing below does not hold up the workers.
      outcome = std::move(outcomes[static_cast<std::size_t>(i)]);
    }
    if (!outcome.error.empty()) {
      err << "solvenna-solve: " << outcome.error << "\n";
      // One failed deal does not stop the rest, but it gets no JSON line and no place in the
      // tallies, so won, lost and unknown can add up to less than the number of deals.
      status = 1;
      continue;
    }
    switch (outcome.result.verdict) {
      case solver::Verdict::kWon:
        ++won;
        break;
      case solver::Verdict::kLost:
        ++lost;
        break;
      case solver::Verdict::kUnknown:
        ++unknown;
        break;
    }
    out << OutcomeLine(options.first + i, outcome, options.moves) << "\n";
    const auto now = std::chrono::steady_clock::now();
    // Progress goes to the error stream, apart from the answers: for 20 deals or more, at most
    // about twice a second, and once more after the last deal.
    if (progress && (now - lastProgress > std::chrono::milliseconds(500) || i + 1 == deals)) {
      lastProgress = now;
      err << "solvenna-solve: " << (i + 1) << " of " << deals << " deals, " << won << " won, "
          << lost << " lost, " << unknown << " unknown\n";
    }
  }
  // The last worker may still be notifying when its outcome has already been printed, so the lock
  // and the condition must live until it has ended.
  for (std::thread& w : workers) w.join();
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
  out << "{\"game\":" << options.game << ",\"deals\":" << deals << ",\"won\":" << won
      << ",\"lost\":" << lost << ",\"unknown\":" << unknown << ",\"ms\":" << ms << "}\n";
  out.flush();
  return status;
}

}  // namespace solvenna
