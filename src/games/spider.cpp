// Spider: layout, the deck by suit count, the opening and row deals, lifting and dropping, suits
// that leave by themselves, Standard and Tessane scoring, statistics per suit count, the saved-game
// trailer and the two dialogs.
#include "games/spider.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/moves.h"
#include "framework/stats_dialog.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "records/statistics.h"

namespace solvenna {

namespace {

// The opening deal. Moves are numbered by each family; the framework's kinds start at 4.
constexpr int kOpeningDealKind = 1;

// Eight passes of 13 ranks make a deck of 104 cards, whatever the suit count; only the suit given
// to each pass changes.
constexpr int kPasses = 8;  // the deck is eight passes of Ace to King
// A one-suit deck holds each card of its suit eight times; saved games are checked against that.
constexpr int kMostCopiesOfACard = kPasses;
// Each stock row holds exactly one card per column, so a tap on the stock uses up a whole pile.
constexpr int kRowSize = SpiderGame::kColumns;
// Columns 0 to 4 stand in the top row and 5 to 9 below them. Code that tests an index against this
// constant is telling the fixed top row from the bottom row, which may slide.
constexpr int kTopRowColumns = 5;
constexpr int kStandardStart = 500;
constexpr int kOpeningTicks = 3;
constexpr int kRowDealTicks = 4;
constexpr int kSuitTicks = 2;
constexpr int kPairBatch = 2;           // "every second card"
constexpr int kEveryCardUpToLevel = 3;  // row deals show every card up to this level
constexpr char kEmptySlotText[] =
    "You are not allowed to deal a new row while there are any empty slots!";
// Only the height of this text is used, so the overlay keeps its place however many digits the
// score has.
constexpr char kMeasureText[] = "Scores: $99999";
constexpr int kFallbackCharWidth = 7;
constexpr int kFallbackTextHeight = 12;
constexpr int kSuitCounts[] = {1, 2, 4};

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kBottomRowRaise = 10;
constexpr int kPileOverlap = 10;  // pixels, not scaled: stock and foundation piles overlap
// Face-up cards need a wider step than face-down ones because their rank and suit must stay
// readable under the cards above.
constexpr int kUpStep = 9;
constexpr int kDownStep = 2;
constexpr int kTransitUpStep = 10;
constexpr int kTransitDownStep = 4;

// Value names under "Spider" and under "Spider\n".
constexpr char kSuitsValue[] = "Suits";
constexpr char kScoreSystemValue[] = "Score System";
constexpr char kShowScoresValue[] = "Show Scores";
constexpr char kAnimationValue[] = "Animation Level";
constexpr char kCumulateValue[] = "Cumulate scores";
constexpr char kTimingValue[] = "Timing";
constexpr char kScoresValue[] = "Scores";
constexpr char kTessaneScoresValue[] = "Tessane Scores";
constexpr char kBestScoresValue[] = "Best Scores";
constexpr char kTessaneBestValue[] = "Tessane Best Scores";

// Callers add in 64 bits and clamp here, so a score at the 32-bit limit stays there instead of
// wrapping to the other sign.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Takes 64 bits so that an unsigned registry value is compared as it stands, without first being
// narrowed to a signed number.
bool IsSuitCount(std::int64_t n) { return n == 1 || n == 2 || n == 4; }

// The session arrays' index of a suit count, -1 for any other.
int SuitIndex(int suits) {
  // The position in kSuitCounts is also the tab position in the statistics dialog, so 1, 2 and 4
  // suits give 0, 1 and 2. A change to that table must keep the session arrays and the tab names
  // in step.
  for (int i = 0; i < 3; ++i) {
    if (kSuitCounts[i] == suits) return i;
  }
  return -1;
}

// Suit of pass d of the deck: one suit; one of each colour; all four in turn.
int SuitOfPass(int suits, int pass) {
  // With two suits, even passes take suit 0 and odd ones suit 2, which gives four copies of each
  // card. With four suits, passes 0 and 4 share a suit, and so on, which gives two copies of each.
  if (suits == 2) return pass % 2 == 0 ? 0 : 2;
  if (suits == 4) return pass % 4;
  return 0;
}

// Whether the opening deal stops for a frame before the card for column i in pass r.
bool OpeningDealPauses(int level, int i, int r) {
  // True for the zero-based indices 1, 3, 5, 7 and 9, which is five stops in a pass over the ten
  // columns.
  const bool oddColumn = (i + 1) % 2 == 0;
  const bool thirdColumn = i == 2 || i == 5 || i == 9;
  // Higher levels stop less often. Level 0 stops for all ten cards of a pass, level 1 for five and
  // level 2 for three. Levels 3 and 4 do the same in every second pass, 5 and 6 in every third. At
  // level 3, column 1 stops in passes 0 and 2 but not in pass 1.
  switch (level) {
    case 0:
      return true;
    case 1:
      return oddColumn;
    case 2:
      return thirdColumn;
    case 3:
      return oddColumn && r % 2 == 0;
    case 4:
      return thirdColumn && r % 2 == 0;
    case 5:
      return oddColumn && r % 3 == 0;
    case 6:
      return thirdColumn && r % 3 == 0;
    default:
      return false;
  }
}

// Gives the cards of one pile to the columns in turn until it is empty. It plays its card flights
// in a loop and hands back to the timer (so that a frame is drawn) only where the animation level
// asks for it; level 7 deals everything in one step.
class OpeningDealMove final : public Move {
 public:
  OpeningDealMove(Pile* source, std::vector<Pile*> columns, Pile* transitPile, int level)
      : Move(kOpeningDealKind),
        source_(source),
        columns_(std::move(columns)),
        transit_(transitPile),
        level_(level) {
    startsClock = true;
    // At the top level the flights get no transit pile and a single tick, and no pause is ever
    // taken, so one call of Step() runs the whole deal.
    animated = level < SpiderGame::kMaxAnimationLevel;
    // A deal is never taken back.
    SetFlag(moveflag::kRecord, false);
  }

  // Each turn of the loop starts a flight if none is under way and then advances it by one tick. A
  // card that pauses returns to the timer after each of its ticks, so its flight is seen. The
  // other cards fly to their end inside the loop, and no frame is drawn for them.
  void Step() override {
    while (!done_) {
      if (!flying_) {
        // A missing or empty source, or no columns, ends the move at once. This also keeps
        // columns_[column_] below from indexing an empty vector.
        if (source_ == nullptr || source_->IsEmpty() || columns_.empty()) {
          done_ = true;
          return;
        }
        // kKeep leaves the cards face down as they land; the FlipMove that Deal() queues behind
        // this move turns up the top ones.
        flight_.Start(source_, columns_[column_], animated ? transit_ : nullptr, 1,
                      animated ? kOpeningTicks : 1, face::kKeep);
        flying_ = true;
      }
      // This must be worked out before the landing code below advances column_ and pass_.
      // Otherwise the pause would be judged for the next card instead of the one in flight.
      const bool pause = animated && OpeningDealPauses(level_, static_cast<int>(column_), pass_);
      if (flight_.Step()) {
        flying_ = false;
        // After the last column the deal wraps to the first and a new pass begins. A source that
        // doesn't divide evenly by ten leaves the first columns one card longer.
        if (++column_ >= columns_.size()) {
          column_ = 0;
          ++pass_;
        }
        // Tested only once a card has landed, because the source may already be empty while its
        // last card is still in the air.
        if (source_->IsEmpty()) done_ = true;
      }
      if (pause) return;
    }
  }
  bool IsDone() const override { return done_; }

 private:
  Pile* source_;
  std::vector<Pile*> columns_;
  Pile* transit_;
  int level_;
  std::size_t column_ = 0;
  int pass_ = 0;
  bool flying_ = false;
  bool done_ = false;
  Flight flight_;
};

// Ace on top down to King, all of one suit and face up: the top 13 cards of `pile` are a suit
// that leaves the table.
bool EndsInCompletedSuit(const Pile& pile) {
  // With 14 cards in the pile, start is 1 and cards 1 to 13 are tested. A pile of fewer than 13
  // gives a negative start and can't hold a suit.
  const int start = pile.Count() - kRanks;
  if (start < 0) return false;
  for (int i = start; i < pile.Count(); ++i) {
    if (pile.CardAt(i)->IsFaceDown()) return false;
  }
  // Thirteen cards that step down one rank at a time from a King must end at the Ace, so the Ace
  // needs no test of its own.
  return pile.CardAt(start)->Rank() == kKing && pile.IsSequence(start, Build::SameSuitDown);
}

}  // namespace

// For two suits the key is the game's name, a backslash and 2. The game and the statistics dialog
// both build their keys here, so they read and write the same records.
std::string SpiderStatsKey(std::string_view gameName, int suits) {
  return std::string(gameName) + "\\" + std::to_string(suits);
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

SpiderGame::SpiderGame(const Host& host, GameId id) : Game(host, id) {
  hasOptions = true;
  decks = kMostCopiesOfACard;
  static constexpr PileGroup kPiles[] = {
      {.kind = spiderkind::kFoundation,
       .count = kFoundations,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kHitTest,
       .role = PileRole::kFoundation},
      {.kind = spiderkind::kStock,
       .count = kStockPiles,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kHitTest | pileflag::kKeepInside,
       .role = PileRole::kStock},
      {.kind = spiderkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
  };
  // The piles in braces are matched to the groups of kPiles by position, so both lists must keep
  // the same order.
  AddPileGroups(kPiles, {foundations, stock, columns}, transitPile, spiderkind::kTransit);
  for (FannedPile& foundation : foundations) foundation.SetFan(1, 0, 0);
  for (FannedPile& pile : stock) pile.SetFan(1, 0, 0);
  // Only what a game can have written: the suit count names statistics keys and session
  // counters. A game abandoned by a suit change is saved under the suits it was dealt with.
  trailer.Field(score)
      .ScoreOnly()
      .Field(reservedScore, 0, 0)
      .OneOf([this] { return suitsInProgress != 0 ? suitsInProgress : suitCount; },
             [this](std::int32_t v) { suitCount = v; }, {1, 2, 4})
      .Field([this] { return cumulative ? 1 : 0; }, [this](std::int32_t v) { cumulative = v == 1; },
             0, 1)
      .Field([this] { return dealScoreSystem_; },
             [this](std::int32_t v) { scoreSystem = dealScoreSystem_ = v; }, spiderscore::kStandard,
             spiderscore::kTessane);
}

// Sets every pile position and fan from the client size and the scale, and hands over to the base
// only when they are complete. Deal(), AdjustColumn() and OnTrailerApplied() rely on the two row
// heights stored here.
void SpiderGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int height = ClientHeight();
  // Five cards, five gaps and one margin fill the width. With a width of 800, cards of 71 and
  // scale 1, the gap is (800 - 355 - 5) / 5 = 88.
  const int gap = (width - kTopRowColumns * cardWidth - kMargin * s) / kTopRowColumns;
  topRowY_ = kMargin * s;
  bottomRowY_ = (height - cardHeight) / 2 - kBottomRowRaise * s;
  int x = kMargin * s;
  for (int i = 0; i < kTopRowColumns; ++i) {
    columns[i].x = x;
    columns[i].y = topRowY_;
    // The bottom row is shifted right so that its last card ends one margin short of the edge. In
    // the example above the top row starts at 5 and the bottom row at 5 + 88 - 5 = 88; the last
    // bottom column starts at 724 and ends at 795.
    columns[i + kTopRowColumns].x = x + gap - kMargin * s;
    columns[i + kTopRowColumns].y = bottomRowY_;
    x += cardWidth + gap;
  }
  for (FannedPile& column : columns) column.SetFan(0, kUpStep * s, kDownStep * s);
  const int bottomY = height - cardHeight - kMargin * s;
  for (int k = 0; k < kStockPiles; ++k) {
    // Higher stock piles lie further left, each 10 pixels from the one before. TapStock() empties
    // them from the highest index down, so the leftmost goes first.
    stock[k].x = width - (kMargin * s) / 2 - cardWidth - kPileOverlap * k;
    stock[k].y = bottomY;
  }
  for (int k = 0; k < kFoundations; ++k) {
    foundations[k].x = kMargin * s + kPileOverlap * k;
    foundations[k].y = bottomY;
  }
  transitPile.SetFan(0, kTransitUpStep * s, kTransitDownStep * s);
  Game::Init();
}

// Keeps a bottom-row column inside the window by sliding the whole pile. Top-row columns and other
// piles are left alone. It must run after the cards have changed, since it measures the pile's
// present rectangle.
void SpiderGame::AdjustColumn(Pile* column) {
  if (!InGroup(column, spiderkind::kColumn) || PlaceOf(column).index < kTopRowColumns) return;
  // Negative when the pile hangs below the window, positive when there is room left. In a window
  // 600 high, a pile that ends at 630 gives -30 and moves up from 242 to 212. If it later ends at
  // 580, d is 20 and it comes back down to 232.
  const int d = ClientHeight() - column->GetRect().bottom;
  if (d < 0) {
    // The pile never rises above the top row, so a very long column can still run past the bottom
    // of the window.
    column->y = std::max(column->y + d, topRowY_);
  } else if (d >= 1 && column->y < bottomRowY_) {
    column->y = std::min(column->y + d, bottomRowY_);
  }
}

void SpiderGame::AdjustBottomRow() {
  for (int i = kTopRowColumns; i < kColumns; ++i) AdjustColumn(&columns[i]);
}

// ---------------------------------------------------------------------------------------------
// Deal

int SpiderGame::Deal(int number) {
  // Columns may have slid during the last game, so each goes back to its row before new cards
  // arrive.
  for (int i = 0; i < kColumns; ++i) columns[i].y = i < kTopRowColumns ? topRowY_ : bottomRowY_;
  transitPile.Clear();
  deck_.Clear();
  for (int pass = 0; pass < kPasses; ++pass) {
    const int suit = SuitOfPass(suitCount, pass);
    // The cards are made face down, and both the stock and the opening deal keep them that way
    // until a FlipMove turns them.
    for (int rank = 0; rank < kRanks; ++rank) deck_.AddCard(Card::Of(rank, suit, true));
  }
  // The deck is built in the same order each time for a given suit count, so the number decides
  // the deal. Shuffle() returns the seed in use, which is passed on to BeginDeal() and the caller.
  const int seed = deck_.Shuffle(number);
  for (FannedPile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (int k = 0; k < kRowsInStock; ++k) {
    stock[k].Clear();
    deck_.MoveTopCardsTo(kRowSize, &stock[k]);
  }
  stock[kOpeningPile].Clear();
  // Whatever is left of the 104 cards after the rows of ten goes to the opening pile, so the row
  // piles have to be filled first.
  deck_.MoveAllTo(&stock[kOpeningPile], false);

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  QueueMove(
      std::make_unique<OpeningDealMove>(&stock[kOpeningPile], targets, transit, animationLevel));
  // Has to be queued behind the opening deal, since the columns are still empty at this point.
  // Like the deal, it stays out of the history.
  auto turn = std::make_unique<FlipMove>();
  turn->Init(targets, 1);
  turn->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(turn));

  BeginDeal(seed);
  // Whatever suit count an earlier dialog left behind, this game is counted under its own.
  suitsInProgress = 0;
  // The score system is fixed at the deal. RecordEnd() and the saved game use this copy, so a
  // later change of the option doesn't file this game's score under the other system.
  dealScoreSystem_ = scoreSystem;
  reservedScore = 0;
  if (scoreSystem == spiderscore::kStandard) {
    std::int64_t start = kStandardStart;
    if (cumulative) {
      const auto stored = ReadDword(GetHost().registry, StatsKey(suitCount), kScoresValue);
      // The cast restores the sign of a negative total. A stored 620 gives a start of 1120, and a
      // stored -5 gives 495.
      start += static_cast<std::int32_t>(stored.value_or(0));
    }
    score = Saturate(start);
  } else {
    // Tessane counts up from zero and a lower score is better, so there is no opening balance.
    score = 0;
  }
  return seed;
}

// Won means that no card is left in the columns or the stock. The foundations aren't looked at,
// because completed suits are the only cards that leave the columns for good.
bool SpiderGame::IsWon() {
  return std::all_of(std::begin(columns), std::end(columns),
                     [](const FannedPile& c) { return c.IsEmpty(); }) &&
         std::all_of(std::begin(stock), std::end(stock),
                     [](const FannedPile& p) { return p.IsEmpty(); });
}

// ---------------------------------------------------------------------------------------------
// Taps

void SpiderGame::OnPileTapped(Pile* pile, int) {
  // A row dealt behind a suit still leaving could land on a column that is about to empty.
  if (!pending.empty()) return;
  if (InGroup(pile, spiderkind::kStock)) {
    TapStock();
    return;
  }
  if (InGroup(pile, spiderkind::kColumn) && !pile->IsEmpty() && pile->TopCard()->IsFaceDown()) {
    auto turn = std::make_unique<FlipMove>();
    turn->Init({pile}, 1);
    turn->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(turn));
  }
}

// Deals one row from the highest stock pile that still has cards, then turns up the new top cards.
// An empty stock is checked first, so tapping it does nothing and shows no message even when a
// column is empty.
void SpiderGame::TapStock() {
  Pile* source = nullptr;
  for (int k = kStockPiles - 1; k >= 0 && source == nullptr; --k) {
    if (!stock[k].IsEmpty()) source = &stock[k];
  }
  if (source == nullptr) return;
  const bool emptyColumn = std::any_of(std::begin(columns), std::end(columns),
                                       [](const FannedPile& c) { return c.IsEmpty(); });
  if (emptyColumn) {
    if (MessageBoxes* boxes = GetHost().boxes)
      boxes->Inform(MessageBoxes::kCaption, kEmptySlotText);
    return;
  }
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto row = std::make_unique<DistributeMove>();
  row->Init(source, targets, transit, kColumns, kRowDealTicks);
  // Only the row opens a group. The flip queued behind it doesn't, so both belong to the same
  // action for undo.
  row->SetFlag(moveflag::kGroupStart, true);
  // Levels 0 to 3 show the cards one at a time; from level 4 on they go in pairs.
  row->SetBatch(animationLevel <= kEveryCardUpToLevel ? 1 : kPairBatch);
  row->animated = animate;
  QueueMove(std::move(row));
  auto turn = std::make_unique<FlipMove>();
  turn->Init(targets, 1);
  QueueMove(std::move(turn));
}

// ---------------------------------------------------------------------------------------------
// Lifting and dropping

bool SpiderGame::CanDrag(Pile* pile, int index) {
  // This also rejects an empty column, where no index is below the count.
  if (!InGroup(pile, spiderkind::kColumn) || index < 0 || index >= pile->Count()) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  // A run must be of one suit to be lifted, although CanPlace() lets any suit be laid down. A red
  // 7 may be put on a black 8, but the two can't then be moved together.
  return pile->IsSequence(index, Build::SameSuitDown);
}

bool SpiderGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !InGroup(target, spiderkind::kColumn)) return false;
  // An empty column takes any card, not just a King.
  return target->IsEmpty() || Build::AnySuitDown.Follows(*target->TopCard(), *card);
}

bool SpiderGame::CanDrop(Pile* target, Pile* transitPile) {
  if (transitPile == nullptr || transitPile->IsEmpty()) return false;
  // Card 0 is the lowest of the carried run and the one that will touch the target. The rest were
  // checked as a sequence when they were lifted.
  return CanPlace(transitPile->kind, transitPile->CardAt(0), target);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void SpiderGame::AutoMoves() {
  // Turning up a card comes before sending suits home, and at most one move is queued per call.
  if (FlipMove* turn = TurnUpFaceDownTop(spiderkind::kColumn)) {
    // With nothing in the history there is no action to take it back with: undoing it alone
    // would only see it turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    return;
  }
  for (FannedPile& column : columns) {
    if (!EndsInCompletedSuit(column)) continue;
    auto home = std::find_if(std::begin(foundations), std::end(foundations),
                             [](const FannedPile& f) { return f.IsEmpty(); });
    // With no free foundation the suit stays where it is.
    if (home == std::end(foundations)) return;
    auto leave = std::make_unique<MultiCardMove>();
    leave->Init(&column, &*home, transit, kRanks, kSuitTicks);
    leave->SetBatch(kPairBatch);
    leave->animated = animate;
    QueueMove(std::move(leave));
    // Stops after one suit. The foundation chosen stays empty until the queued move plays, so
    // going on could send a second suit to the same pile.
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Scoring

void SpiderGame::ScoreDrag(const Pile* source, const Pile* destination) {
  // Standard charges one point for each drag, whatever it turns up.
  if (scoreSystem == spiderscore::kStandard) {
    score = Saturate(static_cast<std::int64_t>(score) - 1);
    return;
  }
  if (destination->kind == lastDestinationKind) {
    // Repeated drags to the same destination kind get cheaper: a step of 8 would go to 4, 2 and 1,
    // then stay at 1. A different destination brings back the first step. The step changes even
    // when the move turns out to cost nothing.
    if (tessaneStep > 1) tessaneStep /= 2;
  } else {
    tessaneStep = kFirstTessaneStep;
  }
  // A move that turns up a card costs nothing; one that empties its column has turned up
  // nothing, so it pays.
  const bool turnsUp = !source->IsEmpty() && source->TopCard()->IsFaceDown();
  // This runs after the cards have moved but before the uncovered card is flipped, so a face-down
  // top on the source means that the drag exposed it.
  if (!turnsUp) score = Saturate(static_cast<std::int64_t>(score) + tessaneStep);
  lastDestinationKind = destination->kind;
}

void SpiderGame::OnMoveDone(Move* move) {
  if (move != nullptr && move->isUndo) {
    // Taking a move back lengthens columns too; keep them on the table.
    AdjustBottomRow();
  } else if (move != nullptr && move->IsUndoable()) {
    switch (move->GetKind()) {
      case movekind::kDrag: {
        auto* drag = static_cast<DragMove*>(move);
        // A run put back on the column it came from is not a move, so it costs nothing.
        if (drag->Destination() != nullptr && drag->Destination() != drag->Source()) {
          // Undo leaves a move's points standing, so playing it again scores nothing.
          if (!move->isRedo) ScoreDrag(drag->Source(), drag->Destination());
          AdjustColumn(drag->Source());
          AdjustColumn(drag->Destination());
        }
        break;
      }
      case movekind::kMultiCard:
        // Only the source is adjusted, because a completed suit lands on a foundation, which never
        // slides.
        AdjustColumn(static_cast<MultiCardMove*>(move)->Source());
        break;
      case movekind::kDistribute:
        AdjustBottomRow();
        break;
      default:
        break;
    }
  }
}

void SpiderGame::Undo() {
  FlushMoves();
  // The Undo button still sends its command while it looks disabled: with nothing to take back
  // the score stays.
  if (undo.IsEmpty()) return;
  // The base keeps the score from before the charge for a redo to take back.
  Game::Undo();
  // Taking a move back costs a point in both systems. Standard goes down by one and Tessane, where
  // low is good, goes up by one.
  score =
      Saturate(static_cast<std::int64_t>(score) + (scoreSystem == spiderscore::kStandard ? -1 : 1));
}

// ---------------------------------------------------------------------------------------------
// End of game and statistics

std::string SpiderGame::StatsKey(int suits) const { return SpiderStatsKey(GetName(), suits); }

void SpiderGame::EndGame(bool uncounted) {
  // Recorded before the base ends the game, while inProgress, the score and the piles still
  // describe it.
  if (inProgress && !uncounted) RecordEnd();
  Game::EndGame(uncounted);
}

void SpiderGame::RecordEnd() {
  // suitsInProgress is set when the options dialog changed the suit count during a game. It is
  // cleared here so that it is used for one game only.
  const int n = suitsInProgress != 0 ? suitsInProgress : suitCount;
  suitsInProgress = 0;
  Registry* registry = GetHost().registry;
  // The scores and the record of one game reach the settings file together.
  Registry::Batch batch(registry);
  const std::string key = StatsKey(n);
  const bool standard = dealScoreSystem_ == spiderscore::kStandard;
  // The last score is stored for losses too. For Standard it is the value from which the next
  // cumulative game starts.
  WriteDword(registry, key, standard ? kScoresValue : kTessaneScoresValue,
             static_cast<std::uint32_t>(score));
  const bool won = IsWon();
  const int index = SuitIndex(n);
  if (index >= 0) {
    auto& counter = won ? sessionWins_ : sessionLosses_;
    ++counter[static_cast<std::size_t>(index)];
  }
  // Zero also stands for "no best score yet", so a result of zero or less is never stored as one.
  if (won && score > 0) {
    // A best score is the score of one game: a cumulative Standard score is a running total.
    const char* best = standard ? kBestScoresValue : kTessaneBestValue;
    const auto stored = static_cast<std::int32_t>(ReadDword(registry, key, best).value_or(0));
    // Standard wants the highest: 540 doesn't replace 560. Tessane wants the lowest: 95 replaces
    // 120, and any winning score replaces a missing record, which reads as 0.
    const bool better =
        standard ? (!cumulative && score > stored) : (stored <= 0 || score < stored);
    if (better) WriteDword(registry, key, best, static_cast<std::uint32_t>(score));
  }
  RecordResult(registry, won, key);
}

std::uint32_t SpiderGame::GetSessionWins(int suits) const {
  // A suit count other than 1, 2 or 4 has no counter. It reads as zero here, and ClearSession()
  // ignores it.
  const int index = SuitIndex(suits);
  return index < 0 ? 0 : sessionWins_[static_cast<std::size_t>(index)];
}

std::uint32_t SpiderGame::GetSessionLosses(int suits) const {
  const int index = SuitIndex(suits);
  return index < 0 ? 0 : sessionLosses_[static_cast<std::size_t>(index)];
}

void SpiderGame::ClearSession(int suits) {
  const int index = SuitIndex(suits);
  if (index < 0) return;
  sessionWins_[static_cast<std::size_t>(index)] = 0;
  sessionLosses_[static_cast<std::size_t>(index)] = 0;
}

// ---------------------------------------------------------------------------------------------
// Overlay

void SpiderGame::DrawOverlay(Bitmap& target) {
  if (!showScores) return;
  const int s = displayScale;
  TextRenderer* renderer = GetHost().text;
  const Size size = renderer != nullptr
                        ? renderer->Measure(kMeasureText)
                        : Size{kFallbackCharWidth * s * static_cast<int>(sizeof kMeasureText - 1),
                               kFallbackTextHeight * s};
  // The box is one text line high along the bottom edge. Without a renderer its height comes from
  // the fallback size, and the text is still noted.
  Rect box{0, ClientHeight() - size.height, ClientWidth(), ClientHeight()};
  const Colour colour = CurrentTableLook().TextColour();
  auto draw = [&](const std::string& text) {
    if (renderer != nullptr) {
      renderer->DrawText(target, box, text, colour, text::kCentre | text::kSingleLine);
    }
    NoteOverlayText(text);
  };
  draw("Scores: " + std::to_string(score));
  if (timing) {
    // Moves the box up by its own height, so the time stands directly above the score.
    box.bottom = box.top;
    box.top -= size.height;
    // A negative clockStart means the clock isn't running yet and shows as 0.
    draw("Time: " + std::to_string(clockStart < 0 ? 0 : ElapsedSeconds()));
  }
}

// ---------------------------------------------------------------------------------------------
// Options

SpiderOptions SpiderGame::Options() const {
  return SpiderOptions{suitCount, scoreSystem, showScores, animationLevel, timing, cumulative};
}

// A value that isn't in the registry leaves the present setting alone. One that is out of range is
// brought to a usable value, since the registry can hold any number.
void SpiderGame::LoadOptions() {
  Registry* registry = GetHost().registry;
  const std::string key = SettingsKey();
  auto read = [&](const char* value) { return ReadDword(registry, key, value); };
  // The deck and the statistics know only these suit counts.
  if (auto v = read(kSuitsValue)) suitCount = IsSuitCount(*v) ? static_cast<std::int32_t>(*v) : 1;
  if (auto v = read(kScoreSystemValue)) {
    scoreSystem = *v == spiderscore::kTessane ? spiderscore::kTessane : spiderscore::kStandard;
  }
  if (auto v = read(kShowScoresValue)) showScores = *v != 0;
  if (auto v = read(kAnimationValue)) {
    // The cast comes before the clamp, so 0xFFFFFFFF is read as -1 and becomes 0, not the top
    // level.
    animationLevel = std::clamp(static_cast<std::int32_t>(*v), 0, kMaxAnimationLevel);
  }
  cumulative = ReadBool(registry, key, kCumulateValue, cumulative);
  timing = ReadBool(registry, key, kTimingValue, timing);
  // animate follows from the level and isn't stored, so it must be set again wherever the level
  // changes, as ShowOptions() also does.
  animate = animationLevel < kMaxAnimationLevel;
}

void SpiderGame::SaveOptions() {
  Registry* registry = GetHost().registry;
  Registry::Batch batch(registry);
  const std::string key = SettingsKey();
  WriteDword(registry, key, kSuitsValue, static_cast<std::uint32_t>(suitCount));
  WriteDword(registry, key, kScoreSystemValue, static_cast<std::uint32_t>(scoreSystem));
  WriteBool(registry, key, kShowScoresValue, showScores);
  WriteDword(registry, key, kAnimationValue, static_cast<std::uint32_t>(animationLevel));
  WriteBool(registry, key, kCumulateValue, cumulative);
  WriteBool(registry, key, kTimingValue, timing);
}

// Returns true only when the timing, the suit count or the score system was changed. Animation,
// score display and cumulation apply at once and don't count as a change.
bool SpiderGame::ShowOptions() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  const std::int32_t oldSuits = suitCount;
  SpiderOptionsDialog model(Options());
  runner->Run(model);
  bool changed = false;
  if (const auto& chosen = model.Chosen()) {
    // The comparison has to come before the assignments below, which overwrite the old values.
    changed = chosen->timing != timing || chosen->suits != suitCount ||
              chosen->scoreSystem != scoreSystem;
    showScores = chosen->showScores;
    timing = chosen->timing;
    cumulative = chosen->cumulative;
    animationLevel = std::clamp(chosen->animationLevel, 0, kMaxAnimationLevel);
    animate = animationLevel < kMaxAnimationLevel;
    suitCount = IsSuitCount(chosen->suits) ? chosen->suits : 1;
    scoreSystem = chosen->scoreSystem;
    SaveOptions();
  }
  // The game about to be abandoned is counted under the suit count it was dealt with.
  suitsInProgress = (suitCount != oldSuits && inProgress) ? oldSuits : 0;
  Render();
  return changed;
}

bool SpiderGame::ShowStatistics() {
  DialogRunner* runner = GetHost().dialogs;
  if (runner == nullptr) return false;
  SpiderStatsDialog model(*this);
  runner->Run(model);
  // Looking at or clearing statistics never changes the game on the table, so no change is
  // reported.
  return false;
}

// ---------------------------------------------------------------------------------------------
// Saved game trailer

void SpiderGame::OnTrailerApplied() {
  // The loaded suit count is already the one the game was dealt with, so nothing left from an
  // earlier dialog may override it.
  suitsInProgress = 0;
  lastDestinationKind = 0;
  // Columns start from their plain row positions and are then fitted to the loaded cards, so no
  // shift from the previous table is left.
  for (int i = 0; i < kColumns; ++i) columns[i].y = i < kTopRowColumns ? topRowY_ : bottomRowY_;
  AdjustBottomRow();
}

// ---------------------------------------------------------------------------------------------
// Dialog 124: options

const DialogTemplate& SpiderOptionsDialog::Template() const {
  using C = ControlClass;
  namespace id = spiderid;
  static const DialogTemplate kTemplate{
      kResourceId,
      "Spider options",
      {
          {C::kGroupBox, -1, "Difficulty", 5, 5, 150, 44},
          {C::kRadio, id::kOneSuit, "One suit", 12, 17, 64, 12, ctlstyle::kGroupStart},
          {C::kRadio, id::kTwoSuits, "Two suits", 82, 17, 64, 12},
          {C::kRadio, id::kFourSuits, "Four suits", 12, 32, 64, 12},
          {C::kGroupBox, -1, "Scores", 5, 54, 150, 30},
          {C::kRadio, id::kStandard, "Standard", 12, 66, 64, 12, ctlstyle::kGroupStart},
          {C::kRadio, id::kTessane, "Tessane", 82, 66, 64, 12},
          {C::kCheckBox, id::kShowScores, "Show scores", 10, 90, 140, 12},
          {C::kLabel, -1, "Animation", 10, 106, 140, 10},
          {C::kSlider, id::kAnimation, "", 10, 117, 140, 14},
          {C::kLabel, -1, "Smooth", 10, 132, 50, 10},
          {C::kLabel, -1, "Fast", 125, 132, 25, 10},
          {C::kCheckBox, id::kTiming, "Timing", 10, 146, 40, 10, ctlstyle::kHidden},
          {C::kCheckBox, id::kCumulative, "Cumulative scores", 52, 146, 50, 10, ctlstyle::kHidden},
          {C::kButton, dlgid::kOk, "Ok", 110, 144, 45, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void SpiderOptionsDialog::OnInit(Dialog& dialog) {
  namespace id = spiderid;
  if (initial_.suits == 1) dialog.SetCheck(id::kOneSuit, true);
  if (initial_.suits == 2) dialog.SetCheck(id::kTwoSuits, true);
  if (initial_.suits == 4) dialog.SetCheck(id::kFourSuits, true);
  dialog.SetCheck(initial_.scoreSystem == spiderscore::kStandard ? id::kStandard : id::kTessane,
                  true);
  dialog.SetCheck(id::kShowScores, initial_.showScores);
  dialog.SetSlider(id::kAnimation, 0, SpiderGame::kMaxAnimationLevel, initial_.animationLevel);
  // Timing and cumulation are hidden controls, but they are still filled here and read back on Ok.
  // Without this, pressing Ok would switch both options off.
  dialog.SetCheck(id::kTiming, initial_.timing);
  dialog.SetCheck(id::kCumulative, initial_.cumulative);
}

void SpiderOptionsDialog::OnCommand(Dialog& dialog, int id) {
  namespace ids = spiderid;
  if (id == dlgid::kOk) {
    SpiderOptions chosen;
    chosen.showScores = dialog.IsChecked(ids::kShowScores);
    chosen.timing = dialog.IsChecked(ids::kTiming);
    chosen.cumulative = dialog.IsChecked(ids::kCumulative);
    chosen.animationLevel =
        std::clamp(dialog.GetSlider(ids::kAnimation), 0, SpiderGame::kMaxAnimationLevel);
    // One suit is the fallback when neither of the other two buttons is checked, so the result is
    // always 1, 2 or 4.
    chosen.suits = dialog.IsChecked(ids::kFourSuits) ? 4 : dialog.IsChecked(ids::kTwoSuits) ? 2 : 1;
    chosen.scoreSystem =
        dialog.IsChecked(ids::kStandard) ? spiderscore::kStandard : spiderscore::kTessane;
    // Set only on Ok. If the dialog is left another way, Chosen() stays empty and ShowOptions()
    // keeps the old settings.
    chosen_ = chosen;
  }
  DialogModel::OnCommand(dialog, id);
}

// ---------------------------------------------------------------------------------------------
// Dialog 125: statistics

namespace {
// In the order of kSuitCounts, since the page number of a tab is used as an index into that table.
constexpr const char* kTabNames[] = {"One Suit", "Two Suits", "Four Suits"};
}  // namespace

SpiderStatsDialog::SpiderStatsDialog(SpiderGame& game) : game_(game), template_(BaseTemplate()) {
  // The title goes into this dialog's own copy, so the static template shared by all instances
  // stays unchanged.
  template_.title = StatsDialogTitle(game_);
}

const DialogTemplate& SpiderStatsDialog::BaseTemplate() {
  using C = ControlClass;
  namespace id = spiderid;
  static const DialogTemplate kTemplate{
      kResourceId,
      "Statistics",
      {
          {C::kTab, id::kTabs, "", 0, 0, 160, 14},
          {C::kLabel, -1, "Best scores", 5, 19, 58, 10},
          {C::kLabel, id::kBestScores, "", 65, 19, 25, 10},
          {C::kLabel, -1, "Tessane:", 92, 19, 34, 10},
          {C::kLabel, id::kTessaneBest, "", 128, 19, 28, 10},

          {C::kLabel, -1, "This session", 5, 33, 58, 10},
          {C::kLabel, statsid::kSessionPercent, "", 65, 33, 25, 10},
          {C::kLabel, -1, "%", 92, 33, 10, 10},
          {C::kLabel, -1, "won", 15, 44, 48, 10},
          {C::kLabel, statsid::kSessionWon, "", 65, 44, 40, 10},
          {C::kLabel, -1, "lost", 15, 55, 48, 10},
          {C::kLabel, statsid::kSessionLost, "", 65, 55, 40, 10},

          {C::kLabel, -1, "Total", 5, 69, 58, 10},
          {C::kLabel, statsid::kTotalPercent, "", 65, 69, 25, 10},
          {C::kLabel, -1, "%", 92, 69, 10, 10},
          {C::kLabel, -1, "won", 15, 80, 48, 10},
          {C::kLabel, statsid::kTotalWon, "", 65, 80, 40, 10},
          {C::kLabel, -1, "lost", 15, 91, 48, 10},
          {C::kLabel, statsid::kTotalLost, "", 65, 91, 40, 10},

          {C::kLabel, -1, "Streaks", 5, 105, 58, 10},
          {C::kLabel, -1, "won", 15, 116, 48, 10},
          {C::kLabel, statsid::kLongestWon, "", 65, 116, 40, 10},
          {C::kLabel, -1, "lost", 15, 127, 48, 10},
          {C::kLabel, statsid::kLongestLost, "", 65, 127, 40, 10},
          {C::kLabel, -1, "current", 15, 138, 48, 10},
          {C::kLabel, statsid::kCurrent, "", 65, 138, 40, 10},

          {C::kButton, statsid::kClear, "Clear", 112, 116, 44, 14},
          {C::kButton, dlgid::kOk, "Ok", 112, 136, 44, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void SpiderStatsDialog::OnInit(Dialog& dialog) {
  for (const char* name : kTabNames) dialog.AddTab(spiderid::kTabs, name);
  dialog.SelectTab(spiderid::kTabs, 0);
  suits_ = kSuitCounts[0];
  Fill(dialog);
}

void SpiderStatsDialog::OnTabChanged(Dialog& dialog, int id, int page) {
  // Pages outside 0 to 2 are ignored, because the page indexes kSuitCounts directly.
  if (id != spiderid::kTabs || page < 0 || page >= 3) return;
  suits_ = kSuitCounts[page];
  Fill(dialog);
}

void SpiderStatsDialog::OnCommand(Dialog& dialog, int id) {
  if (id == statsid::kClear) {
    if (!ConfirmClearStats(game_)) return;
    game_.ClearSession(suits_);
    // An empty record is written over the stored one for the tab on show; the other suit counts
    // keep theirs. Fill() then reads everything again so the dialog shows the zeros.
    WriteStats(game_.GetHost().registry, StatsRecord{}, SpiderStatsKey(game_.GetName(), suits_));
    Fill(dialog);
    return;
  }
  DialogModel::OnCommand(dialog, id);
}

void SpiderStatsDialog::Fill(Dialog& dialog) const {
  const Registry* registry = game_.GetHost().registry;
  const std::string key = SpiderStatsKey(game_.GetName(), suits_);
  StatsRecord record;  // a missing record shows zeros
  ReadStats(registry, record, key);
  auto signedValue = [&](const char* value) {
    // Scores are stored as unsigned DWORDs, and the cast gives negative ones their sign back. A
    // missing value shows as 0.
    return std::to_string(static_cast<std::int32_t>(ReadDword(registry, key, value).value_or(0)));
  };
  auto show = [&dialog](int id, std::uint32_t value) { dialog.SetText(id, std::to_string(value)); };
  dialog.SetText(spiderid::kBestScores, signedValue(kBestScoresValue));
  dialog.SetText(spiderid::kTessaneBest, signedValue(kTessaneBestValue));
  const std::uint32_t sessionWon = game_.GetSessionWins(suits_);
  const std::uint32_t sessionLost = game_.GetSessionLosses(suits_);
  // Session figures come from the game's own counters and last only as long as it does, while the
  // totals below come from the registry.
  dialog.SetText(statsid::kSessionPercent, std::to_string(PercentWon(sessionWon, sessionLost)));
  show(statsid::kSessionWon, sessionWon);
  show(statsid::kSessionLost, sessionLost);
  dialog.SetText(statsid::kTotalPercent, std::to_string(PercentWon(record.wins, record.losses)));
  show(statsid::kTotalWon, record.wins);
  show(statsid::kTotalLost, record.losses);
  show(statsid::kLongestWon, record.longestWinStreak);
  show(statsid::kLongestLost, record.longestLossStreak);
  dialog.SetText(statsid::kCurrent,
                 std::to_string(record.current) + (record.currentType == 1 ? " won" : " loss"));
}

}  // namespace solvenna
