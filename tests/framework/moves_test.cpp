// Tests of the moves and their inverses, the undo history's notices, and the playing of queued
// moves on the timer and by flushing.
#include "framework/moves.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/undo_stack.h"
#include "model/card_art.h"
#include "model/pile.h"
#include "test_game.h"

namespace solvenna {
namespace {

// Loose piles for moves played on their own: a stock, a rightward waste, three columns and a
// transit pile.
struct Bench {
  // The waste's place and step are fixed numbers because the fan test computes from them: shown
  // card i must sit at 40 + 10 * i. The columns stand at x 0, 40 and 80, all at y 60.
  Bench() {
    waste.x = 40;
    waste.direction = 1;
    waste.step = 10;
    FannedPile* columns[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      columns[i]->x = 40 * i;
      columns[i]->y = 60;
      columns[i]->SetFan(0, 10, 4);
    }
    // The flags are cleared before SetTransit, so that nothing the call sets there is wiped out
    // again.
    transit.flags = 0;
    transit.SetTransit(true);
  }

  // One text for the whole bench, so that a before-and-after comparison covers everything at once.
  // The shown count is in it because the waste's cards alone do not tell it, and the transit pile
  // because a card left in flight would otherwise go unnoticed.
  std::string Table() const {
    return "stock[" + Cards(stock) + "] waste[" + Cards(waste) + "] shown " +
           std::to_string(waste.ShownCount()) + " a[" + Cards(a) + "] b[" + Cards(b) + "] c[" +
           Cards(c) + "] transit[" + Cards(transit) + "]";
  }

  Pile stock;
  WastePile waste;
  FannedPile a;
  FannedPile b;
  FannedPile c;
  FannedPile transit;
};

// Steps `move` until it is done (at most 1000 steps); the number of steps taken.
int Play(Move& move) {
  int steps = 0;
  // The cap turns a move that never ends into a failed IsDone check in the caller instead of a
  // hang. A move that is done from the start takes 0 steps.
  while (!move.IsDone() && steps < 1000) {
    move.Step();
    ++steps;
  }
  return steps;
}

class MovesTest : public ::testing::Test {
 protected:
  // The geometry is set by a free function and not through a pile, so the fixture sets it before
  // each test body builds its piles.
  void SetUp() override { SetCardGeometryForWidth(240); }
};

// ---------------------------------------------------------------------------------------------
// Inverses

TEST_F(MovesTest, EveryInversePutsBackExactlyWhatItsMoveDid) {
  // Laying the cards is kept apart from making the move, so that the table can be described in
  // between.
  struct Case {
    const char* name;
    std::function<void(Bench&)> lay;
    std::function<std::unique_ptr<Move>(Bench&)> make;
  };
  const Case cases[] = {
      {"a two-pass deal whose source runs out in the second pass",
       [](Bench& t) {
         // Five cards for two passes over three piles: the first pass takes three, the second only
         // two, so one pile goes short by a card. Each pile already holds a card of its own, which
         // the inverse must leave there.
         Put(t.stock, {Down(10, 0), Down(11, 0), Down(12, 0), Down(0, 1), Down(1, 1)});
         Put(t.a, {Up(0, 0)});
         Put(t.b, {Up(1, 0)});
         Put(t.c, {Up(2, 0)});
       },
       [](Bench& t) {
         auto m = std::make_unique<DealMove>();
         m->Init(&t.stock, {&t.a, &t.b, &t.c}, &t.transit, -1, 3);
         m->passes = 2;
         m->SetLeaveFace(face::kUp);
         return m;
       }},
      {"a distribute limited to two cards",
       [](Bench& t) {
         // The limit of 2 ends the move before either the four cards or the three targets run out,
         // so the inverse has to leave alone what was never dealt.
         Put(t.stock, {Down(3, 2), Down(4, 2), Down(5, 2), Down(6, 2)});
       },
       [](Bench& t) {
         auto m = std::make_unique<DistributeMove>();
         m->Init(&t.stock, {&t.a, &t.b, &t.c}, &t.transit, 2, 3);
         m->SetLeaveFace(face::kUp);
         return m;
       }},
      {"a gather that skips an empty source",
       [](Bench& t) {
         // The target starts with a card of its own and b has none to give. The inverse must hand
         // two cards back to a and one to c, turn them face up again, and give b nothing.
         Put(t.stock, {Down(9, 1)});
         Put(t.a, {Up(0, 3), Up(1, 3)});
         Put(t.c, {Up(2, 3)});
       },
       [](Bench& t) {
         auto m = std::make_unique<GatherMove>();
         m->Init({&t.a, &t.b, &t.c}, &t.stock, &t.transit, -1, 2);
         m->SetLeaveFace(face::kDown);
         return m;
       }},
      {"a whole-pile transfer onto a pile that has cards",
       [](Bench& t) {
         // After the transfer the stock holds five cards, of which only three belong to the waste.
         // The inverse must split them off at the right place and restore their order and faces.
         Put(t.waste, {Up(3, 3), Up(4, 3), Up(5, 3)});
         Put(t.stock, {Down(0, 1), Down(1, 1)});
       },
       [](Bench& t) {
         auto m = std::make_unique<PileTransferMove>();
         m->Init(&t.waste, &t.stock, face::kDown);
         return m;
       }},
      {"a multi-card move asked for more cards than the source has",
       [](Bench& t) {
         // Five are asked for and two are there, so the inverse has to go by the number that
         // really moved.
         Put(t.stock, {Down(7, 0), Down(8, 0)});
       },
       [](Bench& t) {
         auto m = std::make_unique<MultiCardMove>();
         m->Init(&t.stock, &t.waste, &t.transit, 5, 3);
         m->SetLeaveFace(face::kUp);
         return m;
       }},
      {"a draw onto a waste that showed two cards",
       [](Bench& t) {
         // The two old waste cards were both shown before three more arrived. The shown count in
         // Table() makes this case fail if the inverse returns the cards but not the count of 2.
         Put(t.stock, {Down(0, 2), Down(1, 2), Down(2, 2), Down(3, 2), Down(4, 2)});
         Put(t.waste, {Up(9, 0), Up(10, 0)});
         t.waste.SetVisibleCount(2);
       },
       [](Bench& t) {
         auto m = std::make_unique<DrawMove>();
         m->Init(&t.stock, &t.waste, &t.transit, 3, 3);
         m->SetLeaveFace(face::kUp);
         return m;
       }},
      {"a card move of no ticks that turns the card up",
       [](Bench& t) {
         // With 0 ticks there is no flight to watch, yet the card must still land, be turned up,
         // and be turned down again by the inverse.
         Put(t.stock, {Down(6, 1), Down(3, 0)});
       },
       [](Bench& t) {
         auto m = std::make_unique<CardMove>();
         m->Init(&t.stock, &t.a, &t.transit, 0);
         m->SetLeaveFace(face::kUp);
         return m;
       }},
      {"a flip over cards of mixed faces",
       [](Bench& t) {
         // One card is face up among cards that are face down, so an inverse that turned the whole
         // pile down would not restore the table. Each card needs its own old face.
         Put(t.a, {Down(5, 0), Down(0, 2), Up(1, 2), Down(2, 2)});
       },
       [](Bench& t) {
         auto m = std::make_unique<FlipMove>();
         m->Init({&t.a}, 3, face::kUp);
         return m;
       }},
      {"a stack of two cards",
       [](Bench& t) {
         // The moved cards must come back in their old order above the one that stayed; Table()
         // lists ids in order, so a swapped pair would show.
         Put(t.a, {Up(9, 0), Up(8, 2), Up(7, 0)});
         Put(t.b, {Up(10, 2)});
       },
       [](Bench& t) {
         auto m = std::make_unique<StackMove>();
         m->Init(&t.a, &t.b, &t.transit, 2, 3);
         return m;
       }},
      {"a layer gather of uneven piles",
       [](Bench& t) {
         // Heights of 3, 1 and 2 make the piles run out at different layers, and the faces are
         // mixed. The inverse has to rebuild both the heights and the faces.
         Put(t.a, {Up(0, 1), Up(1, 1), Up(2, 1)});
         Put(t.b, {Down(3, 1)});
         Put(t.c, {Up(4, 1), Down(5, 1)});
       },
       [](Bench& t) {
         auto m = std::make_unique<LayerGatherMove>();
         m->Init({&t.a, &t.b, &t.c}, &t.stock, &t.transit, -1, 2);
         return m;
       }},
      {"a layer distribute",
       [](Bench& t) {
         // The six cards match the sizes 3 + 1 + 2 asked for below, so the stock is used up
         // exactly and the inverse must rebuild it from uneven piles.
         Put(t.stock, {Down(0, 3), Down(1, 3), Down(2, 3), Down(3, 3), Down(4, 3), Down(5, 3)});
       },
       [](Bench& t) {
         auto m = std::make_unique<LayerDistributeMove>();
         m->Init({&t.a, &t.b, &t.c}, &t.stock, &t.transit, {3, 1, 2}, 2);
         m->SetLeaveFace(face::kUp);
         return m;
       }},
  };
  for (const Case& c : cases) {
    Bench t;
    c.lay(t);
    const std::string before = t.Table();
    std::unique_ptr<Move> move = c.make(t);
    Play(*move);
    ASSERT_TRUE(move->IsDone()) << c.name;
    // Without this check a move that did nothing would pass, since its inverse would have nothing
    // to put back.
    EXPECT_NE(t.Table(), before) << c.name;
    // The inverse is made only after the move has played, because what really moved, such as two
    // cards where five were asked for, is not known earlier.
    std::unique_ptr<Move> inverse = MakeUndo(*move);
    ASSERT_NE(inverse, nullptr) << c.name;
    Play(*inverse);
    ASSERT_TRUE(inverse->IsDone()) << c.name;
    EXPECT_EQ(t.Table(), before) << c.name;
  }
}

TEST_F(MovesTest, MovesFromAnEmptyPileFinishAtOnceWithNothingToUndo) {
  // There is no `lay` here: each move runs on a bench without a single card.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Move>(Bench&)> make;
  };
  const Case cases[] = {
      {"card",
       [](Bench& t) {
         auto m = std::make_unique<CardMove>();
         m->Init(&t.stock, &t.a, &t.transit, 3);
         return m;
       }},
      {"multi-card",
       [](Bench& t) {
         auto m = std::make_unique<MultiCardMove>();
         m->Init(&t.stock, &t.waste, &t.transit, 3, 3);
         return m;
       }},
      {"stack",
       [](Bench& t) {
         auto m = std::make_unique<StackMove>();
         m->Init(&t.a, &t.b, &t.transit, 2, 3);
         return m;
       }},
      {"deal",
       [](Bench& t) {
         auto m = std::make_unique<DealMove>();
         m->Init(&t.stock, {&t.a, &t.b}, &t.transit, -1, 3);
         return m;
       }},
      {"pile transfer",
       [](Bench& t) {
         auto m = std::make_unique<PileTransferMove>();
         m->Init(&t.waste, &t.stock);
         return m;
       }},
  };
  for (const Case& c : cases) {
    Bench t;
    std::unique_ptr<Move> move = c.make(t);
    // Exactly one step: the move is not done when it is made, and its first step finds nothing to
    // carry and ends it.
    EXPECT_EQ(Play(*move), 1) << c.name;
    EXPECT_TRUE(move->IsDone()) << c.name;
    // A null inverse is how MakeUndo says that nothing happened, so callers must test the result
    // before they play it.
    EXPECT_EQ(MakeUndo(*move), nullptr) << c.name;
  }
}

TEST_F(MovesTest, AMultiCardMoveOfThreeIntoAWasteShowsThemFanned) {
  Bench t;
  Put(t.stock, {Down(0, 0), Down(1, 0), Down(2, 0), Down(3, 0), Down(4, 0), Down(5, 0)});
  MultiCardMove move;
  move.Init(&t.stock, &t.waste, &t.transit, 3, 3);
  move.SetLeaveFace(face::kUp);
  Play(move);
  // The cards go over one at a time from the top of the stock: 5 leaves first and lies lowest, 3
  // leaves last and ends on top.
  EXPECT_EQ(Cards(t.waste), "5 4 3");
  EXPECT_EQ(t.waste.ShownCount(), 3);
  for (int i = 0; i < 3; ++i) {
    Point p;
    // The position is compared only if the waste reports one for this card; the three must lie at
    // x 40, 50 and 60.
    ASSERT_TRUE(t.waste.GetCardPos(i, p));
    EXPECT_EQ(p, (Point{40 + 10 * i, 0}));
  }

  std::unique_ptr<Move> back = MakeUndo(move);
  ASSERT_NE(back, nullptr);
  Play(*back);
  // The order is turned round a second time on the way back, and the cards that had been turned up
  // are face down again.
  EXPECT_EQ(Cards(t.stock), "0d 1d 2d 3d 4d 5d");
  EXPECT_TRUE(t.waste.IsEmpty());
}

TEST_F(MovesTest, UndoingATurnOverOfTheWasteShowsTheWasteAsBefore) {
  Bench t;
  Put(t.waste, {Up(0, 0), Up(1, 0), Up(2, 0), Up(3, 0), Up(4, 0)});
  t.waste.SetVisibleCount(2);
  PileTransferMove redeal;
  redeal.Init(&t.waste, &t.stock, face::kDown);
  Play(redeal);
  // Turning the pile over puts its old top card, 4, at the bottom.
  EXPECT_EQ(Cards(t.stock), "4d 3d 2d 1d 0d");
  std::unique_ptr<Move> back = MakeUndo(redeal);
  ASSERT_NE(back, nullptr);
  Play(*back);
  EXPECT_EQ(Cards(t.waste), "0 1 2 3 4");
  // The number shown cannot be worked out from the five cards, so it has to come from what the
  // move remembered.
  EXPECT_EQ(t.waste.ShownCount(), 2);
}

// A waste counts its shown cards down by what leaves it, so the count may be below zero (one card
// shown all the same); undoing a draw or a turn-over puts that count back too.
TEST_F(MovesTest, UndoPutsBackAWasteShownCountBelowZero) {
  {
    Bench t;
    Put(t.stock, {Down(0, 2), Down(1, 2)});
    Put(t.waste, {Up(9, 0), Up(10, 0)});
    t.waste.SetVisibleCount(-1);
    DrawMove draw;
    draw.Init(&t.stock, &t.waste, &t.transit, 1, 3);
    draw.SetLeaveFace(face::kUp);
    Play(draw);
    std::unique_ptr<Move> back = MakeUndo(draw);
    ASSERT_NE(back, nullptr);
    Play(*back);
    // The field is read directly, because ShownCount() tells how many cards are seen and would not
    // show which negative number is stored.
    EXPECT_EQ(t.waste.visible, -1);
  }
  {
    Bench t;
    Put(t.waste, {Up(0, 0), Up(1, 0)});
    t.waste.SetVisibleCount(-2);
    PileTransferMove redeal;
    redeal.Init(&t.waste, &t.stock, face::kDown);
    Play(redeal);
    std::unique_ptr<Move> back = MakeUndo(redeal);
    ASSERT_NE(back, nullptr);
    Play(*back);
    EXPECT_EQ(t.waste.visible, -2);
  }
}

TEST_F(MovesTest, UndoingADropRestoresTheGameBitsTheTargetHadBefore) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Move>(Bench&)> make;
  };
  const Case cases[] = {
      {"drag",
       [](Bench& t) {
         auto m = std::make_unique<DragMove>();
         m->Init(&t.a, &t.transit, 1, 0, 0, 10, 70);
         m->SetDestination(&t.b);
         return m;
       }},
      {"stack",
       [](Bench& t) {
         auto m = std::make_unique<StackMove>();
         m->Init(&t.a, &t.b, &t.transit, 1, 3);
         return m;
       }},
  };
  for (const Case& c : cases) {
    Bench t;
    // One card moves onto a column of four, so the count of 5 checked below proves that the drop
    // took place before its undo is tested.
    Put(t.a, {Up(5, 2)});
    Put(t.b, {Up(6, 0), Up(9, 1), Up(8, 2), Up(7, 0)});
    t.b.flags |= pileflag::kGame1;  // the column's direction, set by its game
    std::unique_ptr<Move> move = c.make(t);
    Play(*move);
    ASSERT_EQ(t.b.Count(), 5) << c.name;
    // The game changes the bits after the drop.
    t.b.flags = (t.b.flags & ~pileflag::kGameBits) | pileflag::kGame2;

    // The inverse is made after the bits have changed to kGame2. It can only restore kGame1 if the
    // move itself noted the bits before the drop; reading them from the pile now would give the
    // wrong ones.
    std::unique_ptr<Move> back = MakeUndo(*move);
    ASSERT_NE(back, nullptr) << c.name;
    Play(*back);
    EXPECT_EQ(Cards(t.a), "31") << c.name;
    // The mask limits the comparison to the bits that belong to the game; the pile's other flags
    // are not this test's concern.
    EXPECT_EQ(t.b.flags & pileflag::kGameBits, pileflag::kGame1) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Flight lengths

TEST_F(MovesTest, ADistributedCardsFlightIsScaledByItsDistance) {
  struct Target {
    Point at;
    int ticks;
  };
  struct Case {
    const char* name;
    int ticks;
    std::vector<Target> targets;
  };
  // Full ticks go to the farthest target. At 10 ticks and a farthest distance of 100, a distance
  // of 50 takes 5 and one of 25 comes to 2.5 and takes 3, while a target at distance 0 still takes
  // 2. When every distance is 0 there is nothing to scale by, and each flight takes the full 4.
  const Case cases[] = {
      {"spread out", 10, {{{0, 50}, 5}, {{100, 0}, 10}, {{25, 0}, 3}, {{14, 0}, 2}, {{0, 0}, 2}}},
      {"all where the source is", 4, {{{0, 0}, 4}, {{0, 0}, 4}}},
  };
  for (const Case& c : cases) {
    Pile source;
    // The vector gets its full size at once, because `list` keeps pointers to its elements and
    // growing it later would leave them dangling.
    std::vector<FannedPile> targets(c.targets.size());
    std::vector<Pile*> list;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      targets[i].x = c.targets[i].at.x;
      targets[i].y = c.targets[i].at.y;
      list.push_back(&targets[i]);
      source.AddCard(Down(static_cast<int>(i), 0));
    }
    FannedPile transit;
    transit.flags = 0;
    transit.SetTransit(true);
    DistributeMove move;
    move.Init(&source, list, &transit, -1, c.ticks);

    // 0 means not landed yet, which works because steps are counted from 1.
    std::vector<int> landedAt(targets.size(), 0);
    for (int step = 1; !move.IsDone() && step < 1000; ++step) {
      move.Step();
      for (std::size_t i = 0; i < targets.size(); ++i) {
        if (landedAt[i] == 0 && !targets[i].IsEmpty()) landedAt[i] = step;
      }
    }
    int previous = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      // The cards fly one after another, so a flight's length is the gap between two landings. In
      // the first case the landings come at steps 5, 15, 18, 20 and 22.
      EXPECT_EQ(landedAt[i] - previous, c.targets[i].ticks) << c.name << ", target " << i;
      previous = landedAt[i];
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Undo history

// A move that is over as soon as it is made.
class InstantMove : public Move {
 public:
  // It needs no piles and no steps, so it can stand for a history entry, or for a queued move that
  // ends at once.
  void Step() override {}
  bool IsDone() const override { return true; }
};

TEST(UndoStackTest, TellsItsWindowWhenUndoBecomesAvailableOrNot) {
  // The sink is declared before the stack, so it is destroyed after it and the stack's pointer to
  // it stays valid throughout.
  FakeSink sink;
  UndoStack stack;
  stack.SetWindow(&sink);
  stack.Push(std::make_unique<InstantMove>());
  stack.Push(std::make_unique<InstantMove>());
  stack.PopAndDelete();  // one left: still available, nothing said
  stack.PopAndDelete();
  stack.PopAndDelete();  // already empty
  stack.Push(std::make_unique<InstantMove>());
  stack.Clear();
  stack.Clear();
  // In order: 0 on setting the window, 1 for each of the two pushes, 0 when the last entry is
  // popped, 1 for the new push, and 0 for each Clear, even the one on an empty stack.
  EXPECT_EQ(sink.UndoNotices(), (std::vector<std::int64_t>{0, 1, 1, 0, 1, 0, 0}));
  // Equal sizes show that the stack posted nothing but undo notices.
  EXPECT_EQ(sink.posted.size(), sink.UndoNotices().size());
  EXPECT_TRUE(stack.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Playing queued moves

using PlayingTest = FrameworkTest;

TEST_F(PlayingTest, ThreeCardMovesOfThreeTicksLandOneAfterAnotherInNineTicks) {
  Put(game->stock, {Up(0, 1), Up(1, 1), Up(2, 1)});
  for (int i = 0; i < 3; ++i) {
    auto move = std::make_unique<CardMove>();
    // All three moves are set up before the first tick, so a move cannot settle on its card here:
    // it must take whatever is on top when its turn comes.
    move->Init(&game->stock, &game->columns[i], game->transit, 3);
    game->QueueMove(std::move(move));
  }
  std::vector<int> landedAt(3, 0);
  for (int tick = 1; tick <= 9; ++tick) {
    game->OnTimer();
    for (int i = 0; i < 3; ++i) {
      if (landedAt[i] == 0 && !game->columns[i].IsEmpty()) landedAt[i] = tick;
    }
    // The queue may run empty only on the ninth tick, when the last card lands.
    if (tick < 9) {
      EXPECT_TRUE(game->HasPendingMoves()) << tick;
    }
  }
  EXPECT_EQ(landedAt, (std::vector<int>{3, 6, 9}));
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_EQ(Cards(game->columns[0]) + "," + Cards(game->columns[1]) + "," + Cards(game->columns[2]),
            "15,14,13");
}

// A game whose automatic moves never run out.
class RestlessGame : public TestGame {
 public:
  using TestGame::TestGame;
  void AutoMoves() override {
    // Each call queues one more move, so the queue is refilled whenever it would run out.
    ++autoMoveCalls;
    QueueMove(std::make_unique<InstantMove>());
  }
  int autoMoveCalls = 0;
};

TEST_F(PlayingTest, FlushingStopsAfterTheStepLimitWhenAutomaticMovesNeverEnd) {
  RestlessGame restless(env.MakeHost());
  restless.Init();
  restless.inProgress = true;
  // A first move gives the flush something to play; after that the automatic moves keep it going.
  restless.QueueMove(std::make_unique<InstantMove>());
  restless.FlushMoves();
  // The last call to AutoMoves left a move behind that the limit kept from being played.
  EXPECT_TRUE(restless.HasPendingMoves());
  // Every flush step finishes one instant move and asks for automatic moves once, so the calls add
  // up to exactly the limit.
  EXPECT_EQ(restless.autoMoveCalls, Game::kFlushLimit);
}

}  // namespace
}  // namespace solvenna

namespace solvenna {
namespace {

// The table is laid out again while a card flies (a resize, a new scale): it flies on between the
// piles' new places and lands on the destination.
TEST_F(MovesTest, AFlightFollowsPilesThatAreLaidOutAgainInFlight) {
  Pile from;
  FannedPile to;
  FannedPile transit;
  transit.SetTransit(true);
  from.cards = {Card{3, 0}, Card{4, 0}};
  from.x = 0;
  from.y = 0;
  to.x = 100;
  to.y = 0;
  Flight flight;
  flight.Start(&from, &to, &transit, 1, 10, face::kKeep);
  // Three of ten ticks leave the card on its way, strictly between the two piles.
  for (int i = 0; i < 3; ++i) flight.Step();
  EXPECT_GT(transit.x, 0);
  EXPECT_LT(transit.x, 100);
  // Laid out again: both piles far down and to the right.
  from.x = 400;
  from.y = 300;
  to.x = 600;
  to.y = 300;
  // One step after the new layout the card must already be between x 400 and 600. Had the flight
  // kept the positions it started with, x would still be below 100.
  flight.Step();
  EXPECT_GT(transit.x, 400);
  EXPECT_LT(transit.x, 600);
  EXPECT_EQ(transit.y, 300);
  // Step() returns true on the step that lands the card, which ends the loop.
  while (!flight.Step()) {
  }
  EXPECT_EQ(to.Count(), 1);
  // Card 4 was the top card of `from`; card 3 stays where it was.
  EXPECT_EQ(to.TopCard()->id, 4);
}

}  // namespace
}  // namespace solvenna
