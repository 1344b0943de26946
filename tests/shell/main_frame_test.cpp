// The real main window on Qt's offscreen platform: the bar clicked, cards dragged with the mouse,
// the popup menu and the confirmation box answered, and the pixels that show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/game_session.h"
#include "catalogue/number_dialog.h"
#include "dialogs/dialog_player.h"
#include "framework/game.h"
#include "games/klondike.h"
#include "model/card_art.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "render/button_bar.h"
#include "shell/button_bar.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/rules_viewer.h"
#include "shell/start_up.h"

namespace solvenna {
namespace {

// Lets posted messages and queued moves run, as the event loop would between two taps.
void Settle(int milliseconds = 0) {
  QCoreApplication::processEvents();
  if (milliseconds > 0) QTest::qWait(milliseconds);
  QCoreApplication::processEvents();
}

class MainFrameTest : public ::testing::Test {
 protected:
  void Open(int width) {
    ASSERT_TRUE(dir_.isValid());
    StartUp(width);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    // The table this test knows: Klondike, drawing one, deal 1.
    if (frame_->Session().CurrentId() != gameid::kKlondike) {
      ASSERT_TRUE(frame_->Session().SwitchTo(gameid::kKlondike));
    }
    frame_->Session().RequestDeal(gameid::kKlondike, 1);
    Settle();
    FastForward();
  }

  // What the program does before its window shows.
  void StartUp(int width) {
    registry_ = std::make_unique<Registry>(Path("config/registry.json"));
    ShellPaths paths;
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    paths.helpDir = Path("help");
    paths.saveDir = Path("saves");
    ASSERT_TRUE(QFileInfo(QString::fromStdString(paths.skinDir + "/Cards.png")).isFile())
        << "the skin must be drawn first";
    WriteInstallationValues(*registry_, paths);
    frame_ = std::make_unique<MainFrame>(*registry_, SOLVENNA_BUILD_SKIN_DIR, width);
  }

  // Plays the queued moves to their end and draws the table, as the timer's ticks would.
  void FastForward() {
    Game()->FlushMoves();
    Game()->Render();
    Settle();
  }

  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  KlondikeGame* Game() const { return dynamic_cast<KlondikeGame*>(frame_->View().CurrentGame()); }
  GameView& View() { return frame_->View(); }
  ButtonBar& Bar() { return frame_->Bar(); }

  QPoint ButtonCentre(int command) {
    for (const ButtonBarModel::Button& b : Bar().Model().Buttons()) {
      const int size = Bar().Model().ButtonSize();
      if (b.command == command) {
        return {b.x + size / 2, ButtonBarModel::kTopMargin + size / 2};
      }
    }
    ADD_FAILURE() << "no button for command " << command;
    return {};
  }
  void ClickButton(int command) {
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, ButtonCentre(command));
    Settle();
  }
  void Tap(QPoint p) {
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, p);
    Settle();
  }
  void MoveMouse(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, View().mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
  }
  // Press, move as a hand would (a few pixels first: the drag lifts what lies under the point
  // where it starts), release: the whole drag through the window.
  void DragWithMouse(QPoint from, QPoint to) {
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
    MoveMouse(from + QPoint(0, solvenna::Game::kDragThreshold));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) MoveMouse(from + (to - from) * i / steps);
    // The lifted cards follow the stylus on the timer's next step; a hand is never quicker.
    QTest::qWait(2 * GameView::kTimerMs);
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
    Settle();
    FastForward();
  }
  QImage Screen() { return View().grab().toImage(); }
  // The box sits in the middle of the view (the 480-wide skin's picture).
  QPoint ConfirmBoxCorner() {
    const QImage box(
        QString::fromStdString(std::string(SOLVENNA_BUILD_SKIN_DIR) + "/MsgBox-VGA.png"));
    EXPECT_FALSE(box.isNull());
    return {(View().width() - box.width()) / 2, (View().height() - box.height()) / 2};
  }

  // A column whose top card may go onto another column's top card, found by the game's own rule.
  std::optional<std::pair<int, int>> FindColumnMove() {
    KlondikeGame* g = Game();
    for (int from = 0; from < KlondikeGame::kColumns; ++from) {
      FannedPile& source = g->tableau[from];
      if (source.IsEmpty() || source.TopCard()->faceDown) continue;
      for (int to = 0; to < KlondikeGame::kColumns; ++to) {
        if (to == from || g->tableau[to].IsEmpty()) continue;
        if (g->CanPlace(source.kind, source.TopCard(), &g->tableau[to])) return {{from, to}};
      }
    }
    return std::nullopt;
  }
  // Deals until a column-to-column move exists.
  std::pair<int, int> DealWithAColumnMove() {
    for (int number = 1; number < 200; ++number) {
      Game()->Deal(number);
      FastForward();
      if (auto move = FindColumnMove()) return *move;
    }
    ADD_FAILURE() << "no deal with a column move";
    return {0, 1};
  }
  QPoint TopCardCentre(const Pile& pile) {
    Point p;
    EXPECT_TRUE(pile.GetCardPos(pile.Count() - 1, p));
    return {p.x + cardWidth / 2, p.y + cardHeight / 2};
  }
  QPoint NextCardCentre(const Pile& pile) {
    int x = 0;
    int y = 0;
    pile.GetNextCardPos(x, y);
    return {x + cardWidth / 2, y + cardHeight / 2};
  }

  QTemporaryDir dir_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(MainFrameTest, BarIsLaidOutFromTheRightAtBothScreenSizes) {
  // Exit, full screen, rules, undo, options, select game, select patience, restart, deal, menu.
  const std::vector<int> commands = {cmd::kExit,
                                     cmd::kToggleFullScreenCommand,
                                     cmd::kRulesOfThisGame,
                                     cmd::kUndo,
                                     cmd::kOptions,
                                     cmd::kSelectGame,
                                     cmd::kSelectPatience,
                                     cmd::kRestart,
                                     cmd::kDeal,
                                     cmd::kMenuButton};
  struct Case {
    int width;
    int buttonSize;
    std::vector<int> x;
  };
  const Case cases[] = {
      {240, 20, {218, 196, 169, 147, 125, 103, 81, 59, 37, 2}},
      {480, 40, {438, 396, 349, 307, 265, 223, 181, 139, 97, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Open(c.width);
    EXPECT_EQ(frame_->width(), c.width);
    EXPECT_EQ(View().width(), c.width);
    EXPECT_EQ(Bar().Model().ButtonSize(), c.buttonSize);
    std::vector<int> seenCommands;
    std::vector<int> seenX;
    for (const ButtonBarModel::Button& b : Bar().Model().Buttons()) {
      seenCommands.push_back(b.command);
      seenX.push_back(b.x);
    }
    EXPECT_EQ(seenCommands, commands);
    EXPECT_EQ(seenX, c.x);
    frame_.reset();
  }
}

TEST_F(MainFrameTest, DraggingACardWithTheMouseMovesItAndUndoButtonFollows) {
  Open(480);
  const auto [from, to] = DealWithAColumnMove();
  KlondikeGame* g = Game();
  Settle();
  EXPECT_FALSE(Bar().Model().Buttons()[3].on) << "no undo right after a deal";
  const int fromCount = g->tableau[from].Count();
  const int toCount = g->tableau[to].Count();
  const Card moved = *g->tableau[from].TopCard();
  const QPoint landing = NextCardCentre(g->tableau[to]);

  DragWithMouse(TopCardCentre(g->tableau[from]), landing);

  EXPECT_EQ(g->tableau[to].Count(), toCount + 1);
  EXPECT_EQ(g->tableau[from].Count(), fromCount - 1);
  EXPECT_EQ(g->tableau[to].TopCard()->id, moved.id);
  Settle();
  EXPECT_TRUE(Bar().Model().Buttons()[3].on) << "undo shows its normal look after a move";
  // The moved card's face now shows where it landed: not the table's colour.
  const QImage after = Screen();
  const QColor table(0, 128, 0);
  EXPECT_NE(after.pixelColor(landing), table);

  ClickButton(cmd::kUndo);
  FastForward();
  EXPECT_EQ(g->tableau[from].TopCard()->id, moved.id);
  EXPECT_EQ(g->tableau[to].Count(), toCount);
}

TEST_F(MainFrameTest, ALostGrabDropsTheLiftedCardsBackToTheirColumn) {
  Open(240);
  const auto [from, to] = DealWithAColumnMove();
  KlondikeGame* g = Game();
  const int fromCount = g->tableau[from].Count();
  const QPoint start = TopCardCentre(g->tableau[from]);
  QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, start);
  for (int d = 4; d <= 24; d += 4) MoveMouse(start + QPoint(d, d));
  ASSERT_TRUE(g->IsDragging());
  QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&View(), &lost);
  Settle();
  FastForward();
  EXPECT_FALSE(g->IsDragging());
  EXPECT_EQ(g->tableau[from].Count(), fromCount);
  EXPECT_TRUE(g->transitPile.IsEmpty());
  // The button-up that finally arrives is an ordinary release on the table.
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, NextCardCentre(g->tableau[to]));
  FastForward();
  EXPECT_EQ(g->tableau[from].Count(), fromCount);
  (void)to;
}

TEST_F(MainFrameTest, DealOnARunningGameAsksAndEachAnswerDoesWhatItSays) {
  Open(480);
  DealWithAColumnMove();
  const auto [from, to] = *FindColumnMove();
  DragWithMouse(TopCardCentre(Game()->tableau[from]), NextCardCentre(Game()->tableau[to]));
  ASSERT_TRUE(Game()->inProgress);
  const int number = Game()->gameNumber;
  const QImage before = Screen();

  ClickButton(cmd::kDeal);
  ASSERT_TRUE(Game()->IsConfirmOpen());
  EXPECT_NE(Screen(), before) << "the box is drawn over the table";
  const QImage box(
      QString::fromStdString(std::string(SOLVENNA_BUILD_SKIN_DIR) + "/MsgBox-VGA.png"));
  ASSERT_FALSE(box.isNull());
  const QPoint corner((View().width() - box.width()) / 2, (View().height() - box.height()) / 2);
  const int s = displayScale;

  // Beside both answers: nothing happens and the box stays.
  Tap(corner + QPoint(2 * s, 2 * s));
  EXPECT_TRUE(Game()->IsConfirmOpen());
  // Commands are dropped while the box is shown.
  ClickButton(cmd::kRestart);
  EXPECT_TRUE(Game()->IsConfirmOpen());
  EXPECT_EQ(Game()->gameNumber, number);

  // "No" only closes the box.
  Tap(corner + QPoint(109 * s, 70 * s));
  EXPECT_FALSE(Game()->IsConfirmOpen());
  EXPECT_EQ(Game()->gameNumber, number);
  EXPECT_TRUE(Game()->inProgress);

  // "Yes" counts the running game as lost and deals a new one.
  ClickButton(cmd::kDeal);
  ASSERT_TRUE(Game()->IsConfirmOpen());
  Tap(corner + QPoint(45 * s, 70 * s));
  FastForward();
  EXPECT_FALSE(Game()->IsConfirmOpen());
  EXPECT_NE(Game()->gameNumber, number);
  EXPECT_EQ(Game()->stock.Count() + Game()->waste.Count(), 24) << "a fresh deal";
}

TEST_F(MainFrameTest, OpenPopupDropsBarCommandsAndItsLastItemOnlyClosesIt) {
  Open(240);
  const int number = Game()->gameNumber;
  const QImage table = Screen();
  ClickButton(cmd::kMenuButton);
  ASSERT_TRUE(Game()->IsMenuOpen());
  EXPECT_NE(Screen(), table) << "the menu is drawn into the table";
  ClickButton(cmd::kDeal);
  EXPECT_TRUE(Game()->IsMenuOpen());
  EXPECT_EQ(Game()->gameNumber, number);
  // The Ctrl+R shortcut travels the same way as the bar's buttons, so it is dropped too.
  QTest::keyClick(frame_.get(), Qt::Key_R, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(Game()->IsMenuOpen());

  // The last row of the menu: top part 37, seven rows of 27 above it, all at display scale 1.
  const QImage items(
      QString::fromStdString(std::string(SOLVENNA_BUILD_SKIN_DIR) + "/PopupMenuItems.png"));
  ASSERT_FALSE(items.isNull());
  const int x = (View().width() - items.width()) / 2 + items.width() / 2;
  Tap(QPoint(x, 2 + 37 + 7 * 27 + 13));
  EXPECT_FALSE(Game()->IsMenuOpen());
  EXPECT_EQ(Game()->gameNumber, number);
  EXPECT_EQ(Screen(), table);
}

TEST_F(MainFrameTest, TheMenuAndTheBoxAnswerTheKeyboardAndAClickBesideClosesTheMenu) {
  Open(480);
  const int number = Game()->gameNumber;
  auto key = [&](Qt::Key k) {
    QTest::keyClick(&View(), k);
    Settle();
  };
  ClickButton(cmd::kMenuButton);
  ASSERT_TRUE(Game()->IsMenuOpen());
  key(Qt::Key_Escape);
  EXPECT_FALSE(Game()->IsMenuOpen());

  ClickButton(cmd::kMenuButton);
  ASSERT_TRUE(Game()->IsMenuOpen());
  const QImage plain = Screen();
  key(Qt::Key_Up);  // wraps to the last item, which only closes the menu
  EXPECT_NE(Screen(), plain) << "the highlight shows";
  key(Qt::Key_Return);
  EXPECT_FALSE(Game()->IsMenuOpen());
  EXPECT_EQ(Game()->gameNumber, number);

  ClickButton(cmd::kMenuButton);
  Tap(QPoint(3, View().height() - 3));
  EXPECT_FALSE(Game()->IsMenuOpen()) << "a click beside the menu closes it";

  // The confirmation box: Escape answers No, Enter Yes.
  DealWithAColumnMove();
  const auto [from, to] = *FindColumnMove();
  DragWithMouse(TopCardCentre(Game()->tableau[from]), NextCardCentre(Game()->tableau[to]));
  const int running = Game()->gameNumber;
  ClickButton(cmd::kDeal);
  ASSERT_TRUE(Game()->IsConfirmOpen());
  key(Qt::Key_Escape);
  EXPECT_FALSE(Game()->IsConfirmOpen());
  EXPECT_EQ(Game()->gameNumber, running);
  ClickButton(cmd::kDeal);
  ASSERT_TRUE(Game()->IsConfirmOpen());
  key(Qt::Key_Return);
  FastForward();
  EXPECT_FALSE(Game()->IsConfirmOpen());
  EXPECT_NE(Game()->gameNumber, running);
}

TEST_F(MainFrameTest, AKeyDuringTheOpeningDealLandsItAtOnce) {
  Open(240);
  Game()->Deal(73626);
  Settle();
  ASSERT_TRUE(Game()->IsDealing());
  QTest::keyClick(&View(), Qt::Key_Space);
  Settle();
  EXPECT_FALSE(Game()->HasPendingMoves());
  EXPECT_EQ(Game()->undo.Count(), 0);
}

TEST_F(MainFrameTest, AnIdleTableStopsTheTimerUntilSomethingMoves) {
  Open(240);
  Settle();
  EXPECT_FALSE(View().IsTicking());
  Tap(TopCardCentre(Game()->stock));  // a card turns over onto the waste
  EXPECT_TRUE(View().IsTicking());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !View().IsTicking(); }, 5000));
  EXPECT_EQ(Game()->waste.Count(), 1);
  EXPECT_FALSE(Game()->HasPendingMoves());
}

TEST_F(MainFrameTest, TheEndOfGameDisplayAnimatesOverTheTableUntilATap) {
  Open(480);
  const QImage table = Screen();
  // From inside the view's event handling, where a game's last move ends it.
  QMetaObject::invokeMethod(
      &View(), [this] { Game()->ShowResult(false); }, Qt::QueuedConnection);
  Settle();
  ASSERT_TRUE(Game()->IsShowingResult());
  // A new picture every 10 ticks of 30 ms.
  QTest::qWait(12 * GameView::kTimerMs);
  const QImage first = Screen();
  EXPECT_NE(first, table);
  QTest::qWait(12 * GameView::kTimerMs);
  EXPECT_NE(Screen(), first) << "the next frame of the animation";
  Tap(QPoint(5, View().height() / 2));
  EXPECT_FALSE(Game()->IsShowingResult());
}

TEST_F(MainFrameTest, SelectGameButtonDealsTheNumberTypedInItsDialog) {
  Open(480);
  auto player = testing::PlayNextDialog(*frame_, [](QDialog& dialog) {
    auto* field = testing::ControlOf<QLineEdit>(dialog, numberid::kNumber);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->selectedText(), field->text()) << "the field comes up selected";
    field->setText(QStringLiteral("4242"));
    auto* ok = testing::ControlOf<QPushButton>(dialog, dlgid::kOk);
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  ClickButton(cmd::kSelectGame);
  // The deal on the table is in progress: the box asks first.
  ASSERT_TRUE(Game()->IsConfirmOpen());
  Tap(ConfirmBoxCorner() + QPoint(45, 70) * displayScale);
  FastForward();
  EXPECT_EQ(Game()->gameNumber, 4242);
}

TEST_F(MainFrameTest, FullScreenButtonAndShortcutShowTheOtherLook) {
  Open(240);
  const auto fullScreenOn = [this] { return Bar().Model().Buttons()[1].on; };
  EXPECT_TRUE(fullScreenOn());
  ClickButton(cmd::kToggleFullScreenCommand);
  Settle(50);
  EXPECT_FALSE(fullScreenOn()) << "frame 12 while full screen";
  QTest::keyClick(frame_.get(), Qt::Key_F11);
  Settle(50);
  EXPECT_TRUE(fullScreenOn()) << "frame 11 again";
}

TEST_F(MainFrameTest, BarButtonsTellTheirNameAndKey) {
  Open(480);
  const std::pair<int, const char*> cases[] = {
      {cmd::kDeal, "Deal (F2)"},         {cmd::kUndo, "Undo (Ctrl+Z)"},
      {cmd::kSelectGame, "Select game"}, {cmd::kRulesOfThisGame, "Rules of this game (F1)"},
      {cmd::kExit, "Exit (Ctrl+Q)"},
  };
  for (const auto& [command, tip] : cases) {
    const QPoint at = ButtonCentre(command);
    QHelpEvent help(QEvent::ToolTip, at, Bar().mapToGlobal(at));
    QApplication::sendEvent(&Bar(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), tip);
  }
}

TEST_F(MainFrameTest, F1OpensTheRulesViewerAtTheGamesSection) {
  Open(480);
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("help"))));
  ASSERT_TRUE(QFile::copy(QStringLiteral(SOLVENNA_RULES_PAGE),
                          QString::fromStdString(Path("help/SolitaireRules.htm"))));
  QTest::keyClick(frame_.get(), Qt::Key_F1);
  Settle();
  RulesViewer* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = dynamic_cast<RulesViewer*>(w); v != nullptr && v->isVisible()) viewer = v;
  }
  ASSERT_NE(viewer, nullptr) << "no outside browser: the program's own viewer";
  EXPECT_EQ(viewer->Browser()->source().fragment(), QStringLiteral("klondike"));
  viewer->close();
}

TEST_F(MainFrameTest, ClosingTheWindowSavesTheGameInProgressOnce) {
  Open(240);
  DealWithAColumnMove();
  const auto [from, to] = *FindColumnMove();
  DragWithMouse(TopCardCentre(Game()->tableau[from]), NextCardCentre(Game()->tableau[to]));
  ASSERT_TRUE(Game()->inProgress);
  const int number = Game()->gameNumber;
  frame_->close();
  Settle();
  const QString save = QDir(dir_.path()).filePath("saves/Klondike.sav");
  EXPECT_TRUE(QFileInfo(save).isFile());
  frame_.reset();  // the second way out must not save an ended game over the first
  EXPECT_TRUE(QFileInfo(save).size() > 16);

  // The next start opens the same game where it was left.
  frame_ = std::make_unique<MainFrame>(*registry_, SOLVENNA_BUILD_SKIN_DIR, 240);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->gameNumber, number);
  EXPECT_TRUE(Game()->inProgress);
}

TEST_F(MainFrameTest, AFirstStartWritesTheSettingsOnceALaterStartNotAtAll) {
  for (const std::uint64_t writes : {1u, 0u}) {
    StartUp(240);
    ASSERT_NE(View().CurrentGame(), nullptr);
    EXPECT_EQ(registry_->FileWrites(), writes);
    frame_.reset();
    registry_.reset();
  }
}

TEST_F(MainFrameTest, AFailedSaveIsShownInABoxOnceUntilSavingWorksAgain) {
  Open(240);
  std::vector<QString> shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back(box->text());
      box->accept();
    }
  });
  closer.start(10);
  const QString folder = QString::fromStdString(Path("config"));
  auto block = [&] {
    ASSERT_TRUE(QDir().rename(folder, folder + ".away"));
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // a file where the folder should be
  };
  auto lift = [&] {
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().rename(folder + ".away", folder));
  };

  block();
  Game()->autocomplete = !Game()->autocomplete;
  Game()->SaveOptions();
  RecordResult(registry_.get(), true, "Klondike");
  Settle(50);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].contains(QString::fromStdString(registry_->File().string())))
      << shown[0].toStdString();

  lift();
  EXPECT_TRUE(RecordResult(registry_.get(), false, "Klondike"));
  Settle(50);
  EXPECT_EQ(shown.size(), 1u);
  const Registry saved(registry_->File());
  EXPECT_EQ(saved.GetDword(SettingsKeyPath("Klondike"), "Wins"), 1u);
  EXPECT_EQ(saved.GetDword(SettingsKeyPath("Klondike"), "Autocomplete"),
            Game()->autocomplete ? 1u : 0u);

  block();
  RecordResult(registry_.get(), false, "Klondike");
  Settle(50);
  EXPECT_EQ(shown.size(), 2u);
  lift();
}

}  // namespace
}  // namespace solvenna

int main(int argc, char** argv) {
  // The tests need no display: Qt's offscreen platform unless one was chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
