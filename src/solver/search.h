// The search behind Solve: a best-first search over positions, the most promising table first,
// with a transposition table of the positions already met. Every position is set on one search
// copy of the game, whose own rules say which taps and drags do something and what they leave.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "solver/solver.h"

namespace solvenna {

class Game;
class Pile;

namespace solver {

// A set of position hashes that grows up to a bound: 8 bytes a position, no pointers.
class SeenTable {
 public:
  explicit SeenTable(std::size_t limit);
  // True when `hash` was not in the set and is now; false when it was, or the set is full (then
  // Full() says so).
  bool Insert(std::uint64_t hash);
  bool Full() const { return full_; }
  std::size_t Count() const { return count_; }

 private:
  void Grow();
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
  std::size_t limit_;
  bool full_ = false;
};

class Search {
 public:
  Search(Game& game, const Limits& limits);
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  Result Run(const std::string& start);

  // The moves that do something from the position now on the game: a tap on the top card of
  // every pile the stylus reaches, and every drag of a run the game lets go (from a card the stylus
  // can touch) onto every pile whose rule takes it (asked on a copy of the cards, the table
  // unchanged).
  std::vector<Step> Candidates();
  // Plays `step` on the game as it stands and lands every move it queued (automatic ones too);
  // false when it queued no move (a family may still have set its table straight from a tap).
  // Either way the game is left ready for the next step, and Ended() says whether it ended
  // there (won, or lost for want of moves).
  bool Play(const Step& step);
  bool Ended() const { return ended_; }
  // How promising the table now on the game looks: cards on foundations first, then hidden
  // cards, empty columns and cells, cards lying in order.
  int Score();

 private:
  // A position met: the node it was reached from and the move that led there. Only expanded
  // nodes keep their table (in `positions_`); a node waiting in the open list is reached again
  // from its parent's table when its turn comes, so memory grows by a few bytes per position met
  // and a table per position expanded.
  struct Node {
    static constexpr std::uint32_t kNoPosition = 0xFFFFFFFF;
    std::uint32_t parent = 0;
    std::uint32_t depth = 0;
    std::uint32_t position = kNoPosition;
    std::uint16_t index = 0;
    std::uint8_t pile = 0;
    std::uint8_t target = 0xFF;  // 0xFF: none (a tap)
    Step ToStep() const;
  };
  static Node MakeNode(std::uint32_t parent, std::uint32_t depth, const Step& step);
  enum class Outcome { kSearched, kWon, kStopped };
  // Plays every candidate of node `id`: the positions not met before join the open list. kWon
  // (with the winning node in `won`) as soon as one wins; kStopped when cancelled or the table is
  // full.
  Outcome Expand(std::uint32_t id, std::uint32_t& won);
  // Sets the table of node `id` on the game (played again from its parent's when it has none
  // yet, and then kept); false when that fails.
  bool Reach(std::uint32_t id);
  std::vector<Step> LineTo(std::uint32_t id) const;
  // One search from `start` with nodes waiting at their worth less `depthWeight` per move, until
  // won, searched through, stopped or `budget` nodes expanded (counted in `nodes`).
  Outcome RunPhase(const std::string& start, int depthWeight, std::int64_t budget,
                   std::int64_t& nodes, std::uint32_t& won);
  // The transposition key of the table now on the game: what its rules can read of it, hashed
  // (score-only state words and the buried cards of closed foundations left out).
  std::uint64_t TableKey();
  bool Cancelled() const;

  Game& game_;
  Limits limits_;
  SeenTable seen_;
  std::vector<Node> nodes_;
  std::vector<std::string> positions_;
  // The nodes waiting to be expanded, the best first; of equals, the newest (the deepest).
  std::priority_queue<std::pair<int, std::uint32_t>> open_;
  int bestScore_ = 0;
  std::uint32_t best_ = 0;
  // Score's cache: for each pile, the cards (a bit per id) a foundation would take from it now,
  // and the foundations' counts and tops it was taken at.
  void UpdateWanted();
  std::vector<std::uint64_t> wanted_;
  std::uint64_t wantedSignature_ = 0;
  bool ended_ = false;
  int depthWeight_ = 0;
  std::vector<bool> scoreOnly_;  // per state word
  std::string keyScratch_;
};

}  // namespace solver
}  // namespace solvenna
