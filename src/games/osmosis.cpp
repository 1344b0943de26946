// Osmosis, Peek, Four By Five, Diffusion and Bridesmaids: layout, deal, the foundation rule,
// taps on the reserves, the waste piles and the stock with its redeals, automatic turns of the
// reserves and the saved-game trailer.
#include "games/osmosis.h"

#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kFirstCardTicks = 5;  // the animated first foundation card of Bridesmaids
constexpr int kPlayTicks = 5;

// Layout lengths at scale 1.
constexpr int kReserveX = 10;
constexpr int kStockX = 200;
constexpr int kRowGap = 5;
constexpr int kSpreadRowGap = 4;  // Diffusion
constexpr int kWasteGap = 5;      // Diffusion: between the stock and the waste piles
constexpr int kReserveUpStep = 8;
constexpr int kReserveDownStep = 4;
constexpr int kTransitUpStep = 10;
constexpr int kTransitDownStep = 4;

// The reserve deal: every card lands with the chosen face, those of the last pass face up.
class ReserveDealMove final : public LandingDealMove {
 protected:
  void OnCardDealt(Pile* pile, int p) override {
    LandingDealMove::OnCardDealt(pile, p);
    if (p == passes - 1 && pile != nullptr && !pile->IsEmpty()) {
      pile->TopCard()->faceDown = 0;
      pile->MarkDirty();
    }
  }
};

}  // namespace

OsmosisGame::OsmosisGame(const Host& host, const OsmosisVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  constexpr int kNoDrop = pileflag::kOutline | pileflag::kHitTest;
  const PileGroup piles[] = {
      {.kind = osmosiskind::kFoundation,
       .count = kFoundations,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kFoundation},
      {.kind = osmosiskind::kReserve,
       .count = HasReserves() ? kReserves : 0,
       .pileClass = PileClass::kFanned,
       .flags = kNoDrop,
       .role = PileRole::kReserve},
      {.kind = osmosiskind::kWaste,
       .count = variant_.wastes,
       .flags = kNoDrop,
       .role = PileRole::kWaste},
      {.kind = osmosiskind::kStock,
       .count = 1,
       .flags = kNoDrop | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(piles, {foundations, reserves, wastes, stock}, transitPile, osmosiskind::kTransit);
  // The first and the last word are reserved. The base rank indexes the markers and drives the
  // rules: only what a deal can produce.
  trailer.Reserved()
      .Field(redealsUsed, 0, variant_.redealLimit)
      .Field(baseRank, 0, kRanks - 1)
      .Reserved();
}

void OsmosisGame::Init() {
  const int s = displayScale;
  const int bottom = ClientHeight();
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].SetFan(1, variant_.foundationStep * s, variant_.foundationStep * s);
    foundations[i].x = variant_.foundationX * s;
  }
  for (int i = 0; i < kReserves; ++i) {
    reserves[i].SetFan(1, kReserveUpStep * s, kReserveDownStep * s);
    reserves[i].x = kReserveX * s;
  }
  transitPile.SetFan(0, kTransitUpStep * s, kTransitDownStep * s);
  if (variant_.wastes > 1) {
    // The stock and its three waste piles form a row above the reserves.
    const int r = (bottom - 5 * (cardHeight + kSpreadRowGap * s)) / 6;
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].y = reserves[i].y = cardHeight + 2 * r + i * (cardHeight + r);
    }
    stock.x = ClientWidth() - 4 * (cardWidth + kWasteGap * s);
    stock.y = r;
    for (int k = 0; k < variant_.wastes; ++k) {
      wastes[k].x = stock.x + (k + 1) * (cardWidth + kWasteGap * s);
      wastes[k].y = r;
    }
  } else {
    const int r = (bottom - 4 * (kRowGap * s + cardHeight)) / 5;
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].y = reserves[i].y = r + i * (r + cardHeight);
    }
    stock.x = wastes[0].x = kStockX * s;
    stock.y = r;
    wastes[0].y = cardHeight + 2 * r;
  }
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int OsmosisGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);

  // The first card to come starts foundation 0 and fixes the rank every foundation starts with.
  baseRank = stock.TopCard()->Rank();
  for (FannedPile& f : foundations) f.SetEmptyMarker(baseRank);
  stock.SetCross(false);

  const bool bridesmaids = !HasReserves();
  auto first = std::make_unique<LandingDealMove>();
  first->Init(&stock, {&foundations[0]}, transit, 1, bridesmaids ? kFirstCardTicks : 1);
  first->SetLeaveFace(face::kUp);
  first->landingFace = face::kUp;
  first->animated = bridesmaids;
  QueueMove(std::move(first));

  if (HasReserves()) {
    const int dealFace = variant_.reserveFaceUp ? face::kUp : face::kDown;
    auto deal = std::make_unique<ReserveDealMove>();
    deal->Init(&stock, PilesOf(reserves), transit, -1, kDealTicks);
    deal->passes = variant_.reserveCards;
    deal->SetLeaveFace(dealFace);
    deal->landingFace = dealFace;
    QueueMove(std::move(deal));
  }
  BeginDeal(seed);
  return seed;
}

bool OsmosisGame::IsWon() {
  for (const FannedPile& f : foundations) {
    if (f.Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rules

bool OsmosisGame::CanPlaceOnFoundation(const Card* card, Pile*, Pile* target) {
  if (card == nullptr || !InGroup(target, osmosiskind::kFoundation)) return false;
  const int i = PlaceOf(target).index;
  if (i == 0) return !target->IsEmpty() && target->TopCard()->Suit() == card->Suit();
  // A foundation opens only after the one before it, and follows it rank by rank.
  const Pile& before = foundations[i - 1];
  if (before.IsEmpty()) return false;
  if (target->IsEmpty()) return card->Rank() == baseRank;
  if (target->TopCard()->Suit() != card->Suit()) return false;
  for (const Card& c : before.cards) {
    if (c.Rank() == card->Rank()) return true;
  }
  return false;
}

bool OsmosisGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  switch (PlaceOf(pile).group) {
    case osmosiskind::kReserve:
    case osmosiskind::kWaste:
    case osmosiskind::kFoundation:
      break;
    default:
      return false;
  }
  return pile->TopCard()->IsFaceUp();
}

bool OsmosisGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->Count() != 1) return false;
  return CanPlaceOnFoundation(carried->CardAt(0), from, to);
}

// ---------------------------------------------------------------------------------------------
// Play

void OsmosisGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (!InGroup(pile, osmosiskind::kReserve) && !InGroup(pile, osmosiskind::kWaste)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  for (FannedPile& f : foundations) {
    if (!CanPlaceOnFoundation(pile->TopCard(), pile, &f)) continue;
    auto play = std::make_unique<MultiCardMove>();
    play->Init(pile, &f, transit, 1, kPlayTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
    return;
  }
}

void OsmosisGame::TapStock() {
  const bool spread = variant_.wastes > 1;
  std::unique_ptr<Move> move;
  if (!stock.IsEmpty()) {
    if (spread) {
      auto deal = std::make_unique<DealMove>();
      deal->Init(&stock, PilesOf(wastes, variant_.wastes), transit, -1, kPlayTicks);
      deal->passes = 1;
      deal->SetLeaveFace(face::kUp);
      move = std::move(deal);
    } else {
      auto draw = std::make_unique<MultiCardMove>();
      draw->Init(&stock, &wastes[0], transit, variant_.draw, kPlayTicks);
      draw->SetLeaveFace(face::kUp);
      move = std::move(draw);
    }
  } else {
    if (redealsUsed >= variant_.redealLimit) {
      stock.SetCross(true);
      Render();
      return;
    }
    // Nothing to turn back: a redeal of no cards would still use one up.
    bool anyWaste = false;
    for (int k = 0; k < variant_.wastes; ++k) anyWaste = anyWaste || !wastes[k].IsEmpty();
    if (!anyWaste) return;
    if (spread) {
      auto gather = std::make_unique<LayerGatherMove>();
      gather->Init(PilesOf(wastes, variant_.wastes), &stock, transit, -1, kPlayTicks);
      gather->SetLeaveFace(face::kDown);
      move = std::move(gather);
    } else {
      // The waste turned over: the card dealt last lies at the bottom of the stock.
      auto redeal = std::make_unique<PileTransferMove>();
      redeal->Init(&wastes[0], &stock, face::kDown);
      move = std::move(redeal);
    }
    ++redealsUsed;
    ShowRedealsLeft();
  }
  move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void OsmosisGame::AutoMoves() { TurnUpFaceDownTop(osmosiskind::kReserve); }

void OsmosisGame::OnMoveDone(Move* move) {
  if (move == nullptr || !move->isUndo) return;
  const int kind = move->GetKind();
  if (kind != movekind::kPileTransfer && kind != movekind::kLayerDistribute) return;
  if (redealsUsed > 0) --redealsUsed;
  ShowRedealsLeft();
}

// ---------------------------------------------------------------------------------------------
// Saved games

void OsmosisGame::OnTrailerApplied() {
  for (FannedPile& f : foundations) f.SetEmptyMarker(baseRank);
  ShowRedealsLeft();
}

}  // namespace solvenna
