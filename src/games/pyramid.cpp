// Pyramid and Pyramid Golf: the pyramid layout and deal, pairs and Kings to the discard pile,
// the stock with its two redeals, golf-style play onto the foundation, the saved-game record.
#include "games/pyramid.h"

#include <memory>
#include <vector>

#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kPairTotal = 13;  // values Ace 1 ... King 13
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 4;
constexpr int kRemoveTicks = 5;
constexpr int kPyramidDealKind = 14;

// Layout lengths at scale 1 (the pyramid's top is a fixed pixel count).
constexpr int kMargin = 10;
constexpr int kWasteX = 150;
constexpr int kStockX = 200;
constexpr int kPyramidTop = 60;
constexpr int kCardGap = 5;
constexpr double kRowStep = 0.6;  // card heights between rows
constexpr int kFoundationStep = 3;

int RowOf(int index) {
  int row = 0;
  while ((row + 1) * (row + 2) / 2 <= index) ++row;
  return row;
}

int FirstOfRow(int row) { return row * (row + 1) / 2; }

int Value(const Card& card) { return card.Rank() + 1; }

}  // namespace

PyramidGame::PyramidGame(const Host& host, GameId id) : PyramidGame(host, id, kMaxRedeals) {}

PyramidGame::PyramidGame(const Host& host, GameId id, int redealLimit)
    : StatsGame(host, id), redealLimit_(redealLimit) {
  static constexpr PileGroup kPiles[] = {
      {.kind = pyramidkind::kDiscard,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kFoundation},
      {.kind = pyramidkind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = pyramidkind::kWaste, .count = 1, .role = PileRole::kWaste},
      {.kind = pyramidkind::kPyramid,
       .count = kPyramidPiles,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDropTarget | pileflag::kHitTest,
       .role = PileRole::kColumn},
  };
  AddPileGroups(kPiles, {discard, stock, waste, pyramid}, transitPile, pyramidkind::kTransit);
  // Only counts the game can reach: a larger one would give redeals the game does not have.
  trailer.Reserved().Field(redeals, 0, redealLimit_).Reserved().Reserved();
}

void PyramidGame::Init() {
  const int s = displayScale;
  discard.x = kMargin * s;
  discard.y = kMargin * s;
  waste.x = kWasteX * s;
  waste.y = kMargin * s;
  stock.x = kStockX * s;
  stock.y = kMargin * s;
  const int rowStep = static_cast<int>(cardHeight * kRowStep);
  const int gap = kCardGap * s;
  for (int r = 0; r < kRows; ++r) {
    const int left = (ClientWidth() - (r + 1) * cardWidth - r * gap) / 2;
    for (int j = 0; j <= r; ++j) {
      FannedPile& p = pyramid[FirstOfRow(r) + j];
      p.x = left + j * (cardWidth + gap);
      p.y = kPyramidTop + r * rowStep;
    }
  }
  Game::Init();
}

int PyramidGame::PyramidIndex(const Pile* pile) const {
  if (!InGroup(pile, pyramidkind::kPyramid)) return -1;
  const int index = PlaceOf(pile).index;
  return index < kPyramidPiles && pile == &pyramid[index] ? index : -1;
}

bool PyramidGame::IsFree(int index) const {
  if (index < 0 || index >= kPyramidPiles) return false;
  const int row = RowOf(index);
  if (row == kRows - 1) return true;
  const int below = FirstOfRow(row + 1) + (index - FirstOfRow(row));
  return pyramid[below].IsEmpty() && pyramid[below + 1].IsEmpty();
}

bool PyramidGame::IsOpenCard(int index) const { return IsFree(index) && !pyramid[index].IsEmpty(); }

bool PyramidGame::Pairs(const Card& card, const Pile& pile) {
  if (pile.IsEmpty() || card.Rank() == kKing) return false;
  return Value(card) + Value(*pile.TopCard()) == kPairTotal;
}

// Empty places of the pyramid draw nothing, yet their rectangles still cover the lower part of
// the cards in the row above: a press there means the card the player sees.
Pile* PyramidGame::VisiblePileAt(Pile* hit, int x, int y) {
  const int index = PyramidIndex(hit);
  if (index < 0 || !hit->IsEmpty()) return hit;
  for (int i = index - 1; i >= 0; --i) {
    if (!pyramid[i].IsEmpty() && pyramid[i].GetRect().Contains(x, y)) return &pyramid[i];
  }
  return hit;
}

bool PyramidGame::StartDragAt(int x, int y) {
  Pile* pile = VisiblePileAt(HitPile(x, y), x, y);
  if (pile == nullptr) return false;
  return BeginDrag(pile, pile->HitCard(x, y), x, y);
}

int PyramidGame::DealPyramid(int number) {
  redeals = 0;
  ClearPiles();
  stock.SetCross(false);
  const int seed = FillStock(stock, number, 1, true);

  // A deal of its own kind that turns each card as it leaves and is never recorded.
  const std::vector<Pile*> targets = PilesOf(pyramid);
  auto deal = std::make_unique<DistributeMove>();
  deal->Init(&stock, targets, transit, kPyramidPiles, kDealTicks);
  deal->SetLeaveFace(face::kUp);
  deal->kind = kPyramidDealKind;
  deal->startsClock = true;
  // A deal is never taken back.
  deal->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(deal));
  auto turn = std::make_unique<FlipMove>();
  turn->Init(targets, 1);
  turn->SetFlag(moveflag::kRecord, false);
  QueueMove(std::move(turn));
  return seed;
}

int PyramidGame::Deal(int number) {
  const int seed = DealPyramid(number);
  BeginDeal(seed);
  return seed;
}

bool PyramidGame::IsWon() { return discard.Count() == kCardsPerDeck; }

void PyramidGame::OnPileTapped(Pile* tapped, int) {
  Pile* pile = VisiblePileAt(tapped, downX, downY);
  if (pile == nullptr || !pending.empty()) return;
  const int index = PyramidIndex(pile);
  const bool playable = pile == &stock || pile == &waste || index >= 0;
  // A King leaves alone, from the stock, the waste or an uncovered place of the pyramid.
  if (playable && !pile->IsEmpty() && pile->TopCard()->Rank() == kKing &&
      (index < 0 || IsFree(index))) {
    auto king = std::make_unique<MultiCardMove>();
    king->Init(pile, &discard, transit, 1, kRemoveTicks);
    king->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(king));
    return;
  }
  if (pile == &stock && !stock.IsEmpty()) {
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning an empty waste over would use up a redeal and move nothing.
  if ((pile == &stock || pile == &waste) && stock.IsEmpty() && !waste.IsEmpty() &&
      redeals < RedealLimit()) {
    auto redeal = std::make_unique<PileTransferMove>();
    redeal->Init(&waste, &stock);
    redeal->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(redeal));
    ++redeals;
    if (redeals >= RedealLimit()) stock.SetCross(true);
  }
}

bool PyramidGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  if (pile == &stock || pile == &waste) return true;
  return IsFree(PyramidIndex(pile));
}

bool PyramidGame::CanDrop(Pile* target, Pile* transitPile) {
  if (transitPile == nullptr || transitPile->IsEmpty()) return false;
  return IsFree(PyramidIndex(target)) && Pairs(*transitPile->CardAt(0), *target);
}

void PyramidGame::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  Pile* source = drag->Source();
  bool accepted = false;
  if (target != nullptr && target != source && !transit->IsEmpty()) {
    const Card& card = *transit->CardAt(0);
    if (PyramidIndex(target) >= 0) {
      accepted = IsFree(PyramidIndex(target)) && Pairs(card, *target);
    } else if (target == &waste || target == &stock) {
      // A card never pairs with the pile it came from (the waste's top with the one under it).
      accepted = GroupOf(source->kind) != GroupOf(target->kind) && Pairs(card, *target);
    }
  }
  drag->SetDestination(accepted ? target : source);
}

void PyramidGame::OnMoveDone(Move* move) {
  if (move != nullptr && move->GetKind() == movekind::kDrag && move->IsUndoable() &&
      move->HasFlag(moveflag::kRecord)) {
    const auto* drag = static_cast<const DragMove*>(move);
    Pile* destination = drag->Destination();
    if (destination != nullptr && destination != drag->Source() && destination->Count() > 1) {
      // The pair leaves together: one undo puts both cards back.
      auto pair = std::make_unique<MultiCardMove>();
      pair->Init(destination, &discard, transit, 2, kRemoveTicks);
      QueueMove(std::move(pair));
    }
  }
  if (move != nullptr && move->isUndo && move->undoOf == movekind::kPileTransfer) {
    if (redeals > 0) --redeals;
    stock.SetCross(false);
  }
}

void PyramidGame::OnTrailerApplied() { stock.SetCross(redeals >= RedealLimit()); }

bool PyramidGame::ReadState(BinaryReader& in) {
  if (StatsGame::ReadState(in)) return true;
  redeals = 0;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Pyramid Golf

PyramidGolfGame::PyramidGolfGame(const Host& host, GameId id) : PyramidGame(host, id, 0) {
  waste.flags &= ~pileflag::kOutline;
  stock.SetCross(true);
}

void PyramidGolfGame::Init() {
  const int s = displayScale;
  discard.SetFan(0, kFoundationStep * s, kFoundationStep * s);
  waste.flags &= ~pileflag::kOutline;
  stock.SetCross(true);
  PyramidGame::Init();
}

int PyramidGolfGame::Deal(int number) {
  const int seed = DealPyramid(number);
  redeals = 0;
  stock.SetFaceRange(1, 0, -1);
  stock.SetCross(true);
  BeginDeal(seed);
  return seed;
}

bool PyramidGolfGame::FitsOn(const Card& card, const Card& top) {
  const int a = card.Rank();
  const int b = top.Rank();
  return a - b == 1 || b - a == 1 || (a == kAce && b == kKing) || (a == kKing && b == kAce);
}

bool PyramidGolfGame::FitsFoundation(const Card& card) const {
  return !discard.IsEmpty() && FitsOn(card, *discard.TopCard());
}

bool PyramidGolfGame::HasMovesLeft() {
  if (IsWon()) return false;
  if (!stock.IsEmpty()) return true;
  for (int i = 0; i < kPyramidPiles; ++i) {
    if (IsOpenCard(i) && FitsFoundation(*pyramid[i].TopCard())) return true;
  }
  return false;
}

void PyramidGolfGame::OnPileTapped(Pile* tapped, int) {
  Pile* pile = VisiblePileAt(tapped, downX, downY);
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock && !stock.IsEmpty()) {
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &discard, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  const int index = PyramidIndex(pile);
  if (index >= 0 && IsOpenCard(index) && FitsFoundation(*pile->TopCard())) {
    auto play = std::make_unique<MultiCardMove>();
    play->Init(pile, &discard, transit, 1, kRemoveTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
  }
}

bool PyramidGolfGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  return IsFree(PyramidIndex(pile));
}

// The foundation is the only place a card goes: judging candidates by the pairing rule would
// let an overlapped pyramid card win over the foundation and refuse a fitting drop.
bool PyramidGolfGame::CanDrop(Pile* target, Pile* transitPile) {
  return target == &discard && transitPile != nullptr && !transitPile->IsEmpty() &&
         FitsFoundation(*transitPile->CardAt(0));
}

void PyramidGolfGame::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  const bool accepted = target == &discard && CanDrop(target, transit);
  drag->SetDestination(accepted ? target : drag->Source());
}

}  // namespace solvenna
