// The British Square family: the grid layouts, the deal, the stock, building rules, British
// Square's column directions and turning foundations, the refilled columns, automatic play and
// the saved-game trailer.
#include "games/british_square.h"

#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

using Layout = BritishSquareVariant::Layout;

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kAceMarker = 0;
constexpr int kTwoMarker = 1;
constexpr int kRowGap = 5;  // at scale 1
// A British Square foundation runs up to the King, then down again from the other King.
constexpr int kTurningFoundation = 2 * kRanks;

constexpr Foundation kFromAce = Foundation::SuitUpFrom(kAce);
// Deuces: Two up to King, then the Ace.
constexpr Foundation kFromTwo{1, Build::SameSuitUp.Wrapping()};

struct Place {
  int slot;
  int row;
};

// Where foundation f and column k stand, as (slot, row).
Place FoundationPlace(Layout layout, int f) {
  switch (layout) {
    case Layout::kBritishSquare:
      return {5, f};
    case Layout::kBusyAces:
      return {f, 0};
    case Layout::kDeuces:
      return {3 + f % 4, 1 + f / 4};
    case Layout::kCourtyard:
      return {3 + f % 4, 2 + f / 4};
  }
  return {0, 0};
}

Place ColumnPlace(Layout layout, int k) {
  switch (layout) {
    case Layout::kBritishSquare:
      return {1 + k % 4, k / 4};
    case Layout::kBusyAces:
      return {2 + k % 6, 1 + k / 6};
    case Layout::kDeuces:
      // The columns frame the foundations on the left, top and right.
      if (k < 3) return {2, 2 - k};
      if (k < 8) return {k, 0};
      return {7, k - 7};
    case Layout::kCourtyard:
      if (k < 4) return {2, 3 - k};
      if (k < 9) return {k - 1, 0};
      return {7, k - 8};
  }
  return {0, 0};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

BritishSquareGame::BritishSquareGame(const Host& host, const BritishSquareVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = variant_.autoPlays;
  decks = kDecks;
  const int foundationMarker = variant_.layout == Layout::kDeuces ? kTwoMarker : kAceMarker;
  // The stock is never turned again.
  const PileGroup piles[] = {
      {.kind = britishsquarekind::kFoundation,
       .count = variant_.foundations,
       .emptyMarker = foundationMarker,
       .role = PileRole::kFoundation},
      {.kind = britishsquarekind::kColumn, .count = variant_.columns, .role = PileRole::kColumn},
      {.kind = britishsquarekind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers | pileflag::kCross,
       .role = PileRole::kStock},
      {.kind = britishsquarekind::kWaste, .role = PileRole::kWaste},
  };
  AddPileGroups(piles, {foundations, columns, stock, waste}, transitPile,
                britishsquarekind::kTransit);
  // No other count can have been saved.
  trailer.Reserved().Field(redealsUsed, 0, 0).Reserved().Reserved();
}

void BritishSquareGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), -1, variant_.slots, true);
  SlotLine down;
  down.Fit(0, variant_.rows * cardHeight + (variant_.rows + 1) * kRowGap * s, -1, variant_.rows,
           false);
  auto put = [&](Pile& pile, Place at) {
    pile.x = across.SlotPos(at.slot);
    pile.y = down.SlotPos(at.row);
  };
  const bool stockOnTop =
      variant_.layout == Layout::kDeuces || variant_.layout == Layout::kCourtyard;
  put(stock, {0, stockOnTop ? 0 : 1});
  put(waste, {0, stockOnTop ? 1 : 2});
  for (int f = 0; f < variant_.foundations; ++f) {
    put(foundations[f], FoundationPlace(variant_.layout, f));
  }
  for (int k = 0; k < variant_.columns; ++k) put(columns[k], ColumnPlace(variant_.layout, k));
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int BritishSquareGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  // Every column's direction is open again.
  for (int k = 0; k < variant_.columns; ++k) columns[k].flags &= ~pileflag::kGameBits;
  const int seed = FillStock(stock, number);
  stock.SetCross(true);
  QueueDeal(stock, PilesOf(columns, variant_.columns),
            {.landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool BritishSquareGame::IsWon() {
  const int complete = variant_.layout == Layout::kBritishSquare ? kTurningFoundation : kRanks;
  for (int f = 0; f < variant_.foundations; ++f) {
    if (foundations[f].Count() < complete) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void BritishSquareGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (stock.IsEmpty()) return;
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  // The top card of the waste, a column or a foundation.
  if (!CanDrag(pile, index)) return;
  AutoMoveCard(pile, index, britishsquarekind::kFoundation, false);
}

bool BritishSquareGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  return pile == &waste || InGroup(pile, britishsquarekind::kColumn) ||
         InGroup(pile, britishsquarekind::kFoundation);
}

bool BritishSquareGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  const int count = foundation.Count();
  switch (variant_.layout) {
    case Layout::kBritishSquare:
      if (foundation.IsEmpty()) {
        if (card.Rank() != kAce) return false;
        // One foundation for each suit: a second Ace waits for its suit's foundation to come
        // down.
        for (int f = 0; f < variant_.foundations; ++f) {
          const Pile& other = foundations[f];
          if (!other.IsEmpty() && other.TopCard()->Suit() == card.Suit()) return false;
        }
        return true;
      }
      if (count < kRanks) return kFromAce.Accepts(foundation, card);
      if (count == kRanks) {
        return card.Suit() == foundation.TopCard()->Suit() && card.Rank() == kKing;
      }
      return Build::SameSuitDown.Follows(*foundation.TopCard(), card);
    case Layout::kDeuces:
      // Thirteen cards complete it and it takes no more.
      return count < kRanks && kFromTwo.Accepts(foundation, card);
    case Layout::kBusyAces:
    case Layout::kCourtyard:
      return kFromAce.Accepts(foundation, card);
  }
  return false;
}

bool BritishSquareGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return true;
  Build build = Build::SameSuitDown;
  if (variant_.layout == Layout::kBritishSquare) {
    if (column.HasFlag(britishsquareflag::kBuiltUp)) {
      build = Build::SameSuitUp;
    } else if (!column.HasFlag(britishsquareflag::kBuiltDown)) {
      build = Build::SameSuitEither;
    }
  }
  return build.Follows(*column.TopCard(), card);
}

bool BritishSquareGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case britishsquarekind::kFoundation:
      return FitsFoundation(*card, *target);
    case britishsquarekind::kColumn:
      return FitsColumn(*card, *target);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

Pile* BritishSquareGame::FirstEmptyColumn() {
  for (int k = 0; k < variant_.columns; ++k) {
    if (columns[k].IsEmpty()) return &columns[k];
  }
  return nullptr;
}

void BritishSquareGame::AutoMoves() {
  if (variant_.refillsColumns) {
    Pile* empty = FirstEmptyColumn();
    Pile* source = !waste.IsEmpty() ? &waste : (!stock.IsEmpty() ? &stock : nullptr);
    if (empty != nullptr && source != nullptr) {
      auto fill = std::make_unique<CardMove>();
      fill->Init(source, empty, transit, kPlayTicks);
      fill->SetLeaveFace(face::kUp);
      QueueMove(std::move(fill));
      return;
    }
  }
  if (!variant_.autoPlays || !autocomplete) return;
  // The columns in order, then the waste: the order of the piles.
  AutoPlayAny(britishsquarekind::kColumn | britishsquarekind::kWaste,
              britishsquarekind::kFoundation);
}

void BritishSquareGame::OnMoveDone(Move* move) {
  // The second card dropped on a British Square column fixes the direction it is built in.
  if (move == nullptr || move->GetKind() != movekind::kDrag || !move->IsUndoable()) return;
  Pile* target = static_cast<DragMove*>(move)->Destination();
  if (!InGroup(target, britishsquarekind::kColumn) || target->Count() != 2) return;
  if (target->HasFlag(pileflag::kGameBits)) return;
  const bool lower = target->CardAt(1)->Rank() < target->CardAt(0)->Rank();
  target->flags |= lower ? britishsquareflag::kBuiltDown : britishsquareflag::kBuiltUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool BritishSquareGame::ShowOptions() {
  if (!hasOptions) return false;
  return ShowAutocompleteOptions(*this);
}

void BritishSquareGame::OnTrailerApplied() { stock.SetCross(true); }

}  // namespace solvenna
