// What the solver does for the player at the table: the hint, the line saying whether the
// position can still be won, and random deals that can be won. Every search runs on the
// SolverService's threads; the table only ever waits for the event loop, and a move the player
// begins cancels the searches of the position it leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/game_catalogue.h"
#include "shell/solver_service.h"

namespace solvenna {

class Game;
class GameSession;
class MessageBoxes;
class MessageSink;

class TableSolver {
 public:
  static constexpr char kNoWinningMove[] = "No winning move from here.";
  static constexpr char kWinnable[] = "Winnable";
  static constexpr char kNotWinnable[] = "Not winnable from here";
  static constexpr char kNoWinnableDeal[] = "No winnable deal found in time";
  // How long a hint stays outlined.
  static constexpr int kHintMs = 1000;
  // A hint's budget: ready in well under a tenth of a second on most games' dealt tables
  // (bench/bench_hint.cpp measures it).
  static constexpr std::int64_t kHintNodes = 2500;
  // The winnability line searches as long as the command-line solver does by default: it runs
  // behind the player's back and stops at their next move.
  static constexpr std::int64_t kLiveNodes = solver::kDefaultNodes;

  // `view` receives the deal a winnable pick chose. The session's hint and random-deal hooks are
  // set here.
  TableSolver(GameSession& session, MessageBoxes* boxes, MessageSink& view);
  ~TableSolver();
  TableSolver(const TableSolver&) = delete;
  TableSolver& operator=(const TableSolver&) = delete;

  // The hint command: the position is searched and the first move of the line shown.
  void Hint();
  // After every event the view handled: a move that began cancels the searches and clears what
  // they showed; a table that settled is searched for the winnability line when it is shown.
  void Follow();
  SolverService& Service() { return *service_; }

 private:
  // True when the deal is taken over (winnable deals only is on).
  bool PickDeal(GameId id);
  void ShowHint(Game& game, const solver::Result& result);
  void StartLive(Game& game);
  // Puts the winnability line and the message line on the table.
  void ShowNotes(Game& game);

  GameSession& session_;
  MessageBoxes* boxes_;
  MessageSink& view_;
  // No child of the view: it is made while the view is, and a child would reach the view's
  // event handler before the view is whole. Also the hint timer's context.
  std::unique_ptr<SolverService> service_;
  // The table Follow saw last: which game and deal, and whether moves were under way.
  const Game* game_ = nullptr;
  int number_ = -1;
  bool busy_ = true;
  // Settled tables count up; the winnability line belongs to one of them.
  std::uint64_t settled_ = 0;
  std::uint64_t liveFor_ = 0;
  std::uint64_t hintSerial_ = 0;
  std::string liveLine_;
  std::string messageLine_;
  // A pick that found no winnable deal in time: its deal says so once it is on the table.
  int unprovenDeal_ = -1;
};

}  // namespace solvenna
