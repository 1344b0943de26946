// Aces Up and Firing Squad: layout, the deal, the stock's rows, discarding, moves into empty
// columns and the reserve, the end of a game and the saved-game trailer.
#include "games/aces_up.h"

#include <memory>

#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kDiscardTicks = 3;
constexpr int kTrailerWords = 4;
constexpr int kDiscardedToWin = 48;  // everything but the four Aces

// Layout lengths at scale 1.
constexpr int kGap = 8;
constexpr int kColumnTop = 40;
constexpr int kTopRow = 25;
constexpr int kReserveBelow = 33;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// The order of discarding: the Ace above the King, otherwise by rank.
int Strength(const Card& card) { return card.Rank() == kAce ? kRanks : card.Rank(); }

}  // namespace

AcesUpGame::AcesUpGame(const Host& host, const AcesUpVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  const PileGroup piles[] = {
      {.kind = acesupkind::kDiscard, .count = 1, .role = PileRole::kFoundation},
      {.kind = acesupkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      // The stock is never turned over again: its empty place shows the crossed marker.
      {.kind = acesupkind::kStock,
       .count = 1,
       .flags =
           pileflag::kOutline | pileflag::kHitTest | pileflag::kStockMarkers | pileflag::kCross,
       .role = PileRole::kStock},
      {.kind = acesupkind::kReserve, .count = variant_.hasReserve ? 1 : 0, .role = PileRole::kCell},
  };
  AddPileGroups(piles, {discard, columns, stock, reserve}, transitPile, acesupkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void AcesUpGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kGap * s;
  // The four columns with their three gaps, centred.
  const int x0 = (ClientWidth() - 3 * kGap * s - kColumns * cardWidth) / 2;
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = x0 + i * step;
    columns[i].y = kColumnTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = x0 - step;
  stock.y = kTopRow * s;
  discard.x = x0 + kColumns * step;
  discard.y = kTopRow * s;
  reserve.x = discard.x;
  reserve.y = cardHeight + kReserveBelow * s;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int AcesUpGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  QueueDeal(stock, PilesOf(columns), {.landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool AcesUpGame::IsWon() { return discard.Count() >= kDiscardedToWin; }

bool AcesUpGame::HasMovesLeft() {
  if (IsWon() || !stock.IsEmpty()) return true;
  for (const FannedPile& c : columns) {
    if (!c.IsEmpty() && CanDiscard(&c, *c.TopCard())) return true;
  }
  // Moves into an empty column are not counted; a free reserve is.
  return variant_.hasReserve && reserve.IsEmpty();
}

// ---------------------------------------------------------------------------------------------
// Play

bool AcesUpGame::CanDiscard(const Pile* from, const Card& card) const {
  if (card.Rank() == kAce) return false;
  for (const FannedPile& c : columns) {
    if (&c == from || c.IsEmpty()) continue;
    const Card& top = *c.TopCard();
    if (top.Suit() == card.Suit() && Strength(top) > Strength(card)) return true;
  }
  return false;
}

void AcesUpGame::DealRow() {
  // One card face up to each column in turn; the move records each card it dealt, so undo takes
  // back exactly those.
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, PilesOf(columns), transit, -1, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

void AcesUpGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) DealRow();
    return;
  }
  if (!InGroup(pile, acesupkind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || !CanDiscard(pile, *pile->TopCard())) return;
  auto move = std::make_unique<CardMove>();
  move->Init(pile, &discard, transit, kDiscardTicks);
  move->SetLeaveFace(face::kDown);
  move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
}

bool AcesUpGame::CanDrag(Pile* pile, int index) {
  if (!InGroup(pile, acesupkind::kColumn) && !InGroup(pile, acesupkind::kReserve)) return false;
  const int count = pile->Count();
  return count > 0 && index == count - 1;
}

bool AcesUpGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->Count() != 1 || from == nullptr || to == nullptr) {
    return false;
  }
  if (InGroup(from, acesupkind::kColumn)) {
    if (to == &discard) return CanDiscard(from, *carried->CardAt(0));
    if (InGroup(to, acesupkind::kColumn) || InGroup(to, acesupkind::kReserve)) return to->IsEmpty();
    return false;
  }
  if (InGroup(from, acesupkind::kReserve)) return InGroup(to, acesupkind::kColumn) && to->IsEmpty();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AcesUpGame::AutoMoves() {
  // A card dragged onto the discard pile arrives face up; it is turned like the rest.
  if (discard.IsEmpty() || discard.TopCard()->IsFaceDown()) return;
  auto turn = std::make_unique<FlipMove>();
  turn->Init({&discard}, 1, face::kDown);
  // A position with no history behind it has nothing to undo the turn with.
  if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(turn));
}

}  // namespace solvenna
