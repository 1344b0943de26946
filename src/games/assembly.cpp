// Assembly and Anno Domini: layout, the deal with Anno Domini's four starting cards, the stock and
// its redeals, the building rules of each game, automatic play and the saved-game trailer.
#include "games/assembly.h"

#include <algorithm>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// Has `foundation` already received a card of `rank`? It holds the ranks from its bottom card
// upwards, round the corner where a King is followed by an Ace.
bool HasReached(const Pile& foundation, int rank) {
  if (foundation.IsEmpty()) return false;
  const int offset = (rank - foundation.CardAt(0)->Rank() + kRanks) % kRanks;
  return offset < foundation.Count();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

AssemblyGame::AssemblyGame(const Host& host, const AssemblyVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  redealLimit = variant_.redealLimit;
  constexpr int kNoDrop = pileflag::kDefault & ~pileflag::kDropTarget;
  static constexpr PileGroup kPiles[] = {
      {.kind = assemblykind::kFoundation, .count = kFoundations, .role = PileRole::kFoundation},
      {.kind = assemblykind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = assemblykind::kStock,
       .count = 1,
       .flags = kNoDrop | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = assemblykind::kWaste, .count = 1, .flags = kNoDrop, .role = PileRole::kWaste},
  };
  AddPileGroups(kPiles, {foundations, columns, stock, waste}, transitPile, assemblykind::kTransit);
  // Each empty foundation shows the rank it starts with.
  for (int i = 0; i < kFoundations; ++i) foundations[i].emptyMarker = variant_.bases[i].rank;
  // Saved games: 0, redeals used, 0, 0.
  trailer.Reserved().Field(redealsUsed, 0, redealLimit).Reserved().Reserved();
  UpdateStockCross();
}

void AssemblyGame::Init() {
  const int s = displayScale;
  const int p = cardWidth + kMargin * s;
  const int x0 = ClientWidth() - kFoundations * p - kMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = columns[i].x = x0 + i * p;
    foundations[i].y = kMargin * s;
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = stock.y = waste.y = kMargin * s;
  waste.x = cardWidth + 2 * kMargin * s;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

void AssemblyGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int AssemblyGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  if (variant_.basesDealt) {
    // The starting cards go back on top so that foundation 0 receives the first of them.
    for (const AssemblyVariant::Base& b : variant_.bases) stock.RemoveCard(b.rank, b.suit);
    for (int i = kFoundations - 1; i >= 0; --i) {
      stock.AddCard(Card::Of(variant_.bases[i].rank, variant_.bases[i].suit, true));
    }
    QueueDeal(stock, PilesOf(foundations), {.landingFace = face::kUp, .ticks = kDealTicks});
  }
  QueueDeal(stock, PilesOf(columns), {.landingFace = face::kUp, .ticks = kDealTicks});
  UpdateStockCross();
  BeginDeal(seed);
  return seed;
}

bool AssemblyGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void AssemblyGame::TapStock() {
  if (!stock.IsEmpty()) {
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  // Turning over an empty waste would spend a redeal for nothing.
  if (redealsUsed < redealLimit && !waste.IsEmpty()) {
    QueueRedeal(waste, stock);
  }
}

void AssemblyGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !InGroup(pile, assemblykind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, assemblykind::kFoundation, false);
}

bool AssemblyGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &waste || InGroup(pile, assemblykind::kFoundation)) return top;
  if (!InGroup(pile, assemblykind::kColumn)) return false;
  if (!variant_.liftsRuns) return top;
  return pile->IsSequence(index, variant_.columnBuild);
}

bool AssemblyGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, assemblykind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AssemblyGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  if (foundation.IsEmpty()) {
    if (!variant_.basesDealt) return card.Rank() == kAce;
    // A starting card taken back to a column may return to its own foundation, and nothing
    // else may take its place.
    const AssemblyVariant::Base& b = variant_.bases[PlaceOf(&foundation).index];
    return card.Rank() == b.rank && card.Suit() == b.suit;
  }
  return variant_.foundation.Follows(*foundation.TopCard(), card);
}

bool AssemblyGame::FitsColumn(int fromKind, const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return !variant_.emptyFromWasteOnly || fromKind == assemblykind::kWaste;
  return variant_.columnBuild.Follows(*column.TopCard(), card);
}

bool AssemblyGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, assemblykind::kFoundation)) return FitsFoundation(*card, *target);
  if (InGroup(target, assemblykind::kColumn)) return FitsColumn(fromKind, *card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AssemblyGame::AutoMoves() {
  if (!autocomplete) return;
  // The columns come before the waste in pile order, as they are tried.
  AutoPlayAny(assemblykind::kColumn | assemblykind::kWaste, assemblykind::kFoundation);
}

bool AssemblyGame::IsSafeAutoPlay(int rank, int) {
  if (rank <= kTwo) return true;
  // A card may still be wanted in a column until every card one rank below it has gone up: each
  // foundation, counted from its own starting card, must have passed that rank.
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [rank](const Pile& f) { return HasReached(f, rank - 1); });
}

void AssemblyGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = move->isUndo ? std::max(0, redealsUsed - 1) : redealsUsed + 1;
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Options

bool AssemblyGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
