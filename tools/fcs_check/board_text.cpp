// The board text of one Freecell position, and the library's two passes over it.
#include "fcs_check/board_text.h"

#include <freecell-solver/fcs_user.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/game.h"
#include "games/freecell.h"
#include "model/card.h"

namespace solvenna::fcscheck {

namespace {

constexpr int kGroupMask = 0xF00;
constexpr int kCells = 4;
constexpr int kSuits = 4;
constexpr char kRankLetters[] = "A23456789TJQK";
// The letters of our suits 0 to 3 (spades, clubs, hearts, diamonds).
constexpr char kSuitLetters[] = "SCHD";

bool Spell(const Card& card, std::string& out) {
  if (card.faceDown != 0 || card.id < 0 || card.id >= kSuits * kRanks) return false;
  out += kRankLetters[card.Rank()];
  out += kSuitLetters[card.Suit()];
  return true;
}

}  // namespace

std::string BoardText(const Game& game) {
  if (game.GetGameId() != gameid::kFreecell || !game.pending.empty()) return {};
  std::vector<const Pile*> cells;
  std::vector<const Pile*> columns;
  std::array<int, kSuits> home{};
  for (const Pile* pile : game.piles) {
    switch (pile->kind & kGroupMask) {
      case freecellkind::kFreeCell:
        cells.push_back(pile);
        break;
      case freecellkind::kColumn:
        columns.push_back(pile);
        break;
      case freecellkind::kFoundation: {
        if (pile->cards.empty()) break;
        const Card& ace = pile->cards.front();
        if (ace.id < 0 || ace.id >= kSuits * kRanks) return {};
        home[static_cast<std::size_t>(ace.Suit())] = static_cast<int>(pile->cards.size());
        break;
      }
      default:  // the transit pile holds cards only while they fly
        if (!pile->cards.empty()) return {};
    }
  }
  if (cells.size() != kCells || columns.size() != FreecellGame::kColumns) return {};

  std::string text = "Foundations:";
  for (int suit : {2, 1, 3, 0}) {
    text += ' ';
    text += kSuitLetters[suit];
    text += '-';
    const int count = home[static_cast<std::size_t>(suit)];
    text += count == 0 ? '0' : kRankLetters[count - 1];
  }
  text += "\nFreecells:";
  for (const Pile* cell : cells) {
    text += ' ';
    if (cell->cards.empty()) {
      text += '-';
    } else if (cell->cards.size() != 1 || !Spell(cell->cards.front(), text)) {
      return {};
    }
  }
  text += '\n';
  for (const Pile* column : columns) {
    text += ':';
    for (const Card& card : column->cards) {
      text += ' ';
      if (!Spell(card, text)) return {};
    }
    text += '\n';
  }
  return text;
}

namespace {

// One search of the library: its method and its order of move kinds.
struct Scan {
  int method;
  const char* moves;
};

// The library's composite moves (runs of cards moved through the cells and empty columns, a
// column emptied into the cells ...), each kind by its letter, the foundation moves first.
constexpr const char* kCompositeMoves = "[01][23456789]";
// The quick pass: three searches over the composite moves taking turns on one board, so that
// the board one of them is slow on is solved by another.
constexpr Scan kQuickPass[] = {
    {FCS_METHOD_SOFT_DFS, kCompositeMoves},
    {FCS_METHOD_A_STAR, kCompositeMoves},
    {FCS_METHOD_RANDOM_DFS, kCompositeMoves},
};
// The library's moves that each take a single card: to a foundation from a column (0) or a
// cell (1), and from a column to an empty column (A), to a card of another column (B) or to a
// cell (C), from a cell to a card of a column (D) or to an empty column (E). Together they are
// every move of the game but a move between two cells.
constexpr Scan kExhaustivePass[] = {{FCS_METHOD_SOFT_DFS, "01ABCDE"}};

struct Instance {
  Instance() : handle(freecell_solver_user_alloc()) {}
  ~Instance() {
    if (handle != nullptr) freecell_solver_user_free(handle);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  void* handle;
};

// Sets our Freecell's rules; false (with `error`) when the library refuses them.
bool SetRules(void* handle, std::string& error) {
  if (freecell_solver_user_apply_preset(handle, "freecell") != FCS_PRESET_CODE_OK) {
    error = "the library has no freecell preset";
    return false;
  }
  if (freecell_solver_user_set_num_freecells(handle, kCells) != 0 ||
      freecell_solver_user_set_num_stacks(handle, FreecellGame::kColumns) != 0 ||
      freecell_solver_user_set_num_decks(handle, 1) != 0 ||
      freecell_solver_user_set_sequences_are_built_by_type(handle,
                                                           FCS_SEQ_BUILT_BY_ALTERNATE_COLOR) != 0 ||
      freecell_solver_user_set_empty_stacks_filled_by(handle, FCS_ES_FILLED_BY_ANY_CARD) != 0 ||
      freecell_solver_user_set_sequence_move(handle, 0) != 0) {
    error = "the library refused the Freecell rules";
    return false;
  }
  return true;
}

// One pass of `scans` over `board`. Every search keeps the positions it met and stops only when
// it has solved the board or expanded every position its moves reach.
// With `maxStates` above 0 it stops after holding that many positions (`stopped` set).
template <std::size_t N>
Verdict Pass(const std::string& board, const Scan (&scans)[N], std::int64_t maxStates,
             Answer& answer, bool& stopped) {
  stopped = false;
  Instance instance;
  if (instance.handle == nullptr) {
    answer.error = "the library could not allocate a solver";
    return Verdict::kError;
  }
  if (!SetRules(instance.handle, answer.error)) return Verdict::kError;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0 && freecell_solver_user_next_soft_thread(instance.handle) != 0) {
      answer.error = "the library refused another search";
      return Verdict::kError;
    }
    freecell_solver_user_set_solving_method(instance.handle, scans[i].method);
    char* message = nullptr;
    if (freecell_solver_user_set_depth_tests_order(instance.handle, 0, scans[i].moves, &message) !=
        0) {
      answer.error = std::string("the library refused the move order ") + scans[i].moves;
      if (message != nullptr) {
        answer.error += std::string(": ") + message;
        std::free(message);
      }
      return Verdict::kError;
    }
  }
  freecell_solver_user_limit_iterations_long(instance.handle, -1);  // no limit
  if (maxStates > 0) {
    freecell_solver_user_limit_num_states_in_collection_long(
        instance.handle, static_cast<fcs_int_limit_t>(maxStates));
  }
  const int code = freecell_solver_user_solve_board(instance.handle, board.c_str());
  answer.iterations += freecell_solver_user_get_num_times_long(instance.handle);
  switch (code) {
    case FCS_STATE_WAS_SOLVED:
      return Verdict::kSolvable;
    case FCS_STATE_IS_NOT_SOLVEABLE:
      return Verdict::kUnsolvable;
    case FCS_STATE_INVALID_STATE: {
      char text[512] = {};
      freecell_solver_user_get_invalid_state_error_into_string(instance.handle, text, 1);
      answer.error = std::string("the library refused the board: ") + text;
      return Verdict::kError;
    }
    case FCS_STATE_SUSPEND_PROCESS:
      stopped = true;
      answer.error = "the library stopped at " + std::to_string(maxStates) + " positions";
      return Verdict::kError;
    default:
      answer.error = "the library answered " + std::to_string(code);
      return Verdict::kError;
  }
}

}  // namespace

Answer Solve(const std::string& board, std::int64_t maxStates) {
  Answer answer;
  if (board.empty()) {
    answer.error = "no board";
    return answer;
  }
  // The composite moves are single-card moves run together, so a solution they find stands.
  bool stopped = false;
  answer.verdict = Pass(board, kQuickPass, maxStates, answer, stopped);
  if (answer.verdict == Verdict::kSolvable || (answer.verdict == Verdict::kError && !stopped)) {
    return answer;
  }
  // Not solved by the composite moves: the single-card moves settle it.
  answer.error.clear();
  answer.verdict = Pass(board, kExhaustivePass, maxStates, answer, stopped);
  return answer;
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSolvable:
      return "solvable";
    case Verdict::kUnsolvable:
      return "unsolvable";
    case Verdict::kError:
      break;
  }
  return "error";
}

}  // namespace solvenna::fcscheck
