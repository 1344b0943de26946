/*
 * Turns a game position into a self-contained Problem and searches it on a private copy of the
 * game. Problems come from Capture, which reads a live table, or from DealProblem, which deals a
 * number on a copy; Solve then builds a new copy from the stored id and settings and hands it to
 * Search. A Problem that could not be made stays invalid, and Solve answers it with the default
 * Result: unknown, no line, zero nodes.
 */
#include "solver/solver.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "catalogue/game_factory.h"
#include "framework/game.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "solver/position.h"
#include "solver/search.h"

namespace solvenna::solver {

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kWon:
      return "won";
    case Verdict::kLost:
      return "lost";
    case Verdict::kUnknown:
      break;
  }
  return "unknown";
}

std::string Step::Command() const {
  std::string line =
      (kind == Kind::kTap ? "tap " : "drag ") + std::to_string(pile) + " " + std::to_string(index);
  if (kind == Kind::kDrag) line += " " + std::to_string(target);
  return line;
}

Problem Capture(Game& game) {
  Problem problem;
  if (game.IsFinished() || game.HasPendingMoves() || game.IsDragging()) return problem;
  problem.id = game.GetGameId();
  if (const Registry* settings = game.GetHost().registry) problem.settings = settings->Text();
  problem.position = EncodePosition(game);
  problem.valid = true;
  return problem;
}

namespace {

// A search copy of the game of `problem`, made with the settings it was captured with (one at a
// time: a game's making may read process-wide tables).
struct SearchGame {
  // The game holds pointers to this clock and these settings, so it is declared last and destroyed
  // first.
  ManualClock clock;
  Registry settings;
  std::unique_ptr<Game> game;
};

std::unique_ptr<SearchGame> MakeSearchGame(const Problem& problem) {
  static std::mutex making;
  // Held until the copy is returned; the searches themselves run outside the lock and may overlap.
  std::lock_guard<std::mutex> lock(making);
  auto made = std::make_unique<SearchGame>();
  if (!problem.settings.empty()) made->settings.LoadText(problem.settings);
  Host host;
  host.clock = &made->clock;
  host.registry = &made->settings;
  made->game = CreateGame(problem.id, host);
  if (made->game == nullptr) return nullptr;
  made->game->MakeSearchCopy();
  // Laid out as a table is: some families settle state of their rules while placing their piles.
  made->game->Init();
  return made;
}

}  // namespace

Problem DealProblem(GameId id, const std::string& settings, int number) {
  Problem problem;
  problem.id = id;
  problem.settings = settings;
  std::unique_ptr<SearchGame> copy = MakeSearchGame(problem);
  if (copy == nullptr) return Problem{};
  Game& game = *copy->game;
  game.Deal(number);
  // Landing moves can set off further automatic ones, so flushing repeats; the bound of 64 rounds
  // guarantees an end.
  for (int i = 0; i < 64 && game.HasPendingMoves(); ++i) game.FlushMoves();
  game.ResetForSearch();
  problem.position = EncodePosition(game);
  problem.valid = true;
  return problem;
}

Result Solve(const Problem& problem, const Limits& limits) {
  Result result;
  if (!problem.valid) return result;
  std::unique_ptr<SearchGame> copy = MakeSearchGame(problem);
  if (copy == nullptr) return result;
  Search search(*copy->game, limits);
  return search.Run(problem.position);
}

}  // namespace solvenna::solver
