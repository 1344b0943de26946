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

constexpr int kTrianglePasses = SpideretteGame::kColumns;
constexpr int kThreePasses = 3;
constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kRunTicks = 2;
constexpr int kTrailerWords = 4;  // reserved: sixteen bytes of zeros

// Empty-pile markers.
constexpr int kFoundationMarker = 16;
constexpr int kColumnMarker = 17;
constexpr int kStockMarker = 19;

// Layout lengths at scale 1.
constexpr int kMargin = 4;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr double kFoundationRaise = 1.5;  // card heights above the bottom

// King (lowest) to Ace (on top) in alternating colours: the top 13 cards of `pile` leave it.
bool EndsInAlternatingRun(const Pile& pile) {
  const int start = pile.Count() - kRanks;
  return start >= 0 && pile.CardAt(start)->Rank() == kKing &&
         pile.IsSequence(start, Build::AlternateDown);
}

}  // namespace

SpideretteGame::SpideretteGame(const Host& host, const SpideretteVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  autocomplete = false;
  static constexpr PileGroup kPiles[] = {
      {.kind = spiderettekind::kFoundation,
       .count = 1,
       .flags = pileflag::kOutline,
       .emptyMarker = kFoundationMarker,
       .role = PileRole::kFoundation},
      {.kind = spiderettekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .emptyMarker = kColumnMarker,
       .role = PileRole::kColumn},
      {.kind = spiderettekind::kStock,
       .count = 1,
       .emptyMarker = kStockMarker,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundation, columns, stock}, transitPile, spiderettekind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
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

int SpideretteGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  if (variant_.deal == SpideretteDeal::kTriangle) {
    QueueDeal(stock, PilesOf(columns),
              {.shape = DealShape::kTriangle,
               .passes = kTrianglePasses,
               .landingFace = face::kUp,
               .ticks = kDealTicks});
  } else {
    // Face down; the automatic moves turn the tops up.
    QueueDeal(stock, PilesOf(columns), {.passes = kThreePasses, .ticks = kDealTicks});
  }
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
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, PilesOf(columns), transit, kColumns, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

bool SpideretteGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // The stock's top card goes as it lies, face down, and must fit where it is dropped.
  if (pile == &stock) return index == pile->Count() - 1;
  if (!InGroup(pile, spiderettekind::kColumn)) return false;
  // Ranks and suits only: whether the cards are face up does not matter.
  return pile->IsSequence(index, variant_.runs);
}

bool SpideretteGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || !InGroup(target, spiderettekind::kColumn)) return false;
  return target->IsEmpty() || Build::AnySuitDown.Follows(*target->TopCard(), *card);
}

void SpideretteGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(spiderettekind::kColumn)) {
    // The tops turned up after the deal belong to no action of the player's: recorded alone,
    // an undo would turn them down only to see them turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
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

}  // namespace solvenna
