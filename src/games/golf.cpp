// Golf: layout, the five-pass deal, stock cards and column cards onto the foundation, the end of
// the game once the stock is out and no column card fits.
#include "games/golf.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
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
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = golfkind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = golfkind::kStock;
  stock.flags = pileflag::kDefault | pileflag::kKeepInside;
  AddPile(&stock);
  foundation.kind = golfkind::kFoundation;
  foundation.flags = pileflag::kDefault | pileflag::kKeepInside;
  AddPile(&foundation);
  transitPile.kind = golfkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void GolfGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kColumnGap * s;
  for (int i = 0; i < kColumns; ++i) {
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

bool GolfGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == golfkind::kColumn;
}

int GolfGame::Deal(int number) {
  transitPile.Clear();
  foundation.Clear();
  for (FannedPile& c : columns) c.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kCardsPerColumn;
  deal->SetLeaveFace(face::kUp);
  deal->kind = kGolfDealKind;
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool GolfGame::IsWon() { return foundation.Count() == kCardsPerDeck; }

bool GolfGame::FitsOn(const Card& card, const Card& top) {
  return top.Rank() != kKing && std::abs(card.Rank() - top.Rank()) == 1;
}

bool GolfGame::FitsFoundation(const Card& card) const {
  return !foundation.IsEmpty() && FitsOn(card, *foundation.TopCard());
}

bool GolfGame::HasMovesLeft() {
  if (IsWon()) return false;
  if (!stock.IsEmpty()) return true;
  for (const FannedPile& c : columns) {
    if (!c.IsEmpty() && FitsFoundation(*c.TopCard())) return true;
  }
  return false;
}

void GolfGame::OnPileTapped(Pile* pile, int) {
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
  if (IsColumn(pile) && !pile->IsEmpty() && FitsFoundation(*pile->TopCard())) {
    auto play = std::make_unique<MultiCardMove>();
    play->Init(pile, &foundation, transit, 1, kPlayTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
  }
}

bool GolfGame::CanDrag(Pile* pile, int index) {
  return IsColumn(pile) && !pile->IsEmpty() && index == pile->Count() - 1;
}

void GolfGame::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  const bool accepted =
      target == &foundation && !transit->IsEmpty() && FitsFoundation(*transit->CardAt(0));
  drag->SetDestination(accepted ? target : drag->Source());
}

void GolfGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool GolfGame::ReadTrailer(BinaryReader& in) {
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
