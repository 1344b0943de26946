// Freecell positions in the board text of Debian's Freecell Solver library, and that library's
// verdict on them: an outside check on our own solver.
#pragma once

#include <cstdint>
#include <string>

namespace solvenna {

class Game;

namespace fcscheck {

// The position on `game` (our Freecell) as the library reads a board: one line per column,
// bottom card first, after a "Foundations:" and a "Freecells:" line. Cards are written rank then
// suit ("TH", "KS"); an empty cell is "-". Empty when `game` is not our Freecell or a pile holds
// a card the text cannot spell (a face-down card, a card of no suit, cards in flight).
std::string BoardText(const Game& game);

enum class Verdict : std::uint8_t {
  kSolvable,    // the library found a solution
  kUnsolvable,  // the library searched every position reachable by single-card moves
  kError,       // the board was refused or the search stopped short (Answer::error says why)
};

struct Answer {
  Verdict verdict = Verdict::kError;
  // Positions the library checked, over both of its passes.
  std::int64_t iterations = 0;
  std::string error;
};

// Solves `board` with the library set to our Freecell's rules: four cells, eight columns, one
// deck, alternate colours down, any card on an empty column. A quick pass over the library's
// composite moves answers most boards; a board it leaves unsolved is searched again over every
// single-card move with no iteration limit, so "unsolvable" is proven over the whole space.
// `maxStates` above 0 bounds the positions (about a kilobyte each) either pass may hold; a pass
// that reaches it leaves the board unanswered (an error).
Answer Solve(const std::string& board, std::int64_t maxStates = 0);

const char* VerdictName(Verdict verdict);

}  // namespace fcscheck
}  // namespace solvenna
