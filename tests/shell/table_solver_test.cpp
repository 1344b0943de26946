// The solver at the real window on Qt's offscreen platform: the hint outlined and nothing moved,
// the box for a table that cannot be won, the winnability line and its cancelling, a slow search
// the window never waits for, and winnable random deals with their fallback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/game.h"
#include "games/freecell.h"
#include "model/card_art.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "render/table.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/start_up.h"
#include "solver/solver.h"

namespace solvenna {
namespace {

// Every pile's cards as (id, face) pairs.
using Piles = std::vector<std::vector<std::pair<int, int>>>;

// Waits, with the event loop running, until `done` holds or five seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QTest::qWait(5);
  return done();
}

bool Shows(const Game& game, const std::string& text) {
  const auto& texts = game.OverlayTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A search that only ends when it is cancelled, counting its starts and its cancels.
struct SlowSearch {
  std::atomic<int> started{0};
  std::atomic<int> cancelled{0};
  SolverService::SolveFunction Function() {
    return [this](const solver::Problem&, const solver::Limits& limits) {
      ++started;
      while (limits.cancel == nullptr || !limits.cancel->load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ++cancelled;
      solver::Result result;
      result.cancelled = true;
      return result;
    };
  }
};

class TableSolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    registry_ = std::make_unique<Registry>(dir_.filePath("registry.json").toStdString());
    ShellPaths paths;
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    paths.saveDir = dir_.filePath("saves").toStdString();
    ASSERT_TRUE(QFileInfo(QString::fromStdString(paths.skinDir + "/Cards.png")).isFile());
    WriteInstallationValues(*registry_, paths);
    frame_ = std::make_unique<MainFrame>(*registry_, SOLVENNA_BUILD_SKIN_DIR, 480);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    if (frame_->Session().CurrentId() != gameid::kFreecell) {
      ASSERT_TRUE(frame_->Session().SwitchTo(gameid::kFreecell));
    }
    DealAtOnce(1);
  }
  void TearDown() override {
    frame_.reset();
    solverChoices = SolverChoices{};
  }

  Game& Table() { return *frame_->View().CurrentGame(); }
  TableSolver& Solver() { return frame_->View().Solver(); }
  void DealAtOnce(int number) {
    frame_->View().Sink().Post(Message{msg::kStartDeal, gameid::kFreecell, number, {}});
    ASSERT_TRUE(WaitFor([&] { return Table().gameNumber == number; }));
    Land();
  }
  void Land() {
    Table().FlushMoves();
    Table().Render();
    QTest::qWait(GameView::kTimerMs * 2);
  }
  Piles Cards() {
    Piles piles;
    for (const Pile* p : Table().piles) {
      piles.emplace_back();
      for (const Card& c : p->cards) piles.back().emplace_back(c.id, c.faceDown);
    }
    return piles;
  }
  void Command(int command) {
    frame_->View().Sink().Post(Message{msg::kCommand, command, 0, {}});
    QTest::qWait(1);
  }
  // Plays the first move of a winning line through the window's mouse, as a player would.
  void PlayAMove() {
    solver::Limits limits;
    const solver::Result result = solver::Solve(solver::Capture(Table()), limits);
    ASSERT_FALSE(result.line.empty());
    const solver::Step step = result.line.front();
    const Piles before = Cards();
    const Point origin = Table().TableOrigin();
    auto at = [&](const Pile& pile, int index) {
      Point corner;
      if (!pile.GetCardPos(index, corner)) corner = Point{pile.x, pile.y};
      return QPoint(origin.x + corner.x + cardWidth / 2, origin.y + corner.y + 3 * displayScale);
    };
    const Pile& from = *Table().piles[static_cast<std::size_t>(step.pile)];
    const QPoint start = at(from, step.index);
    if (step.kind == solver::Step::Kind::kTap) {
      QTest::mouseClick(&frame_->View(), Qt::LeftButton, Qt::NoModifier, start);
    } else {
      const Pile& to = *Table().piles[static_cast<std::size_t>(step.target)];
      const QPoint end = at(to, std::max(0, to.Count() - 1)) + QPoint(0, cardHeight / 3);
      QTest::mousePress(&frame_->View(), Qt::LeftButton, Qt::NoModifier, start);
      // Moves with the button held, a few pixels first: the drag lifts what lies under its start.
      auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, frame_->View().mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame_->View(), &move);
      };
      moveTo(start + QPoint(0, Game::kDragThreshold));
      for (int i = 1; i <= 8; ++i) moveTo(start + (end - start) * i / 8);
      QTest::qWait(2 * GameView::kTimerMs);
      QTest::mouseRelease(&frame_->View(), Qt::LeftButton, Qt::NoModifier, end);
    }
    Land();
    ASSERT_NE(Cards(), before) << step.Command();
  }

  QTemporaryDir dir_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(TableSolverTest, KeyHOutlinesAMoveOfAWinningLineForASecondAndMovesNothing) {
  const Piles before = Cards();
  QTest::keyClick(frame_.get(), Qt::Key_H);
  ASSERT_TRUE(WaitFor([&] { return Table().HasHint(); }));
  EXPECT_EQ(Cards(), before);
  EXPECT_FALSE(Table().HasPendingMoves());

  // The move shown starts a line the solver wins with.
  const Game::HintMark mark = Table().Hint();
  solver::Limits limits;
  const solver::Result line = solver::Solve(solver::Capture(Table()), limits);
  ASSERT_EQ(line.verdict, solver::Verdict::kWon);
  const solver::Step& first = line.line.front();
  EXPECT_EQ(mark.pile, first.pile);
  EXPECT_EQ(mark.index, first.index);
  EXPECT_EQ(mark.target, first.kind == solver::Step::Kind::kDrag ? first.target : -1);

  // Drawn just outside the cards to move, in the table's text colour.
  const Pile& from = *Table().piles[static_cast<std::size_t>(mark.pile)];
  Point corner;
  ASSERT_TRUE(from.GetCardPos(mark.index, corner));
  const Point origin = Table().TableOrigin();
  const int s = displayScale;
  const QImage screen = frame_->View().grab().toImage();
  const QPoint edge(origin.x + corner.x - s, origin.y + corner.y + cardHeight / 2);
  EXPECT_EQ(screen.pixel(edge) & 0xFFFFFF, tableTextColour & 0xFFFFFF);

  QTest::qWait(TableSolver::kHintMs + 300);
  EXPECT_FALSE(Table().HasHint());
  EXPECT_EQ(Cards(), before);
}

TEST_F(TableSolverTest, ATableThatCannotBeWonGetsTheBoxAndNoMark) {
  // Every column's Ace lies under a black card no move can shift: the cells are full of red
  // court cards, no black King shows and no column is empty.
  auto& freecell = dynamic_cast<FreecellGame&>(Table());
  const std::vector<std::vector<Card>> columns = {{Card::Of(kAce, 0), Card::Of(4, 1)},
                                                  {Card::Of(kAce, 1), Card::Of(4, 0)},
                                                  {Card::Of(kAce, 2), Card::Of(6, 1)},
                                                  {Card::Of(kAce, 3), Card::Of(6, 0)},
                                                  {Card::Of(8, 1)},
                                                  {Card::Of(8, 0)},
                                                  {Card::Of(kJack, 1)},
                                                  {Card::Of(kJack, 0)}};
  const std::vector<Card> cells = {Card::Of(kKing, 2), Card::Of(kKing, 3), Card::Of(kQueen, 2),
                                   Card::Of(kQueen, 3)};
  for (Pile& p : freecell.foundations) p.cards.clear();
  for (std::size_t i = 0; i < columns.size(); ++i) freecell.columns[i].cards = columns[i];
  for (std::size_t i = 0; i < cells.size(); ++i) freecell.freeCells[i].cards = {cells[i]};
  for (Pile* p : Table().piles) p->MarkDirty();
  Table().TakeCardCensus();
  Table().Render();

  std::vector<QString> shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back(box->text());
      box->accept();
    }
  });
  closer.start(10);
  Command(cmd::kHint);
  ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, std::vector<QString>{TableSolver::kNoWinningMove});
  EXPECT_FALSE(Table().HasHint());
}

TEST_F(TableSolverTest, TheWinnabilityLineFollowsTheTableAndAMoveCancelsItsSearch) {
  // Off: no search, no line.
  Command(cmd::kUndo);
  QTest::qWait(50);
  EXPECT_FALSE(Shows(Table(), TableSolver::kWinnable));

  solverChoices.showWinnability = true;
  Command(cmd::kUndo);  // any event: the view looks at the table again
  ASSERT_TRUE(WaitFor([&] { return Shows(Table(), TableSolver::kWinnable); }));

  // While the next table is searched nothing is said; a move stops that search at once.
  SlowSearch slow;
  Solver().Service().solve = slow.Function();
  PlayAMove();
  ASSERT_TRUE(WaitFor([&] { return slow.started == 1; }));
  EXPECT_FALSE(Shows(Table(), TableSolver::kWinnable));
  PlayAMove();
  ASSERT_TRUE(WaitFor([&] { return slow.cancelled == 1 && slow.started == 2; }));
  EXPECT_TRUE(Solver().Service().Busy(SolverService::kLive));
  EXPECT_TRUE(Table().TableNotes().empty());

  // Turned off, the running search stops too.
  solverChoices.showWinnability = false;
  Command(cmd::kUndo);
  EXPECT_TRUE(WaitFor([&] { return slow.cancelled == 2; }));
}

TEST_F(TableSolverTest, ASlowHintNeverHoldsUpTheWindowAndAMoveCancelsIt) {
  SlowSearch slow;
  Solver().Service().solve = slow.Function();
  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(frame_.get(), Qt::Key_H);
  EXPECT_LT(clock.elapsed(), 100);
  ASSERT_TRUE(WaitFor([&] { return slow.started == 1; }));

  // The event loop goes on: a 10 ms timer keeps firing while the search runs.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(10);
  QTest::qWait(300);
  EXPECT_GE(ticks, 10);
  EXPECT_EQ(slow.cancelled, 0);

  PlayAMove();
  ASSERT_TRUE(WaitFor([&] { return slow.cancelled == 1; }));
  QTest::qWait(50);
  EXPECT_FALSE(Table().HasHint());
  EXPECT_FALSE(Solver().Service().Busy(SolverService::kHint));
}

TEST_F(TableSolverTest, WinnableDealsOnlyDealsAWonDealOrSaysItFoundNoneInTime) {
  solverChoices.winnableDealsOnly = true;
  auto randomDeal = [&] {
    const int before = Table().gameNumber;
    frame_->View().Sink().Post(Message{msg::kStartDeal, gameid::kFreecell, -1, {}});
    EXPECT_TRUE(WaitFor([&] { return Table().gameNumber != before; }));
    Land();
  };

  // The real search: the deal dealt is one it proves won, and nothing is said.
  randomDeal();
  const solver::Problem dealt = solver::Capture(Table());
  solver::Limits limits;
  EXPECT_EQ(solver::Solve(dealt, limits).verdict, solver::Verdict::kWon);
  EXPECT_TRUE(Table().TableNotes().empty());

  // A search that never finishes: after the time allowed the last deal tried is dealt, and the
  // table says so until the next move.
  SlowSearch slow;
  std::mutex lock;
  std::vector<int> tried;
  SolverService& service = Solver().Service();
  service.solve = slow.Function();
  service.dealTime = std::chrono::milliseconds(300);
  service.dealProblem = [&](GameId id, const std::string& settings, int number) {
    std::lock_guard<std::mutex> guard(lock);
    tried.push_back(number);
    return solver::DealProblem(id, settings, number);
  };
  QElapsedTimer clock;
  clock.start();
  randomDeal();
  EXPECT_GE(clock.elapsed(), 300);
  {
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(tried.size(), 1u);
    EXPECT_EQ(Table().gameNumber, tried.back());
  }
  EXPECT_EQ(Table().TableNotes(), std::vector<std::string>{TableSolver::kNoWinnableDeal});
  service.solve = solver::Solve;
  PlayAMove();
  EXPECT_TRUE(Table().TableNotes().empty());

  // A deal by number is never searched for.
  DealAtOnce(7);
  EXPECT_FALSE(service.Busy(SolverService::kDeal));
  EXPECT_EQ(slow.started, 1);
}

}  // namespace
}  // namespace solvenna
