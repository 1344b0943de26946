// The Spiderette family: layout, the triangle and three-pass deals, rows from the stock, lifting
// and dropping, completed runs leaving for the foundation, the saved-game trailer.
#include "games/spiderette.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kTrianglePasses = SpideretteGame::kColumns;
constexpr int kThreePasses = 3;
constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kRunTicks = 2;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros

// Empty-pile markers.
constexpr int kFoundationMarker = 16;
constexpr int kColumnMarker = 17;
constexpr int kStockMarker = 19;

// Layout lengths at scale 1.
constexpr int kMargin = 4;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kFoundationRaise = 1.5;  // card heights above the bottom

const SpideretteVariant& VariantOf(GameId id) {
  for (const SpideretteVariant& v : kSpideretteVariants) {
    if (v.id == id) return v;
  }
  return kSpideretteVariants[0];
}

// King (lowest) to Ace (on top) in alternating colours: the top 13 cards of `pile` leave it.
bool EndsInAlternatingRun(const Pile& pile) {
  const int start = pile.Count() - kRanks;
  return start >= 0 && pile.CardAt(start)->Rank() == kKing && pile.IsSequence(start, 1, 1, false);
}

}  // namespace

SpideretteGame::SpideretteGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  autocomplete = false;
  foundation.kind = spiderettekind::kFoundation;
  foundation.flags = pileflag::kOutline;
  foundation.emptyMarker = kFoundationMarker;
  AddPile(&foundation);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = spiderettekind::kColumn + i;
    columns[i].emptyMarker = kColumnMarker;
    AddPile(&columns[i]);
  }
  stock.kind = spiderettekind::kStock;
  stock.emptyMarker = kStockMarker;
  AddPile(&stock);
  transitPile.kind = spiderettekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void SpideretteGame::Init() {
  const int s = displayScale;
  const int margin = kMargin * s;
  const int gap = (ClientWidth() - 2 * margin - kColumns * cardWidth) / (kColumns - 1);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = margin + i * (cardWidth + gap);
    columns[i].y = cardHeight + 2 * margin;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = columns[0].x;
  stock.y = margin;
  foundation.x = columns[3].x;
  foundation.y = static_cast<int>(ClientHeight() - kFoundationRaise * cardHeight);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool SpideretteGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == spiderettekind::kColumn;
}

int SpideretteGame::Deal(int number) {
  transitPile.Clear();
  foundation.Clear();
  for (FannedPile& c : columns) c.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  std::unique_ptr<LandingDealMove> deal;
  if (variant_.deal == SpideretteDeal::kTriangle) {
    deal = std::make_unique<TriangleDealMove>();
    deal->passes = kTrianglePasses;
    deal->landingFace = face::kUp;
  } else {
    deal = std::make_unique<LandingDealMove>();
    deal->passes = kThreePasses;
    deal->landingFace = face::kKeep;  // face down; the automatic moves turn the tops up
  }
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool SpideretteGame::IsWon() { return foundation.Count() == kCardsPerDeck; }

void SpideretteGame::OnPileTapped(Pile* pile, int) {
  if (pile != &stock || !pending.empty() || stock.IsEmpty()) return;
  // No row while a column is empty; unlike Spider, no message says so.
  if (std::any_of(std::begin(columns), std::end(columns),
                  [](const FannedPile& c) { return c.IsEmpty(); })) {
    return;
  }
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, targets, transit, kColumns, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

bool SpideretteGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // The stock's top card goes as it lies, face down, and must fit where it is dropped.
  if (pile == &stock) return index == pile->Count() - 1;
  if (!IsColumn(pile)) return false;
  // Ranks and suits only: whether the cards are face up does not matter.
  return pile->IsSequence(index, 1, variant_.anySuitRuns ? 0 : 2, false);
}

bool SpideretteGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !IsColumn(target)) return false;
  return target->IsEmpty() || target->TopCard()->Rank() == card->Rank() + 1;
}

void SpideretteGame::AutoMoves() {
  for (FannedPile& column : columns) {
    if (column.IsEmpty() || !column.TopCard()->IsFaceDown()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // The tops turned up after the deal belong to no action of the player's: recorded alone,
    // an undo would turn them down only to see them turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    QueueMove(std::move(turn));
    return;
  }
  for (FannedPile& column : columns) {
    if (!EndsInAlternatingRun(column)) continue;
    auto leave = std::make_unique<MultiCardMove>();
    leave->Init(&column, &foundation, transit, kRanks, kRunTicks);
    QueueMove(std::move(leave));
    return;
  }
}

void SpideretteGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool SpideretteGame::ReadTrailer(BinaryReader& in) {
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
