// The solver: a search over the positions of any playable game that asks the game's own rules
// which moves are legal and plays them as the game does, automatic moves included. Nothing of a
// game's rules is written here a second time: the search plays taps and drags on a search copy
// of the game (Game::MakeSearchCopy) and reads the table it leaves.
//
// It knows the dealt order of face-down and stock cards: "won" means the position can be won with
// the cards as they lie. Budgets are counted in positions expanded, so a verdict is the same on
// every run and machine; a search can be cancelled at once from another thread.
//
//   solver::Problem problem = solver::Capture(game);       // on the game's own thread
//   solver::Result result = solver::Solve(problem, {});    // on any thread
//   if (result.verdict == solver::Verdict::kWon) ... result.line[0] is the first move
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "records/game_catalogue.h"

namespace solvenna {

class Game;

namespace solver {

enum class Verdict : std::uint8_t {
  kWon,      // a winning line was found (Result::line)
  kLost,     // every position reachable from here was searched: no win
  kUnknown,  // the budget ran out (or the search was cancelled) first
};
// "won", "lost", "unknown".
const char* VerdictName(Verdict verdict);

// One player action, as the headless driver spells it: a tap on card `index` of pile `pile`
// (index 0 of an empty pile), or a drag of the cards from `index` up of `pile` onto `target`.
// Piles are numbered as Game::piles holds them.
struct Step {
  enum class Kind : std::uint8_t { kTap, kDrag };
  Kind kind = Kind::kTap;
  int pile = 0;
  int index = 0;
  int target = -1;

  // "tap P I" or "drag P I Q".
  std::string Command() const;
  bool operator==(const Step&) const = default;
};

// The default budget: enough for most deals of most games, small enough that a hint on the
// player's table answers at once.
inline constexpr std::int64_t kDefaultNodes = 200000;

struct Limits {
  // Positions whose moves the search may expand.
  std::int64_t nodes = kDefaultNodes;
  // Positions the transposition table may hold (8 bytes each); a full table ends the search as
  // unknown, so memory stays bounded whatever the budget.
  std::size_t tableEntries = 3000000;
  // Set from any thread to stop the search at once (verdict unknown, `cancelled` set).
  const std::atomic<bool>* cancel = nullptr;
};

struct Result {
  Verdict verdict = Verdict::kUnknown;
  // Won: the winning line from the position. Unknown: the line towards the most promising
  // position the search met (possibly empty). Lost: empty.
  std::vector<Step> line;
  std::int64_t nodes = 0;
  bool cancelled = false;
};

// Everything a search needs, copied from a game so that it can run on another thread while the
// player goes on: the game, its options (the settings it was made with) and its position (every
// pile and the game's state words, in the solver's own compact form).
struct Problem {
  GameId id = 0;
  std::string settings;  // the settings document's text
  std::string position;
  bool valid = false;  // false: the game cannot be searched (finished, moves in flight)
};

// Takes the position of `game`, on the game's thread. Not valid while moves are in flight or a
// drag is open (call it once they have landed) or when the game is over; the game is unchanged.
Problem Capture(Game& game);

// The position of deal `number` of game `id` after the deal and its automatic moves, with the
// options of `settings` (a settings document's text; empty: the defaults), made on a copy of the
// game without touching any table: for choosing a winnable deal before it is dealt.
Problem DealProblem(GameId id, const std::string& settings, int number);

// Searches the position of `problem` (on a copy of the game made for this call).
Result Solve(const Problem& problem, const Limits& limits);

}  // namespace solver
}  // namespace solvenna
