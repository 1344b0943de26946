// Klondike and Athena rules: layout, deals, stock, taps, drags, autoplay, scoring, saving.
#include "games/klondike.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "klondike_fixture.h"
#include "model/card_art.h"
#include "platform/binary_io.h"

namespace solvenna {
namespace {

using scoresystem::kStandard;
using scoresystem::kVegas;

// Piles in a row are addressed by adding to the first one: kF0 + 2 is the third foundation and kC0
// + 6 the last column. Cards in the tables below are written as rank and suit, with ranks counted
// from zero, so Up(1, 1) is a two. Suits 0 and 1 are black, 2 and 3 red.
constexpr int kF0 = pileat::kFoundation;
constexpr int kC0 = pileat::kColumn;
constexpr int kStock = pileat::kStock;
constexpr int kWaste = pileat::kWaste;

// ---------------------------------------------------------------------------------------------
// Layout and deal

TEST_F(KlondikeTest, LayoutFollowsTheClientWidthAndScale) {
  struct Case {
    int width;
    GameId id;
    int foundation0X;
    int column0X;
    int column6X;
    int columnY;
    int top;  // y of the stock, the waste and the foundations
    int downStep;
  };
  // The columns stand 32 apart at width 240: 11 + 3 * 32 = 107 puts the first foundation over
  // column 3, and 11 + 6 * 32 = 203 is column 6. At 480 each of these values doubles. Athena
  // differs from Klondike only in the step below a face-down card, which is twice as large.
  const Case cases[] = {
      {240, gameid::kKlondike, 107, 11, 203, 51, 5, 4},
      {240, gameid::kAthena, 107, 11, 203, 51, 5, 8},
      {480, gameid::kKlondike, 214, 22, 406, 102, 10, 8},
      {480, gameid::kAthena, 214, 22, 406, 102, 10, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The card geometry is set before the game is built and the client size before Init, and the
    // positions are read without a deal. Each case must repeat the whole sequence, because the
    // width changes between cases.
    SetCardGeometryForWidth(c.width);
    game = std::make_unique<KlondikeGame>(MakeHost(), c.id);
    game->SetClientSize(c.width, 400);
    game->Init();
    EXPECT_EQ(game->foundations[0].x, c.foundation0X);
    EXPECT_EQ(game->foundations[3].x, c.column6X) << "the last foundation is over column 6";
    EXPECT_EQ(game->tableau[0].x, c.column0X);
    EXPECT_EQ(game->tableau[6].x, c.column6X);
    EXPECT_EQ(game->tableau[0].y, c.columnY);
    EXPECT_EQ(game->stock.x, game->tableau[0].x);
    EXPECT_EQ(game->waste.x, game->tableau[1].x);
    for (const Pile* p :
         std::vector<const Pile*>{&game->stock, &game->waste, &game->foundations[0]}) {
      EXPECT_EQ(p->y, c.top);
    }
    EXPECT_EQ(game->tableau[0].downStep, c.downStep);
  }
}

TEST_F(KlondikeTest, PilesAreSavedInTheirFixedOrder) {
  NewGame();
  ASSERT_EQ(game->piles.size(), 14u);
  std::vector<int> kinds;
  for (const Pile* p : game->piles) kinds.push_back(p->kind);
  // The kinds are spelled out as numbers instead of through the pileat constants, so renumbering a
  // pile fails here as well as reordering the list. Either change would alter the order or
  // identity this test pins for saved games.
  EXPECT_EQ(kinds, (std::vector<int>{0x400, 0x401, 0x402, 0x403, 0x800, 0x801, 0x802, 0x803, 0x804,
                                     0x805, 0x806, 0x100, 0x200, 0x1000}));
  EXPECT_EQ(game->transit, &game->transitPile);
  EXPECT_FALSE(game->transitPile.HasFlag(pileflag::kOutline));
}

TEST_F(KlondikeTest, DealsEachGameInItsOwnPattern) {
  struct Case {
    GameId id;
    std::vector<std::string> faces;  // per column, bottom first: d down, u up
  };
  // Both patterns use 28 cards, 1 + 2 + ... + 7 for Klondike and 7 * 4 for Athena, which is why
  // the stock is left with 52 - 28 = 24 in either game.
  const Case cases[] = {
      {gameid::kKlondike, {"u", "du", "ddu", "dddu", "ddddu", "dddddu", "ddddddu"}},
      {gameid::kAthena, std::vector<std::string>(7, "dudu")},
  };
  // The option is stored once per game key and before NewGame. With automatic play left on, an Ace
  // could go to a foundation after the deal, and the checks for empty foundations and full columns
  // would fail for some shuffles.
  Store("Autocomplete", 0);  // no Ace may leave the deal
  Store("Autocomplete", 0, "Athena");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    NewGame(c.id);
    game->Deal(77);
    // Deal only shuffles the stock and queues the moves, so the copy has to be taken before
    // FlushMoves, while the cards still lie in the stock in their dealing order.
    const std::vector<Card> shuffled = game->stock.cards;
    game->FlushMoves();

    // Ids go into a set, so a card that was dealt twice in place of another leaves fewer than 52
    // entries.
    std::set<int> ids;
    for (const Pile* p : game->piles) {
      for (const Card& card : p->cards) ids.insert(card.id);
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(game->stock.Count(), 24);
    for (const Card& card : game->stock.cards) EXPECT_TRUE(card.IsFaceDown());
    EXPECT_TRUE(game->waste.IsEmpty());
    for (const Pile& f : game->foundations) EXPECT_TRUE(f.IsEmpty());
    EXPECT_TRUE(game->undo.IsEmpty()) << "a deal is not taken back";

    for (int col = 0; col < 7; ++col) {
      const FannedPile& column = game->tableau[col];
      std::string faces;
      for (const Card& card : column.cards) faces += card.IsFaceDown() ? 'd' : 'u';
      EXPECT_EQ(faces, c.faces[static_cast<std::size_t>(col)]) << "column " << col;
      // Which card of the shuffled stock (counted from its top) lands at each place: Klondike
      // deals row r to columns r..6, Athena passes over all seven columns.
      for (int j = 0; j < column.Count(); ++j) {
        // Column 3, card 2 as an example: Athena gives 2 * 7 + 3 = 17. Klondike starts from 3 - 2
        // = 1, its place within row 2, and adds the 7 and 6 cards of the two rows before it,
        // giving 14.
        int dealt = j * 7 + col;
        if (c.id == gameid::kKlondike) {
          dealt = col - j;
          for (int row = 0; row < j; ++row) dealt += 7 - row;
        }
        // The top of a pile is the last element of its vector, so the card dealt as number 0 is
        // shuffled[size - 1].
        EXPECT_EQ(column.cards[static_cast<std::size_t>(j)].id,
                  shuffled[shuffled.size() - 1 - static_cast<std::size_t>(dealt)].id)
            << "column " << col << " card " << j;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The stock

TEST_F(KlondikeTest, DrawingTakesUpToTheDrawCountAndShowsWhatCame) {
  struct Case {
    int draws;
    int stockCards;
    int moved;
  };
  // The first case has fewer cards in the stock than the draw count: asking for three from two
  // moves both and does not turn the waste over to make up the third.
  const Case cases[] = {{3, 2, 2}, {3, 5, 3}, {1, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.draws << " from " << c.stockCards);
    Store("Draws", static_cast<std::uint32_t>(c.draws));
    Dealt();
    std::vector<Card> stock;
    for (int i = 0; i < c.stockCards; ++i) stock.push_back(Down(i + 2, i % 4));
    // The waste starts with one card that was not part of the draw. That separates its total, 1 +
    // moved, from ShownCount, which covers just the cards of the latest draw.
    SetTable({{kStock, stock}, {kWaste, {Up(kKing, 0)}}, {kC0, {Up(kKing, 1)}}});
    const std::string before = Table();

    Tap(kStock);
    EXPECT_EQ(game->stock.Count(), c.stockCards - c.moved);
    ASSERT_EQ(game->waste.Count(), 1 + c.moved);
    EXPECT_EQ(game->waste.ShownCount(), c.moved);
    for (int i = 1; i <= c.moved; ++i)
      EXPECT_TRUE(game->waste.cards[static_cast<std::size_t>(i)].IsFaceUp());
    // One card at a time from the top: the last one taken lies on top.
    EXPECT_EQ(game->waste.TopCard()->id,
              stock[static_cast<std::size_t>(c.stockCards - c.moved)].id);

    // One undo takes back the whole draw, however many cards it moved, and the shown count has to
    // go back with it.
    Undo();
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(game->waste.ShownCount(), 1);
  }
}

// Turns the waste over `turnOvers` times, drawing the stock empty after each; `scores` gets the
// score after each turn-over.
void TurnOverAndDrawOut(KlondikeGame& g, int turnOvers, std::vector<int>* scores) {
  // The stock must be empty and the waste filled on entry, and each round ends in that same state,
  // ready for the next. Index -1 is a tap on the pile itself with no card under it.
  for (int i = 0; i < turnOvers; ++i) {
    g.OnPileTapped(&g.stock, -1);
    // The queue has to be emptied after every tap, because a tap made while moves are pending is
    // ignored.
    g.FlushMoves();
    if (scores != nullptr) scores->push_back(g.score);
    // No pass can need more than 52 draws, so the bound turns a draw that takes nothing into a
    // failed expectation instead of an endless loop.
    for (int draws = 0; draws < 52 && !g.stock.IsEmpty(); ++draws) {
      g.OnPileTapped(&g.stock, g.stock.Count() - 1);
      g.FlushMoves();
    }
  }
}

TEST_F(KlondikeTest, VegasLimitsTheTurnOvers) {
  struct Case {
    int draws;
    int allowed;
  };
  // The limit depends on the draw count: one turn-over when drawing one card, two when drawing
  // three.
  for (const Case c : {Case{1, 1}, Case{3, 2}}) {
    SCOPED_TRACE(c.draws);
    Store("Draws", static_cast<std::uint32_t>(c.draws));
    Store("Score system", kVegas);
    Store("Autocomplete", 0);
    Dealt();
    // Starting with everything in the waste makes the very first tap on the stock a turn-over.
    SetTable({{kWaste, {Up(4, 0), Up(5, 1), Up(6, 2)}}, {kC0, {Up(kKing, 1)}}});
    // A Vegas game starts below zero because of its stake, so the score is compared with its value
    // after the deal and not with 0.
    const int start = game->score;

    TurnOverAndDrawOut(*game, c.allowed, nullptr);
    EXPECT_EQ(game->redeals, c.allowed);
    // Using up the last turn-over does not bring up the cross. It appears when the player taps the
    // empty stock once more and is refused.
    EXPECT_FALSE(game->stock.HasFlag(pileflag::kCross));
    game->OnPileTapped(&game->stock, -1);
    EXPECT_TRUE(game->pending.empty()) << "the turn-over after the last one is refused";
    EXPECT_EQ(game->waste.Count(), 3);
    EXPECT_TRUE(game->stock.HasFlag(pileflag::kCross));
    EXPECT_EQ(game->stock.MarkerFrame(), marker::kStockNoRedeal);
    EXPECT_EQ(game->score, start) << "turning over costs nothing under Vegas";
  }
}

// The draw count is left at its default of one here, so the two cards come back to the waste in
// two draws and a single turn-over reaches the limit.
TEST_F(KlondikeTest, VegasUndoingATurnOverGivesItBack) {
  Store("Score system", kVegas);
  Store("Autocomplete", 0);
  Dealt();
  SetTable({{kWaste, {Up(4, 0), Up(5, 1)}}, {kC0, {Up(kKing, 1)}}});
  TurnOverAndDrawOut(*game, 1, nullptr);
  Tap(kStock);  // refused: the cross shows
  ASSERT_TRUE(game->stock.HasFlag(pileflag::kCross));
  for (int i = 0; i < 3; ++i) Undo();  // both draws and the turn-over
  // Under Vegas the undo also lowers the count of turn-overs, since the count is what decides
  // whether another is allowed. Standard scoring keeps the count on undo, as
  // StandardChargesForTurnOvers checks.
  EXPECT_EQ(game->redeals, 0);
  EXPECT_EQ(game->waste.Count(), 2);
  // The marker must leave the cross together with the count, or the stock would look closed
  // although the next tap works.
  EXPECT_EQ(game->stock.MarkerFrame(), marker::kStockRedeal);
  Tap(kStock);
  EXPECT_EQ(game->stock.Count(), 2) << "the turn-over is allowed again";
}

TEST_F(KlondikeTest, TapsWaitForTheMovesInPlay) {
  Store("Autocomplete", 0);
  Dealt();
  // Both later taps would be legal on a quiet table: the stock has a second card and the Ace could
  // go to a foundation. That they change nothing is therefore due to the pending draw alone.
  SetTable({{kStock, {Down(5, 1), Down(6, 1)}}, {kC0, {Up(kAce, 2)}}, {kC0 + 6, {Up(kKing, 1)}}});
  game->OnPileTapped(&game->stock, 1);
  const std::size_t queued = game->pending.size();
  game->OnPileTapped(&game->stock, 1);
  game->OnPileTapped(&game->tableau[0], 0);
  EXPECT_EQ(game->pending.size(), queued);
  // After the queue has run, one card in the waste and the Ace still in its column show that the
  // extra taps were dropped, not kept for later.
  game->FlushMoves();
  EXPECT_EQ(game->waste.Count(), 1);
  EXPECT_EQ(game->tableau[0].Count(), 1);
}

TEST_F(KlondikeTest, StandardChargesForTurnOvers) {
  struct Case {
    int draws;
    std::vector<int> scores;  // after each turn-over
  };
  // Drawing one, each turn-over costs 100 points. Drawing three, the first two are free and each
  // one after that costs 20, so four of them give 0, 0, -20, -40.
  const Case cases[] = {{1, {-100, -200, -300, -400}}, {3, {0, 0, -20, -40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws);
    Store("Draws", static_cast<std::uint32_t>(c.draws));
    Store("Score system", kStandard);
    Store("Autocomplete", 0);
    Dealt();
    SetTable({{kWaste, {Up(4, 0), Up(5, 1), Up(6, 2)}}, {kC0, {Up(kKing, 1)}}});
    std::vector<int> scores;
    TurnOverAndDrawOut(*game, 4, &scores);
    EXPECT_EQ(scores, c.scores);

    // Back to the waste as it was before the fourth turn-over: its points come back, the count
    // of turn-overs stays.
    for (int i = 0; i < 52 && !game->waste.IsEmpty(); ++i) Undo();
    // The loop above has taken back just the draws of the last pass. This extra undo reverses the
    // fourth turn-over itself, returning the score to -300 or -20.
    Undo();
    EXPECT_EQ(game->score, c.scores[2]);
    EXPECT_EQ(game->redeals, 4);
  }
}

TEST_F(KlondikeTest, TheEmptyStockWithAnEmptyWasteDoesNothing) {
  Store("Score system", kStandard);
  Dealt();
  SetTable({{kC0, {Up(kKing, 1)}}});
  // With nothing to turn over, the tap must not count as a turn-over, cost points or leave an undo
  // entry that would do nothing when used.
  Tap(kStock);
  EXPECT_EQ(game->redeals, 0);
  EXPECT_EQ(game->score, 0);
  EXPECT_TRUE(game->undo.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Taps and drags

TEST_F(KlondikeTest, TapsPlayTheTopCardToAFoundationAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<Lay> layout;
    int tapped;
    int foundation;  // -1: nothing may move
  };
  // A tap picks the target itself. An Ace takes the first empty foundation, while another card
  // needs the foundation that holds its suit up to the rank just below: the two of suit 1 skips
  // kF0, which holds an Ace of suit 3, and lands on kF0 + 1.
  const Case cases[] = {
      {"ace from a column to the first empty foundation", {{kC0, {Up(kAce, 2)}}}, kC0, kF0},
      {"ace from the waste", {{kWaste, {Up(kAce, 1)}}}, kWaste, kF0},
      {"two onto its ace",
       {{kF0, FromAce(3, 1)}, {kF0 + 1, FromAce(1, 1)}, {kC0 + 3, {Up(1, 1)}}},
       kC0 + 3,
       kF0 + 1},
      {"wrong suit", {{kF0, FromAce(3, 1)}, {kC0, {Up(1, 2)}}}, kC0, -1},
      {"not the next rank", {{kF0, FromAce(3, 1)}, {kC0, {Up(2, 3)}}}, kC0, -1},
      {"empty column", {}, kC0, -1},
      {"empty waste", {}, kWaste, -1},
      {"empty foundation", {}, kF0, -1},
      {"foundation top", {{kF0, FromAce(0, 1)}}, kF0, -1},
  };
  Store("Autocomplete", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dealt();
    std::vector<Lay> layout = c.layout;
    layout.push_back({kC0 + 6, {Up(kKing, 0)}});  // keeps the game from being won
    SetTable(layout);
    const std::string before = Table();
    // The count is taken before the tap, and only when a target exists, because -1 is no pile that
    // At could look up.
    const int count = c.foundation < 0 ? 0 : At(c.foundation).Count();
    Tap(c.tapped);
    if (c.foundation < 0) {
      EXPECT_EQ(Table(), before);
      EXPECT_TRUE(game->undo.IsEmpty());
    } else {
      EXPECT_EQ(At(c.foundation).Count(), count + 1);
      EXPECT_EQ(game->undo.Count(), 1);
    }
  }
}

TEST_F(KlondikeTest, DragsFollowTheLiftAndBuildRules) {
  struct Case {
    const char* name;
    std::vector<Lay> layout;
    int from;
    int index;
    int to;
    bool lifted;
    bool landed;
  };
  const Card kingSpade = Up(kKing, 0);
  // Lifting and landing are judged separately. A lift needs a face-up run that is in order down to
  // the top card, and from the waste only its top card. A landing on a column needs the opposite
  // colour and the next higher rank, or a King if the column is empty. So a Queen can be picked up
  // but not put on an empty column.
  const Case cases[] = {
      {"run of two onto a column",
       {{kC0, {Up(6, 0), Up(5, 2)}}, {kC0 + 1, {Up(7, 3)}}},
       kC0,
       0,
       kC0 + 1,
       true,
       true},
      {"same colour", {{kC0, {Up(6, 0)}}, {kC0 + 1, {Up(7, 1)}}}, kC0, 0, kC0 + 1, true, false},
      {"two ranks lower", {{kC0, {Up(5, 2)}}, {kC0 + 1, {Up(7, 1)}}}, kC0, 0, kC0 + 1, true, false},
      {"face-down card",
       {{kC0, {Down(6, 0), Up(5, 2)}}, {kC0 + 1, {Up(7, 3)}}},
       kC0,
       0,
       kC0 + 1,
       false,
       false},
      {"broken run",
       {{kC0, {Up(6, 0), Up(3, 2)}}, {kC0 + 1, {Up(7, 3)}}},
       kC0,
       0,
       kC0 + 1,
       false,
       false},
      {"king onto an empty column", {{kC0, {kingSpade}}}, kC0, 0, kC0 + 1, true, true},
      {"queen onto an empty column", {{kC0, {Up(kQueen, 2)}}}, kC0, 0, kC0 + 1, true, false},
      {"waste top onto a column",
       {{kWaste, {Up(1, 1), Up(6, 2)}}, {kC0, {Up(7, 0)}}},
       kWaste,
       1,
       kC0,
       true,
       true},
      {"waste card under the top",
       {{kWaste, {Up(6, 2), Up(1, 1)}}, {kC0, {Up(7, 0)}}},
       kWaste,
       0,
       kC0,
       false,
       false},
      {"stock", {{kStock, {Up(6, 2)}}, {kC0, {Up(7, 0)}}}, kStock, 0, kC0, false, false},
      {"foundation top onto a column",
       {{kF0, FromAce(2, 2)}, {kC0, {Up(2, 0)}}},
       kF0,
       1,
       kC0,
       true,
       true},
      {"ace onto an empty foundation", {{kC0, {Up(kAce, 3)}}}, kC0, 0, kF0 + 2, true, true},
      {"one card onto its foundation",
       {{kF0, FromAce(2, 1)}, {kC0, {Up(2, 0), Up(1, 2)}}},
       kC0,
       1,
       kF0,
       true,
       true},
      {"a stack onto a foundation",
       {{kF0, FromAce(2, 1)}, {kC0, {Up(1, 2), Up(0, 0)}}},
       kC0,
       0,
       kF0,
       true,
       false},
      {"onto the waste", {{kC0, {Up(1, 2)}}, {kWaste, {Up(2, 0)}}}, kC0, 0, kWaste, true, false},
      {"onto the stock", {{kC0, {Up(1, 2)}}}, kC0, 0, kStock, true, false},
  };
  Store("Autocomplete", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dealt();
    std::vector<Lay> layout = c.layout;
    layout.push_back({kC0 + 6, {Up(kKing, 1)}});
    SetTable(layout);
    const std::string before = Table();
    // Everything from the index up to the top moves together: two cards with index 0 make a moving
    // count of 2. In the case of a stack onto a foundation, the lower card alone would fit, and
    // the drop is refused because two cards are held.
    const int moving = At(c.from).Count() - c.index;
    const int targetCount = At(c.to).Count();
    EXPECT_EQ(Drag(c.from, c.index, c.to), c.lifted);
    if (c.landed) {
      EXPECT_EQ(At(c.to).Count(), targetCount + moving);
      EXPECT_EQ(game->undo.Count(), 1);
      Undo();
    } else {
      EXPECT_TRUE(game->undo.IsEmpty()) << "a refused drop is not a move";
    }
    // This holds for both outcomes: a landed drag has just been undone, and a refused one must
    // have put its cards back.
    EXPECT_EQ(Table(), before);
    // Lifted cards travel in the transit pile, so one left there would be missing from the table
    // after the drop.
    EXPECT_TRUE(game->transitPile.IsEmpty());
  }
}

TEST_F(KlondikeTest, TheStylusDrawsFromTheStockAndDragsOntoAColumn) {
  Store("Autocomplete", 0);
  Dealt();
  SetTable({{kStock, {Down(6, 2)}}, {kC0 + 2, {Up(7, 0)}}});
  const Pile& stock = game->stock;
  // Down and up at the same point make a tap. The drag below differs by a move of 10 to the right
  // between the two, which is enough to start it.
  game->OnStylusDown(stock.x + 5, stock.y + 5);
  game->OnStylusUp(stock.x + 5, stock.y + 5);
  game->FlushMoves();
  ASSERT_EQ(game->waste.Count(), 1);
  EXPECT_TRUE(game->waste.TopCard()->IsFaceUp());

  const Pile& waste = game->waste;
  const FannedPile& column = game->tableau[2];
  const Point lift{waste.x + 15, waste.y + 5};
  game->OnStylusDown(waste.x + 5, waste.y + 5);
  game->OnStylusMove(lift.x, lift.y);
  ASSERT_TRUE(game->IsDragging());
  // The lifted card keeps its offset from the stylus; its corner is brought to where the
  // column's next card lies.
  Point next;
  column.GetNextCardPos(next.x, next.y);
  // The difference transitPile.x - lift.x is where the card's corner lies relative to the stylus.
  // If the corner is 5 to the left of it, the difference is -5 and the stylus has to go to next.x
  // + 5 for the corner to reach next.x.
  const int x = next.x - (game->transitPile.x - lift.x);
  const int y = next.y - (game->transitPile.y - lift.y);
  game->OnStylusMove(x, y);
  game->OnTimer();
  game->OnStylusUp(x, y);
  game->FlushMoves();
  // Cards are listed by id, which is 13 * suit + rank: the card of rank 6 in suit 2 is 2 * 13 + 6
  // = 32.
  EXPECT_EQ(Cards(column), "7 32");
  EXPECT_TRUE(game->waste.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

TEST_F(KlondikeTest, AutocompleteWaitsForTheOtherColour) {
  struct Case {
    int black;  // cards on the spade foundation; the next spade lies on a column
    int red1;
    int red2;
    bool played;
  };
  // A spade is played when neither red foundation has fewer cards than the spade one, with the two
  // as the exception. In {3, 3, 2} the next spade is the four, and one red three is still in play
  // and may need that black four to lie on, so the spade waits.
  const Case cases[] = {
      {1, 0, 0, true},   // a two always follows its Ace
      {3, 1, 3, false},  // one red foundation is two ranks behind
      {3, 3, 2, false}, {3, 3, 3, true}, {2, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.black << " " << c.red1 << " " << c.red2);
    Dealt();
    // Since ranks count from zero, the number of cards on the spade foundation is also the rank of
    // the next spade: with three cards up, Up(3, 0) is the four.
    SetTable({{kF0, FromAce(0, c.black)},
              {kF0 + 1, FromAce(2, c.red1)},
              {kF0 + 2, FromAce(3, c.red2)},
              {kC0, {Up(c.black, 0)}},
              {kC0 + 6, {Up(kKing, 1)}}});
    // SetTable places the cards without a move by the player, so the automatic play has to be
    // started by hand.
    game->AutoMoves();
    EXPECT_EQ(!game->pending.empty(), c.played);
    game->FlushMoves();
    EXPECT_EQ(game->foundations[0].Count(), c.black + (c.played ? 1 : 0));
    // An automatic move made during play is recorded for undo, unlike one that belongs to the
    // deal.
    EXPECT_EQ(game->undo.IsEmpty(), !c.played);
  }
}

TEST_F(KlondikeTest, DrawingThreeTheWasteWaitsForTheStock) {
  struct Case {
    int draws;
    int stockCards;
    bool played;
  };
  // Drawing three, an Ace on the waste stays there as long as the stock holds a card, and goes up
  // once the stock is empty. Drawing one, it goes up at once.
  const Case cases[] = {{3, 1, false}, {3, 0, true}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.draws << " " << c.stockCards);
    Store("Draws", static_cast<std::uint32_t>(c.draws));
    Dealt();
    SetTable({{kWaste, {Up(kAce, 0)}},
              {kStock, std::vector<Card>(static_cast<std::size_t>(c.stockCards), Down(5, 1))},
              {kC0, {Up(kKing, 1)}}});
    game->AutoMoves();
    game->FlushMoves();
    EXPECT_EQ(game->foundations[0].Count(), c.played ? 1 : 0);
  }
}

TEST_F(KlondikeTest, AFaceDownColumnTopIsTurnedAndOneUndoTurnsItBack) {
  // Turning the uncovered card does not depend on this option. Switching it off leaves the turn as
  // the only thing that follows the drag.
  Store("Autocomplete", 0);
  Dealt();
  SetTable({{kC0, {Down(4, 1), Up(8, 2)}}, {kC0 + 1, {Up(9, 0)}}});
  ASSERT_TRUE(Drag(kC0, 1, kC0 + 1));
  EXPECT_TRUE(game->tableau[0].TopCard()->IsFaceUp());
  Undo();
  // The ids are 13 + 4 = 17 and 2 * 13 + 8 = 34, and the d marks a card lying face down. A single
  // undo has to reverse both the drag and the turn, or the hidden card would stay visible.
  EXPECT_EQ(Cards(game->tableau[0]), "17d 34");
}

// ---------------------------------------------------------------------------------------------
// Scoring

TEST_F(KlondikeTest, MovesScoreAndUndoTakesThePointsBack) {
  enum class Act { kTap, kDrag };
  struct Case {
    const char* name;
    std::vector<Lay> layout;
    Act act;
    int from;
    int index;
    int to;
    int standard;
    int vegas;
  };
  // Standard adds 5 for each card turned up on top of the move's own points: column to foundation
  // is 10 + 5 = 15, and a move between columns earns just the 5. Vegas pays 5 for a card reaching
  // a foundation, takes 5 when it leaves for a column, and ignores turned cards.
  const Case cases[] = {
      {"waste to column",
       {{kWaste, {Up(kQueen, 2)}}, {kC0, {Up(kKing, 0)}}},
       Act::kDrag,
       kWaste,
       0,
       kC0,
       5,
       0},
      {"waste to foundation by tap", {{kWaste, {Up(kAce, 0)}}}, Act::kTap, kWaste, 0, kF0, 10, 5},
      {"waste to foundation by drag", {{kWaste, {Up(kAce, 0)}}}, Act::kDrag, kWaste, 0, kF0, 10, 5},
      {"column to foundation, turning the card below",
       {{kC0, {Down(4, 3), Up(kAce, 0)}}},
       Act::kTap,
       kC0,
       1,
       kF0,
       15,
       5},
      {"foundation to column",
       {{kF0, FromAce(3, 2)}, {kC0, {Up(2, 0)}}},
       Act::kDrag,
       kF0,
       1,
       kC0,
       -15,
       -5},
      {"column to column, turning the card below",
       {{kC0, {Down(8, 1), Up(4, 2)}}, {kC0 + 1, {Up(5, 0)}}},
       Act::kDrag,
       kC0,
       1,
       kC0 + 1,
       5,
       0},
      {"between foundations", {{kF0, FromAce(0, 1)}}, Act::kDrag, kF0, 0, kF0 + 1, 0, 0},
  };
  for (int system : {kStandard, kVegas}) {
    Store("Score system", static_cast<std::uint32_t>(system));
    Store("Autocomplete", 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " under " << system);
      Dealt();
      std::vector<Lay> layout = c.layout;
      layout.push_back({kC0 + 6, {Up(kKing, 1)}});
      SetTable(layout);
      const std::string before = Table();
      // Under Vegas the score after the deal already contains the stake, so the cases hold
      // differences that work for both systems.
      const int start = game->score;
      if (c.act == Act::kTap) {
        Tap(c.from);
      } else {
        ASSERT_TRUE(Drag(c.from, c.index, c.to));
      }
      // Some moves are worth 0 points, and a refused move would pass the score check for them.
      // This makes sure that something really moved.
      ASSERT_NE(Table(), before) << "the move was refused";
      EXPECT_EQ(game->score - start, system == kStandard ? c.standard : c.vegas);
      Undo();
      EXPECT_EQ(game->score, start);
      EXPECT_EQ(Table(), before);
    }
  }
}

TEST_F(KlondikeTest, AutomaticPlayScoresLikeAPlayerMove) {
  Store("Score system", kStandard);
  Dealt();
  SetTable({{kC0, {Up(kAce, 1)}}, {kC0 + 6, {Up(kKing, 1)}}});
  game->AutoMoves();
  game->FlushMoves();
  // The Ace comes from a column with no card below it, so the 10 points are those of the
  // foundation move alone.
  EXPECT_EQ(game->score, 10);
  EXPECT_EQ(game->foundations[0].Count(), 1);
}

TEST_F(KlondikeTest, StandardTimingCostsTwoPointsEveryTenSeconds) {
  struct Case {
    int system;
    std::vector<int> scores;  // after 5, 12, 15 and 31 seconds
  };
  // The -4 after 31 seconds is not a miscount of three full tens. The points fit a charge measured
  // from the previous one: two at 12, none at 15, and two more at 31, which is 19 seconds after
  // the last charge. Vegas is not charged for time and stays at its stake of -52.
  const Case cases[] = {{kStandard, {0, -2, -2, -4}}, {kVegas, {-52, -52, -52, -52}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    Store("Score system", static_cast<std::uint32_t>(c.system));
    Store("Timing", 1);
    Store("Cumulate scores", 0);
    Dealt();  // the clock starts as the deal ends
    const std::int64_t start = clock.NowMs();
    std::vector<int> scores;
    for (int seconds : {5, 12, 15, 31}) {
      // The clock jumps ahead before OnTimer runs, so each step is a single timer call after a
      // long gap, not a steady series of ticks.
      clock.Set(start + seconds * 1000);
      game->OnTimer();
      scores.push_back(game->score);
    }
    EXPECT_EQ(scores, c.scores);
  }
}

TEST_F(KlondikeTest, VegasDealsStartFromTheBankLessTheStake) {
  struct Case {
    const char* name;
    bool cumulate;
    const char* key;  // where the bank is stored, null: nowhere
    std::int32_t bank;
    int score;
    int startScore;
  };
  // The score is the bank less 52, for example 100 - 52 = 48 and -30 - 52 = -82, and startScore
  // keeps the bank itself. The game's own key is looked up first, then the shared one. Without
  // cumulating, a stored bank is ignored and counts as 0.
  const Case cases[] = {
      {"no bank yet", true, nullptr, 0, -52, 0},
      {"bank in the game's key", true, "Klondike", 100, 48, 100},
      {"negative bank", true, "Klondike", -30, -82, -30},
      {"bank only in the shared key", true, "Solitair", 200, 148, 200},
      {"not cumulating", false, "Klondike", 100, -52, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bank left in the registry by the previous case would be found by this one, so each case
    // begins with an empty registry.
    registry = Registry();
    Store("Score system", kVegas);
    Store("Cumulate scores", c.cumulate ? 1 : 0);
    // The registry holds unsigned values. A debt of -30 goes in as its 32-bit pattern and must
    // come out negative again.
    if (c.key != nullptr) Store("Vegas scores", static_cast<std::uint32_t>(c.bank), c.key);
    Dealt();
    EXPECT_EQ(game->score, c.score);
    EXPECT_EQ(game->startScore, c.startScore);
  }
}

TEST_F(KlondikeTest, TheVegasBankCarriesOverFromGameToGame) {
  Store("Score system", kVegas);
  Dealt();
  game->EndGame(false);
  EXPECT_EQ(ReadSolitaireValue(&registry, kKey, "Vegas scores"), static_cast<std::uint32_t>(-52));
  // The second deal pays a new stake out of the stored bank: -52 - 52 = -104.
  game->Deal(2);
  EXPECT_EQ(game->score, -104);
}

// ---------------------------------------------------------------------------------------------
// Saved game

std::vector<std::uint8_t> Saved(KlondikeGame& g) {
  BinaryWriter out;
  // EXPECT is needed here, since the ASSERT macros of GoogleTest can only be used in functions
  // that return void. After a failed write the test goes on with whatever bytes were written.
  EXPECT_TRUE(g.WriteState(out));
  return out.Bytes();
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t fromEnd, std::int32_t v) {
  // The offset counts from the end to the first byte of the word, so 12 overwrites the bytes at
  // size - 12 to size - 9, lowest byte first. It must be at least 4 and no larger than the buffer.
  const std::size_t at = bytes.size() - fromEnd;
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = (u >> (8 * i)) & 0xFF;
}

TEST_F(KlondikeTest, ASavedGameComesBackWithItsScores) {
  Store("Score system", kStandard);
  Store("Draws", 3);
  Dealt();
  Tap(kStock);
  // Three different values are put in directly, so fields that were swapped while saving or
  // loading would show.
  game->score = 35;
  game->redeals = 1;
  game->startScore = 7;
  const std::vector<std::uint8_t> bytes = Saved(*game);
  const std::string table = Table();

  registry = Registry();  // a game dealt under other options takes the saved game's scoring
  Store("Draws", 3);
  // A different deal under default scoring is on the table before loading. Whatever matches
  // afterwards must have come from the saved bytes.
  Dealt(gameid::kKlondike, 9);
  BinaryReader in(bytes);
  ASSERT_TRUE(game->ReadState(in));
  EXPECT_EQ(Table(), table);
  EXPECT_EQ(game->score, 35);
  EXPECT_EQ(game->redeals, 1);
  EXPECT_EQ(game->startScore, 7);
  EXPECT_EQ(game->scoreSystem, kStandard);
  EXPECT_EQ(game->waste.ShownCount(), 3);
  EXPECT_FALSE(game->stock.HasFlag(pileflag::kCross));
}

TEST_F(KlondikeTest, AVegasGameSavedAtItsLimitShowsTheCross) {
  Store("Score system", kVegas);
  Dealt();
  // Setting the count directly does not raise the flag in the game being saved, so the cross seen
  // after loading must have been worked out from the count and the score system.
  game->redeals = 1;
  const std::vector<std::uint8_t> bytes = Saved(*game);
  Dealt(gameid::kKlondike, 9);
  BinaryReader in(bytes);
  ASSERT_TRUE(game->ReadState(in));
  EXPECT_TRUE(game->stock.HasFlag(pileflag::kCross));
}

TEST_F(KlondikeTest, TrailersTheGameCannotWriteAreRefused) {
  struct Case {
    const char* name;
    std::size_t fromEnd;  // the word changed, counted in bytes from the end; 0: see `cut`
    std::int32_t value;
    std::size_t cut;    // bytes removed from the end
    std::size_t extra;  // zero bytes added at the end
  };
  // The trailer is 24 bytes long, six words of four. Counted from the end, the redeal count starts
  // at 20, the score system at 12 and the number of shown waste cards at 8. That number must be 1
  // to 3. Data that is too short or too long is refused as well.
  const Case cases[] = {
      {"score system 3", 12, 3, 0, 0},    {"score system -1", 12, -1, 0, 0},
      {"no card shown", 8, 0, 0, 0},      {"four cards shown", 8, 4, 0, 0},
      {"negative redeals", 20, -1, 0, 0}, {"no trailer", 0, 0, 24, 0},
      {"short trailer", 0, 0, 4, 0},      {"bytes after the trailer", 0, 0, 0, 4},
  };
  Store("Score system", kStandard);
  Dealt();
  const std::vector<std::uint8_t> good = Saved(*game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    if (c.fromEnd != 0) PutWord(bytes, c.fromEnd, c.value);
    // The resize covers both kinds of length error: a cut of 24 drops the whole trailer, and an
    // extra of 4 appends a zero word. With both at 0 the length stays as it was.
    bytes.resize(bytes.size() - c.cut + c.extra, 0);
    Dealt(gameid::kKlondike, 9);
    // Another deal and a score of 12 mark the running game. A refused load must leave all of it
    // alone, so the data has to be checked before anything is taken over.
    game->score = 12;
    const std::string table = Table();
    BinaryReader in(bytes);
    EXPECT_FALSE(game->ReadState(in));
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(game->score, 12);
    EXPECT_EQ(game->scoreSystem, kStandard);
  }
}

}  // namespace
}  // namespace solvenna

namespace solvenna {
namespace {

TEST_F(KlondikeTest, ATapDuringTheDealLandsItAtOnceAndPlaysNothing) {
  NewGame();
  game->Deal(73626);  // an Ace goes up by itself once the deal is down
  // One timer call gets the deal under way without finishing it, which is the state the tap has to
  // meet.
  game->OnTimer();
  ASSERT_TRUE(game->IsDealing());
  Pile& stock = At(pileat::kStock);
  game->OnStylusDown(stock.x + 2, stock.y + 2);
  game->OnStylusUp(stock.x + 2, stock.y + 2);
  // FlushMoves is deliberately not called before these checks: the tap alone has to land the rest
  // of the deal and the automatic move that follows it.
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_FALSE(game->IsDealing());
  EXPECT_EQ(stock.Count(), 24) << "the tap only finished the deal";
  EXPECT_TRUE(At(pileat::kWaste).IsEmpty());
  int up = 0;
  for (int f = 0; f < 4; ++f) up += At(pileat::kFoundation + f).Count();
  EXPECT_EQ(up, 1) << "the automatic move after the deal was played too";
  // The automatic move counts as part of the deal, so there is nothing for the player to take
  // back.
  EXPECT_EQ(game->undo.Count(), 0);
  // The next tap is the player's.
  game->OnStylusDown(stock.x + 2, stock.y + 2);
  game->OnStylusUp(stock.x + 2, stock.y + 2);
  game->FlushMoves();
  EXPECT_LT(stock.Count(), 24);
  EXPECT_GT(game->undo.Count(), 0);
}

}  // namespace
}  // namespace solvenna

namespace solvenna {
namespace {

TEST_F(KlondikeTest, AnimationSetsHowManyTicksTheDealTakes) {
  struct Case {
    Animation mode;
    int ticks;  // until the deal of game 1 has landed
  };
  int normal = 0;
  // Normal has to come first, because its tick count is the measure for the fast case. The ticks
  // field is compared only when animation is off, where the whole deal lands in one tick.
  const Case cases[] = {{Animation::kNormal, 0}, {Animation::kFast, 0}, {Animation::kOff, 1}};
  for (const Case& c : cases) {
    animation = c.mode;
    NewGame();
    game->Deal(1);
    int ticks = 0;
    // The cap ends the loop if the queue never empties, and the tick checks then report it.
    while (game->HasPendingMoves() && ticks < 10000) {
      clock.Advance(30);
      game->OnTimer();
      ++ticks;
    }
    if (c.mode == Animation::kNormal) normal = ticks;
    if (c.mode == Animation::kFast) {
      // The deal moves 28 cards, and halving the time of each one may round up by a tick. If
      // normal took 141 ticks, fast could take from 70 to 98.
      EXPECT_LE(ticks, normal / 2 + 28) << "at most one short tick per card";
      EXPECT_GE(ticks, normal / 2);
    }
    if (c.mode == Animation::kOff) {
      EXPECT_EQ(ticks, c.ticks);
    }
    EXPECT_EQ(game->undo.Count(), 0);
  }
  // More than one tick per card on average shows that the normal deal was really animated. Without
  // this the bounds for the fast case would prove little.
  EXPECT_GT(normal, 28);
  animation = Animation::kNormal;
}

}  // namespace
}  // namespace solvenna
