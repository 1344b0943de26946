// Golf: layout, the five-pass deal, stock cards and column cards onto the foundation, the end of
// the game once the stock is out and no column card fits.
#include "games/golf.h"

#include <cstdlib>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 4;
constexpr int kPlayTicks = 5;
constexpr int kGolfDealKind = 15;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros

// Layout lengths at scale 1.
constexpr int kColumnGap = 5;
constexpr int kTop = 10;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kStockX = 20;
constexpr int kFoundationGap = 15;
constexpr int kBottomMargin = 10;
constexpr int kFoundationStep = 3;

}  // namespace

GolfGame::GolfGame(const Host& host, GameId id) : StatsGame(host, id) {
  static constexpr PileGroup kPiles[] = {
      {.kind = golfkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = golfkind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kStock},
      {.kind = golfkind::kFoundation,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .role = PileRole::kFoundation},
  };
  // The piles are listed in the same order as the groups in kPiles, since the two lists are
  // matched by position.
  AddPileGroups(kPiles, {columns, stock, foundation}, transitPile, golfkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void GolfGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kColumnGap * s;
  for (int i = 0; i < kColumns; ++i) {
    // The row is set against the right edge: the last column ends two column gaps short of it, 10
    // units at scale 1. Any spare width falls to the left.
    columns[i].x = ClientWidth() - kColumns * step - kColumnGap * s + i * step;
    columns[i].y = kTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  const int bottomRow = ClientHeight() - kBottomMargin * s - cardHeight;
  stock.x = kStockX * s;
  stock.y = bottomRow;
  foundation.x = kStockX * s + cardWidth + kFoundationGap * s;
  foundation.y = bottomRow;
  foundation.SetFan(1, kFoundationStep * s, kFoundationStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

int GolfGame::Deal(int number) {
  ClearPiles();
  // The whole pack starts in the stock. Seven columns of five take 35 cards, which leaves 17 to
  // turn.
  const int seed = FillStock(stock, number, 1);
  // The cards turn up as they leave the stock.
  LandingDealMove* deal =
      QueueDeal(stock, PilesOf(columns), {.passes = kCardsPerColumn, .ticks = kDealTicks});
  deal->SetLeaveFace(face::kUp);
  deal->kind = kGolfDealKind;
  BeginDeal(seed);
  return seed;
}

// Cards only ever move towards the foundation, so a full pack there means that columns and stock
// are both empty. Clearing the columns alone does not win while stock cards remain.
bool GolfGame::IsWon() { return foundation.Count() == kCardsPerDeck; }

// Ranks do not wrap round. A Queen takes a Jack or a King, an Ace takes only a Two, and a King
// blocks column cards until a stock card covers it.
bool GolfGame::FitsOn(const Card& card, const Card& top) {
  return top.Rank() != kKing && std::abs(card.Rank() - top.Rank()) == 1;
}

// An empty foundation refuses column cards, so the first card on it has to come from the stock.
bool GolfGame::FitsFoundation(const Card& card) const {
  return !foundation.IsEmpty() && FitsOn(card, *foundation.TopCard());
}

bool GolfGame::HasMovesLeft() {
  if (IsWon()) return false;
  // A stock card goes over whatever its rank, so a stock with cards left is always a move.
  if (!stock.IsEmpty()) return true;
  for (const FannedPile& c : columns) {
    if (!c.IsEmpty() && FitsFoundation(*c.TopCard())) return true;
  }
  return false;
}

void GolfGame::OnPileTapped(Pile* pile, int) {
  // A tap is ignored while moves are still queued, so the tests below see settled piles.
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock && !stock.IsEmpty()) {
    auto draw = std::make_unique<DrawMove>();
    draw->Init(&stock, &foundation, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // A tap anywhere on a column plays its top card.
  if (InGroup(pile, golfkind::kColumn) && !pile->IsEmpty() && FitsFoundation(*pile->TopCard())) {
    auto play = std::make_unique<MultiCardMove>();
    play->Init(pile, &foundation, transit, 1, kPlayTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
  }
}

// Whether the card fits is not asked here; DropOn decides that when it is let go.
bool GolfGame::CanDrag(Pile* pile, int index) {
  return InGroup(pile, golfkind::kColumn) && !pile->IsEmpty() && index == pile->Count() - 1;
}

void GolfGame::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  const bool accepted =
      target == &foundation && !transit->IsEmpty() && FitsFoundation(*transit->CardAt(0));
  // A refused card still needs a destination, so it is sent back to the pile it came from.
  drag->SetDestination(accepted ? target : drag->Source());
}

}  // namespace solvenna
