// Fourteen Out: layout in three rows of four columns, the deal of the whole deck, pairs dragged
// together and sent to the discard pile as one undo step.
#include "games/fourteen_out.h"

#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kRemoveTicks = 5;
constexpr int kFourteenDealKind = 16;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kColumnsPerRow = 4;
// Twelve columns in rows of four give three rows.
constexpr int kRows = FourteenOutGame::kColumns / kColumnsPerRow;
// Enough passes for every card: the deal stops when the stock runs out.
constexpr int kDealPasses =
    (kCardsPerDeck + FourteenOutGame::kColumns - 1) / FourteenOutGame::kColumns;

// Layout at scale 1.
constexpr double kGapShare = 0.2222222222222222;  // of the width the cards leave free
constexpr int kTop = 10;
constexpr int kRowGap = 10;
constexpr int kUpStep = 6;
constexpr int kDownStep = 5;
constexpr int kBottomMargin = 14;
constexpr int kDiscardShift = 5;
constexpr int kDiscardStep = 3;

}  // namespace

FourteenOutGame::FourteenOutGame(const Host& host, GameId id) : StatsGame(host, id) {
  static constexpr PileGroup kPiles[] = {
      {.kind = fourteenkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = fourteenkind::kStock,
       .count = 1,
       .flags = (pileflag::kDefault & ~pileflag::kOutline) | pileflag::kKeepInside,
       .role = PileRole::kStock},
      {.kind = fourteenkind::kDiscard,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kFoundation},
  };
  // The piles are listed in the same order as their groups in kPiles: columns, stock, discard.
  AddPileGroups(kPiles, {columns, stock, discard}, transitPile, fourteenkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void FourteenOutGame::Init() {
  const int s = displayScale;
  // Half a gap goes left of the first column and a whole gap between columns. With 100 pixels left
  // free by the cards, the gap is 22, the left margin 11 and the right margin 23.
  const int gap = static_cast<int>((ClientWidth() - kColumnsPerRow * cardWidth) * kGapShare);
  const int step = cardWidth + gap;
  for (int k = 0; k < kRows; ++k) {
    for (int j = 0; j < kColumnsPerRow; ++j) {
      FannedPile& c = columns[k * kColumnsPerRow + j];
      c.x = static_cast<int>(j * step + gap * 0.5);
      c.y = kTop * s + k * (cardHeight + kRowGap * s);
      c.SetFan(1, kUpStep * s, kDownStep * s);
    }
  }
  const int bottomRow = ClientHeight() - kBottomMargin * s - cardHeight;
  stock.x = columns[0].x;
  stock.y = bottomRow;
  // Read from the second column, so the columns must be placed first.
  discard.x = columns[1].x - kDiscardShift * s;
  discard.y = bottomRow;
  discard.SetFan(1, kDiscardStep * s, kDiscardStep * s);
  transitPile.SetFan(1, kUpStep * s, kDownStep * s);
  Game::Init();
}

// The 52 cards take five passes over the twelve columns, and the last pass has only 52 - 48 = 4
// cards to give. The seed that FillStock returns, not the number passed in, goes to BeginDeal and
// back to the caller.
int FourteenOutGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  // The cards turn up as they leave the stock.
  LandingDealMove* deal =
      QueueDeal(stock, PilesOf(columns), {.passes = kDealPasses, .ticks = kDealTicks});
  deal->SetLeaveFace(face::kUp);
  deal->kind = kFourteenDealKind;
  BeginDeal(seed);
  return seed;
}

bool FourteenOutGame::IsWon() { return discard.Count() == kCardsPerDeck; }

// Ranks count from 0 for the Ace, so each gets 1 added: a King and an Ace give 12 + 1 + 0 + 1 =
// 14, and two Sevens 6 + 1 + 6 + 1. Suits play no part.
bool FourteenOutGame::Pairs(const Card& a, const Card& b) {
  return a.Rank() + 1 + b.Rank() + 1 == kPairTotal;
}

bool FourteenOutGame::CanDrag(Pile* pile, int index) {
  // The empty test also rejects an index of -1, which would otherwise equal Count() - 1.
  return InGroup(pile, fourteenkind::kColumn) && !pile->IsEmpty() && index == pile->Count() - 1;
}

// Only picks where the drag ends: the chosen column for a valid pair, else the source, so a
// refused card goes back. OnMoveDone then clears the pair.
void FourteenOutGame::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  Pile* source = drag->Source();
  // The source is ruled out so that a card cannot pair with the one it was lying on. The empty
  // tests must come before the cards are read.
  const bool accepted = InGroup(target, fourteenkind::kColumn) && target != source &&
                        !target->IsEmpty() && !transit->IsEmpty() &&
                        Pairs(*transit->CardAt(0), *target->TopCard());
  drag->SetDestination(accepted ? target : source);
}

void FourteenOutGame::OnMoveDone(Move* move) {
  if (move != nullptr && move->GetKind() == movekind::kDrag && move->IsUndoable() &&
      move->HasFlag(moveflag::kRecord)) {
    const auto* drag = static_cast<const DragMove*>(move);
    Pile* destination = drag->Destination();
    // A destination equal to the source is a refused drop and removes nothing. The count makes
    // sure there are two cards to take.
    if (destination != nullptr && destination != drag->Source() && destination->Count() > 1) {
      // Both cards of the pair leave in the drag's undo group.
      auto pair = std::make_unique<MultiCardMove>();
      // The two cards are the dropped one and the one it landed on.
      pair->Init(destination, &discard, transit, 2, kRemoveTicks);
      QueueMove(std::move(pair));
    }
  }
}

}  // namespace solvenna
