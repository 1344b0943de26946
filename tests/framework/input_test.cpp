// Tests of stylus input: taps, the drag threshold, the choice of drop target, refused drops,
// drags cut short, and undo of what the player did.
#include "framework/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_game.h"

namespace solvenna {
namespace {

class InputTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    game->inProgress = true;
  }
  // A face-up eight of hearts on a face-down five of clubs in column 0, a black nine in column 1,
  // a red nine in column 2.
  void LayOutColumns() {
    Put(game->columns[0], {Down(4, 0), Up(7, 2)});
    Put(game->columns[1], {Up(8, 0)});
    Put(game->columns[2], {Up(8, 3)});
  }
};

TEST_F(InputTest, ADragStartsOnlyPastTheThreshold) {
  struct Case {
    int dx;
    int dy;
    bool drags;
  };
  const Case cases[] = {{3, 3, false}, {3, 4, true}, {4, 0, true}, {0, -4, true}, {-2, 2, false}};
  for (const Case& c : cases) {
    LayOutColumns();
    const Point p = At(game->columns[0], 1, 10, 20);
    game->OnStylusDown(p.x, p.y);
    game->OnStylusMove(p.x + c.dx, p.y + c.dy);
    EXPECT_EQ(game->IsDragging(), c.drags) << c.dx << "," << c.dy;
    EXPECT_EQ(game->transit->Count(), c.drags ? 1 : 0);
    game->OnStylusUp(p.x + c.dx, p.y + c.dy);
    game->FlushMoves();
    EXPECT_EQ(Cards(game->columns[0]), "4d 33");
  }
}

TEST_F(InputTest, ARefusedDropReturnsTheCardsAndLeavesNoHistory) {
  struct Case {
    const char* where;
    int column;  // dragged from: its top card
    Point corner;
  };
  LayOutColumns();
  const Case cases[] = {
      {"a column that does not take it", 0, NextCardCorner(game->columns[2])},
      {"no pile at all", 0, {180, 200}},
      {"its own column", 0, At(game->columns[0], 1, 0, 0)},
      {"its own column, left empty, which takes anything", 1, At(game->columns[1], 0, 0, 0)},
  };
  for (const Case& c : cases) {
    LayOutColumns();
    const std::string before = Describe(*game);
    env.view.posted.clear();
    FannedPile& from = game->columns[c.column];
    DragTo(from, from.Count() - 1, c.corner);
    EXPECT_FALSE(game->IsDragging());
    game->FlushMoves();
    EXPECT_EQ(Describe(*game), before) << c.where;
    EXPECT_TRUE(game->undo.IsEmpty()) << c.where;
    EXPECT_TRUE(game->transit->IsEmpty());
    for (const std::int64_t notice : env.view.UndoNotices()) EXPECT_EQ(notice, 0) << c.where;
  }
}

TEST_F(InputTest, TheDropGoesToThePileItOverlapsMost) {
  struct Case {
    int left;  // of the dropped card; columns 0 and 1 span x 5..31 and 45..71
    int column;
  };
  const Case cases[] = {
      {20, 0},  // 12 pixels over column 0, 2 over column 1
      {30, 1},  // 2 over column 0, 12 over column 1
      {25, 0},  // 7 and 7: the earlier pile keeps it
  };
  for (const Case& c : cases) {
    for (FannedPile& column : game->columns) column.Clear();
    Put(game->columns[3], {Up(5, 2)});
    DragTo(game->columns[3], 0, {c.left, 60});
    game->FlushMoves();
    EXPECT_EQ(Cards(game->columns[c.column]), "31") << c.left;
    EXPECT_TRUE(game->columns[3].IsEmpty()) << c.left;
  }
}

TEST_F(InputTest, ATapIsAPressAndLiftOnTheSamePile) {
  struct Case {
    const char* gesture;
    Point move;  // where the stylus goes before it is lifted there
    bool taps;
  };
  const Point down = At(game->stock, 0, 10, 15);
  const Case cases[] = {
      {"moved 2 pixels", {down.x + 2, down.y}, true},
      {"moved 6 pixels on a pile that gives no drag", {down.x + 6, down.y}, true},
      {"lifted over another pile", At(game->waste, 0, 10, 15), false},
  };
  for (const Case& c : cases) {
    Put(game->stock, {Down(2, 1), Down(3, 1), Down(4, 1), Down(5, 1)});
    game->waste.Clear();
    game->taps = 0;
    game->OnStylusDown(down.x, down.y);
    game->OnStylusMove(c.move.x, c.move.y);
    game->OnStylusUp(c.move.x, c.move.y);
    game->FlushMoves();
    EXPECT_EQ(game->taps, c.taps ? 1 : 0) << c.gesture;
    EXPECT_EQ(Cards(game->waste), c.taps ? "18 17 16" : "") << c.gesture;
  }
}

TEST_F(InputTest, NoDragStartsWhileAMoveIsStillPlaying) {
  LayOutColumns();
  Put(game->stock, {Down(2, 1), Down(3, 1), Down(4, 1)});
  const Point s = At(game->stock, 0, 10, 15);
  game->OnStylusDown(s.x, s.y);
  game->OnStylusUp(s.x, s.y);
  ASSERT_TRUE(game->HasPendingMoves());

  const Point p = At(game->columns[0], 1, 10, 20);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 10, p.y);
  EXPECT_FALSE(game->IsDragging());
  EXPECT_EQ(Cards(game->columns[0]), "4d 33");
}

TEST_F(InputTest, APressDuringADragSendsTheCardsHome) {
  LayOutColumns();
  const std::string before = Describe(*game);
  const Point p = At(game->columns[0], 1, 10, 20);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 5, p.y);
  game->OnStylusMove(p.x + 30, p.y + 40);
  ASSERT_TRUE(game->IsDragging());

  // The release was lost (the window lost the grab); the next press ends the drag.
  game->OnStylusDown(235, 265);
  EXPECT_FALSE(game->IsDragging());
  game->OnTimer();
  EXPECT_EQ(Describe(*game), before);
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_TRUE(game->undo.IsEmpty());

  // And the table takes the next drag.
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 10, p.y);
  EXPECT_TRUE(game->IsDragging());
}

TEST_F(InputTest, FlushingDuringADragSendsTheCardsHomeAndEndsTheGesture) {
  LayOutColumns();
  const std::string before = Describe(*game);
  const Point p = At(game->columns[0], 1, 10, 20);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 5, p.y);
  ASSERT_TRUE(game->IsDragging());

  game->FlushMoves();
  EXPECT_FALSE(game->IsDragging());
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_EQ(Describe(*game), before);
  EXPECT_TRUE(game->undo.IsEmpty());

  // The rest of that gesture neither lifts the cards again nor counts as a tap.
  game->taps = 0;
  game->OnStylusMove(p.x + 15, p.y);
  EXPECT_FALSE(game->IsDragging());
  game->OnStylusUp(p.x, p.y);
  EXPECT_EQ(game->taps, 0);
  EXPECT_FALSE(game->HasPendingMoves());
}

TEST_F(InputTest, OneUndoTakesBackADropWithTheFlipAndTheAutomaticMovesItCaused) {
  LayOutColumns();
  Put(game->columns[2], {});
  Put(game->foundations[0], {Up(0, 0), Up(1, 0), Up(2, 0), Up(3, 0)});
  Put(game->waste, {Up(5, 0)});
  const std::string before = Describe(*game);

  // The eight goes on the black nine; the five of clubs turns up and goes home, then the six.
  DragTo(game->columns[0], 1, NextCardCorner(game->columns[1]));
  game->FlushMoves();
  EXPECT_EQ(Cards(game->columns[1]), "8 33");
  EXPECT_EQ(game->foundations[0].Count(), 6);
  EXPECT_TRUE(game->columns[0].IsEmpty());
  EXPECT_EQ(game->undo.Count(), 4);  // the drop, the flip and two automatic moves
  EXPECT_EQ(env.view.UndoNotices().back(), 1);

  game->Undo();
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), before);
  EXPECT_TRUE(game->undo.IsEmpty());
  EXPECT_EQ(env.view.UndoNotices().back(), 0);

  // Undo is not itself undone.
  game->Undo();
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), before);
}

TEST_F(InputTest, UndoWhileAMoveIsPlayingTakesBackThatMove) {
  LayOutColumns();
  std::vector<Card> cards;
  for (int r = 1; r <= 9; ++r) cards.push_back(Down(r, 1));
  Put(game->stock, cards);
  DragTo(game->columns[0], 1, NextCardCorner(game->columns[1]));
  game->FlushMoves();
  const std::string afterDrop = Describe(*game);
  const int recorded = game->undo.Count();

  const Point s = At(game->stock, 0, 10, 15);
  game->OnStylusDown(s.x, s.y);
  game->OnStylusUp(s.x, s.y);
  game->OnTimer();  // the draw is still in the air
  ASSERT_TRUE(game->HasPendingMoves());
  game->Undo();
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), afterDrop);
  EXPECT_EQ(game->waste.ShownCount(), 0);
  EXPECT_EQ(game->undo.Count(), recorded);
}

TEST_F(InputTest, PointsAtTheEndsOfTheIntegerRangeAreHandledWithoutOverflow) {
  // The view hands on whatever the window system reports for a captured stylus; the sums of a
  // point, a card offset and a pile size must not overflow (the sanitizer build stops on it).
  constexpr int kMin = INT32_MIN;
  constexpr int kMax = INT32_MAX;
  LayOutColumns();
  const std::string before = Describe(*game);

  // Presses and moves far outside hit nothing and start nothing.
  for (const Point p : {Point{kMin, kMin}, Point{kMax, kMax}, Point{kMin, kMax}}) {
    game->OnStylusDown(p.x, p.y);
    game->OnStylusMove(p.x / 2, p.y);
    game->OnStylusMove(p.y, p.x);
    game->OnStylusUp(p.x, p.y);
    game->OnStylusDoubleTap(p.x, p.y);
    game->OnStylusHold(p.x, p.y);
  }
  EXPECT_FALSE(game->IsDragging());

  // A press on a card moving to the extremes: the drag follows, and dropped out there the card
  // goes back where it came from.
  const Point p = At(game->columns[0], 1, 10, 20);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(kMax, kMin);
  EXPECT_FALSE(game->IsDragging()) << "no pile under the point where the drag would start";
  game->OnStylusUp(kMax, kMin);
  game->OnStylusDown(p.x, p.y);
  game->OnStylusMove(p.x + 5, p.y);
  ASSERT_TRUE(game->IsDragging());
  for (const Point far : {Point{kMin, kMin}, Point{kMax, kMax}}) {
    game->OnStylusMove(far.x, far.y);
    game->OnTimer();
  }
  game->OnStylusUp(kMax, kMax);
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), before);
  EXPECT_TRUE(game->undo.IsEmpty());
}

}  // namespace
}  // namespace solvenna
