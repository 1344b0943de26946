// The British Square family: the grid layouts, the deal, the stock, building rules, British
// Square's column directions and turning foundations, the refilled columns, automatic play and
// the saved-game trailer.
#include "games/british_square.h"

#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

using Layout = BritishSquareVariant::Layout;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kAceMarker = 0;
constexpr int kTwoMarker = 1;
constexpr int kRowGap = 5;  // at scale 1
// A British Square foundation runs up to the King, then down again from the other King.
constexpr int kTurningFoundation = 2 * kRanks;

// id, layout, foundations, columns, slots across, rows, refills columns, plays automatically.
constexpr BritishSquareVariant kVariants[] = {
    {gameid::kBritishSquare, Layout::kBritishSquare, 4, 16, 6, 4, true, false},
    {gameid::kBusyAces, Layout::kBusyAces, 8, 12, 8, 3, false, true},
    {gameid::kDeuces, Layout::kDeuces, 8, 10, 8, 3, false, true},
    {gameid::kCourtyard, Layout::kCourtyard, 8, 12, 8, 4, true, true},
};

const BritishSquareVariant& VariantOf(GameId id) {
  const BritishSquareVariant* v = FindBritishSquareVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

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

const BritishSquareVariant* FindBritishSquareVariant(GameId id) {
  for (const BritishSquareVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

BritishSquareGame::BritishSquareGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = variant_.autoPlays;
  decks = kDecks;
  const bool deuces = variant_.layout == Layout::kDeuces;
  for (int i = 0; i < kMaxFoundations; ++i) {
    foundations[i].kind = britishsquarekind::kFoundation + i;
    foundations[i].emptyMarker = deuces ? kTwoMarker : kAceMarker;
  }
  for (int i = 0; i < kMaxColumns; ++i) columns[i].kind = britishsquarekind::kColumn + i;
  for (int i = 0; i < variant_.foundations; ++i) AddPile(&foundations[i]);
  for (int i = 0; i < variant_.columns; ++i) AddPile(&columns[i]);
  // The stock is never turned again.
  stock.kind = britishsquarekind::kStock;
  stock.flags |= pileflag::kStockMarkers | pileflag::kCross;
  AddPile(&stock);
  waste.kind = britishsquarekind::kWaste;
  AddPile(&waste);
  transitPile.kind = britishsquarekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool BritishSquareGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == britishsquarekind::kFoundation;
}

bool BritishSquareGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == britishsquarekind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int BritishSquareGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  for (int k = 0; k < variant_.columns; ++k) {
    columns[k].Clear();
    columns[k].flags &= ~pileflag::kGameBits;  // every column's direction is open again
  }
  for (int f = 0; f < variant_.foundations; ++f) foundations[f].Clear();
  waste.Clear();
  CreateDeck(&stock, kDecks);
  stock.SetFaceRange(1, 0, -1);
  stock.SetCross(true);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (int k = 0; k < variant_.columns; ++k) targets.push_back(&columns[k]);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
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
    auto draw = std::make_unique<CardMove>();
    draw->Init(&stock, &waste, transit, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  if (pile != &waste && !IsColumn(pile) && !IsFoundation(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, britishsquarekind::kFoundation, false);
}

bool BritishSquareGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  return pile == &waste || IsColumn(pile) || IsFoundation(pile);
}

bool BritishSquareGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  const auto layout = variant_.layout;
  if (foundation.IsEmpty()) {
    if (layout == Layout::kDeuces) return card.Rank() == 1;
    if (card.Rank() != kAce) return false;
    if (layout != Layout::kBritishSquare) return true;
    // One foundation for each suit: a second Ace waits for its suit's foundation to come down.
    for (int f = 0; f < variant_.foundations; ++f) {
      const Pile& other = foundations[f];
      if (!other.IsEmpty() && other.TopCard()->Suit() == card.Suit()) return false;
    }
    return true;
  }
  const Card& top = *foundation.TopCard();
  if (card.Suit() != top.Suit()) return false;
  const int count = foundation.Count();
  switch (layout) {
    case Layout::kBritishSquare:
      if (count < kRanks) return card.Rank() == top.Rank() + 1;
      if (count == kRanks) return card.Rank() == kKing;
      return card.Rank() + 1 == top.Rank();
    case Layout::kDeuces:
      // Two up to King, then the Ace: thirteen cards complete it and it takes no more.
      if (count >= kRanks) return false;
      return card.Rank() == top.Rank() + 1 || (card.Rank() == kAce && top.Rank() == kKing);
    case Layout::kBusyAces:
    case Layout::kCourtyard:
      return card.Rank() == top.Rank() + 1;
  }
  return false;
}

bool BritishSquareGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  if (card.Suit() != top.Suit()) return false;
  const bool up = card.Rank() == top.Rank() + 1;
  const bool downward = card.Rank() + 1 == top.Rank();
  if (variant_.layout != Layout::kBritishSquare) return downward;
  if (column.HasFlag(britishsquareflag::kBuiltUp)) return up;
  if (column.HasFlag(britishsquareflag::kBuiltDown)) return downward;
  return up || downward;
}

bool BritishSquareGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(*card, *target);
  return false;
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
  for (int k = 0; k < variant_.columns; ++k) {
    Pile& column = columns[k];
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, britishsquarekind::kFoundation, true)) return;
  }
  if (!waste.IsEmpty()) {
    AutoMoveCard(&waste, waste.Count() - 1, britishsquarekind::kFoundation, true);
  }
}

void BritishSquareGame::OnMoveDone(Move* move) {
  // The second card dropped on a British Square column fixes the direction it is built in.
  if (move == nullptr || move->GetKind() != movekind::kDrag || !move->IsUndoable()) return;
  Pile* target = static_cast<DragMove*>(move)->Destination();
  if (!IsColumn(target) || target->Count() != 2) return;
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

void BritishSquareGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool BritishSquareGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  // The stock is never turned again, so no other count can have been saved.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealLimit);
  if (!used) return false;
  readRedeals_ = static_cast<std::int16_t>(*used);
  return true;
}

void BritishSquareGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  stock.SetCross(true);
}

}  // namespace solvenna
