// The hint, the winnability line and winnable random deals, on top of the solver service.
#include "shell/table_solver.h"

#include <QTimer>

#include <utility>
#include <vector>

#include "catalogue/game_session.h"
#include "framework/game.h"
#include "model/deck.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "render/table.h"

namespace solvenna {

namespace {

std::string SettingsText(const Game& game) {
  const Registry* registry = game.GetHost().registry;
  return registry != nullptr ? registry->Text() : std::string();
}

}  // namespace

TableSolver::TableSolver(GameSession& session, MessageBoxes* boxes, MessageSink& view)
    : session_(session), boxes_(boxes), view_(view), service_(std::make_unique<SolverService>()) {
  session_.hintCommand = [this] { Hint(); };
  session_.randomDealPicker = [this](GameId id) { return PickDeal(id); };
}

TableSolver::~TableSolver() {
  session_.hintCommand = nullptr;
  session_.randomDealPicker = nullptr;
}

void TableSolver::Hint() {
  Game* game = session_.CurrentGame();
  if (game == nullptr || game->IsDragging()) return;
  // Cards still flying land first (as for any command), so that the hint is for the table the
  // player will see.
  if (game->HasPendingMoves()) game->FlushMoves();
  solver::Problem problem = solver::Capture(*game);
  if (!problem.valid) return;
  const int number = game->gameNumber;
  service_->Solve(SolverService::kHint, std::move(problem), kHintNodes,
                  [this, game, number](const solver::Result& result) {
                    // Another game or deal since: the answer is for a table no longer there.
                    if (session_.CurrentGame() != game || game->gameNumber != number) return;
                    ShowHint(*game, result);
                  });
}

void TableSolver::ShowHint(Game& game, const solver::Result& result) {
  if (result.verdict == solver::Verdict::kLost) {
    if (boxes_ != nullptr) boxes_->Inform(MessageBoxes::kCaption, kNoWinningMove);
    return;
  }
  // Won: the first move of the winning line. Unknown: the first move towards the most promising
  // table the search met; none when it met nothing better than this one, and then nothing is
  // said (the position is not proven lost).
  if (result.line.empty()) return;
  const solver::Step& step = result.line.front();
  Game::HintMark mark;
  mark.pile = step.pile;
  mark.index = step.index;
  mark.target = step.kind == solver::Step::Kind::kDrag ? step.target : -1;
  if (!game.ShowHint(mark)) return;
  game.Render();
  const std::uint64_t serial = ++hintSerial_;
  QTimer::singleShot(kHintMs, service_.get(), [this, serial, gamePointer = &game] {
    if (serial != hintSerial_ || session_.CurrentGame() != gamePointer) return;
    gamePointer->ClearHint();
    gamePointer->Render();
  });
}

void TableSolver::Follow() {
  Game* game = session_.CurrentGame();
  if (game == nullptr) return;
  const bool busy = game->HasPendingMoves() || game->IsDragging();
  const bool otherTable = game != game_ || game->gameNumber != number_;
  bool redraw = false;
  if ((busy && !busy_) || otherTable) {
    // A move began, or another deal is on the table: what was searched for the table it leaves
    // no longer holds.
    service_->Cancel(SolverService::kHint);
    service_->Cancel(SolverService::kLive);
    if (otherTable) service_->Cancel(SolverService::kDeal);
    ++hintSerial_;
    if (game->HasHint()) {
      game->ClearHint();
      redraw = true;
    }
    liveLine_.clear();
    messageLine_.clear();
    if (otherTable && unprovenDeal_ >= 0) {
      if (game->gameNumber == unprovenDeal_) messageLine_ = kNoWinnableDeal;
      unprovenDeal_ = -1;
    }
    redraw = redraw || !game->TableNotes().empty() || !messageLine_.empty();
  }
  if (otherTable || (busy_ && !busy)) ++settled_;
  game_ = game;
  number_ = game->gameNumber;
  busy_ = busy;
  if (!solverChoices.showWinnability) {
    if (service_->Busy(SolverService::kLive)) service_->Cancel(SolverService::kLive);
    if (!liveLine_.empty()) {
      liveLine_.clear();
      redraw = true;
    }
  } else if (!busy && liveFor_ != settled_) {
    StartLive(*game);
  }
  if (redraw) ShowNotes(*game);
}

void TableSolver::StartLive(Game& game) {
  solver::Problem problem = solver::Capture(game);
  liveFor_ = settled_;
  if (!problem.valid) return;
  const std::uint64_t settled = settled_;
  service_->Solve(SolverService::kLive, std::move(problem), kLiveNodes,
                  [this, settled, gamePointer = &game](const solver::Result& result) {
                    if (settled != settled_ || session_.CurrentGame() != gamePointer) return;
                    switch (result.verdict) {
                      case solver::Verdict::kWon:
                        liveLine_ = kWinnable;
                        break;
                      case solver::Verdict::kLost:
                        liveLine_ = kNotWinnable;
                        break;
                      case solver::Verdict::kUnknown:
                        liveLine_.clear();
                        break;
                    }
                    ShowNotes(*gamePointer);
                  });
}

void TableSolver::ShowNotes(Game& game) {
  std::vector<std::string> lines;
  if (!liveLine_.empty()) lines.push_back(liveLine_);
  if (!messageLine_.empty()) lines.push_back(messageLine_);
  if (lines == game.TableNotes()) return;
  game.SetTableNotes(std::move(lines));
  game.Render();
}

bool TableSolver::PickDeal(GameId id) {
  Game* game = session_.CurrentGame();
  if (!solverChoices.winnableDealsOnly || game == nullptr || game->GetGameId() != id) {
    return false;
  }
  // Where the plain random deal would have started.
  const int first = DealSeed(-1, DefaultClock());
  service_->PickDeal(id, SettingsText(*game), first, [this, id](int number, bool won) {
    if (session_.CurrentId() != id) return;
    unprovenDeal_ = won ? -1 : number;
    view_.Post(Message{msg::kStartDeal, id, number, {}});
  });
  return true;
}

}  // namespace solvenna
