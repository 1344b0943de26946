// Block Ten, Simple Pairs and Criss Cross: layout, deal, the pairing rules, the refill and the
// removal of pairs, the end of a game and the saved-game trailer.
#include "games/pairs.h"

#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kRefillTicks = 3;
constexpr int kDiscardTicks = 3;
constexpr int kTrailerWords = 4;
constexpr int kTen = 9;          // rank of the Ten
constexpr int kPairValue = 10;   // Block Ten: the values of a pair add up to this
constexpr int kGridColumns = 3;  // Block Ten and Simple Pairs: a 3 x 3 block of cells

// Layout lengths at scale 1.
constexpr int kMargin = 25;
constexpr int kGap = 5;
constexpr int kDiscardStep = 2;

// Ace 1 ... King 13.
int Value(const Card& c) { return c.Rank() + 1; }

}  // namespace

BlockTenGame::BlockTenGame(const Host& host, const PairsVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  // The stock is never dealt again: its empty place shows the crossed marker.
  const PileGroup piles[] = {
      {.kind = pairskind::kCell, .count = variant_.cells, .role = PileRole::kColumn},
      {.kind = pairskind::kDiscard,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kFoundation},
      {.kind = pairskind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers | pileflag::kCross,
       .role = PileRole::kStock},
  };
  AddPileGroups(piles, {cells, discard, stock}, transitPile, pairskind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void BlockTenGame::Init() {
  const int s = displayScale;
  discard.SetFan(0, kDiscardStep * s, kDiscardStep * s);
  SlotLine across;
  if (variant_.rule == PairRule::kCross) {
    across.FitToWindow(*this, kMargin * s, 5, true);
    SlotLine down;
    down.Fit(0, 3 * cardHeight + 4 * kGap * s, -1, 3, false);
    stock.x = across.SlotPos(0);
    stock.y = down.SlotPos(1);
    discard.x = across.SlotPos(4);
    discard.y = down.SlotPos(0);
    // A cross: left, centre and right on the middle row, then below and above the centre.
    const int column[] = {1, 2, 3, 2, 2};
    const int row[] = {1, 1, 1, 2, 0};
    for (int i = 0; i < variant_.cells; ++i) {
      cells[i].x = across.SlotPos(column[i]);
      cells[i].y = down.SlotPos(row[i]);
    }
  } else {
    across.FitToWindow(*this, kMargin * s, kGridColumns + 1, true);
    stock.x = across.SlotPos(0);
    stock.y = kGap * s;
    discard.x = across.SlotPos(0);
    discard.y = cardHeight + 2 * kGap * s;
    // The cells form a 3 x 3 block to the right of the stock column.
    for (int i = 0; i < variant_.cells; ++i) {
      cells[i].x = across.SlotPos(i % kGridColumns + 1);
      cells[i].y = kGap * s + (i / kGridColumns) * (cardHeight + kGap * s);
    }
  }
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int BlockTenGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1, variant_.stockFaceUp);
  // One card to each cell, turned up as it leaves the stock (a face no deal pattern gives); the
  // clock starts when it ends.
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, PilesOf(cells, variant_.cells), transit, -1, kDealTicks);
  deal->passes = 1;
  deal->SetLeaveFace(face::kUp);
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool BlockTenGame::IsWon() {
  if (!stock.IsEmpty()) return false;
  for (int i = 0; i < variant_.cells; ++i) {
    const Pile& c = cells[i];
    if (c.IsEmpty()) continue;
    // Tens pair with nothing: in Block Ten they may stay behind.
    if (variant_.rule == PairRule::kTens && c.TopCard()->Rank() == kTen) continue;
    return false;
  }
  return true;
}

bool BlockTenGame::HasMovesLeft() {
  // Any card of the stock can still go on the centre cell.
  if (variant_.rule == PairRule::kCross && !stock.IsEmpty()) return true;
  for (int i = 0; i < variant_.cells; ++i) {
    if (cells[i].IsEmpty()) continue;
    for (int j = i + 1; j < variant_.cells; ++j) {
      if (cells[j].IsEmpty()) continue;
      if (CanPlace(cells[i].kind, cells[i].TopCard(), &cells[j])) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Play

bool BlockTenGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  if (InGroup(pile, pairskind::kCell)) return true;
  return pile == &stock && variant_.rule == PairRule::kCross && pile->TopCard()->IsFaceUp();
}

bool BlockTenGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr) return false;
  if (!InGroup(target, pairskind::kCell) || target->IsEmpty()) return false;
  const int cell = PlaceOf(target).index;
  const Card& top = *target->TopCard();
  const int from = GroupOf(fromKind);
  const bool sameRank = card->Rank() == top.Rank();
  switch (variant_.rule) {
    case PairRule::kTens:
      if (from != pairskind::kCell) return false;
      if (card->Rank() >= kJack) return sameRank;
      return Value(*card) + Value(top) == kPairValue;
    case PairRule::kSameRank:
      return from == pairskind::kCell && sameRank;
    case PairRule::kCross:
      if (from != pairskind::kCell && from != pairskind::kStock) return false;
      return sameRank || (from == pairskind::kStock && cell == kCentreCell);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool BlockTenGame::HoldsPair(int cell) const {
  const Pile& c = cells[cell];
  if (c.Count() < 2) return false;
  // Stock cards pile up unpaired on the centre of the cross; only a real pair leaves it.
  if (variant_.rule == PairRule::kCross && cell == kCentreCell) {
    return c.CardAt(c.Count() - 1)->Rank() == c.CardAt(c.Count() - 2)->Rank();
  }
  return true;
}

void BlockTenGame::AutoMoves() {
  // An emptied cell is refilled first, then a pair is taken away: one move per step.
  if (!stock.IsEmpty()) {
    for (int i = 0; i < variant_.cells; ++i) {
      if (!cells[i].IsEmpty()) continue;
      auto refill = std::make_unique<CardMove>();
      refill->Init(&stock, &cells[i], transit, kRefillTicks);
      refill->SetLeaveFace(face::kUp);
      QueueMove(std::move(refill));
      return;
    }
  }
  for (int i = 0; i < variant_.cells; ++i) {
    if (!HoldsPair(i)) continue;
    auto pair = std::make_unique<MultiCardMove>();
    pair->Init(&cells[i], &discard, transit, 2, kDiscardTicks);
    QueueMove(std::move(pair));
    return;
  }
}

}  // namespace solvenna
