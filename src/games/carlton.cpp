// The Carlton family: layout, the staircase deal, the stock's rows, building and lifting rules,
// automatic play and the saved-game trailer.
#include "games/carlton.h"

#include <algorithm>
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

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kAceMarker = 0;
// With two decks there are four foundations of each colour; all of them must have caught up.
constexpr int kCaughtUp = 4;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, lifts any group.
constexpr CarltonVariant kVariants[] = {
    {gameid::kCarlton, false},
    {gameid::kOldCarlton, true},
};

const CarltonVariant& VariantOf(GameId id) {
  const CarltonVariant* v = FindCarltonVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const CarltonVariant* FindCarltonVariant(GameId id) {
  for (const CarltonVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

CarltonGame::CarltonGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  decks = kDecks;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = carltonkind::kFoundation + i;
    foundations[i].emptyMarker = kAceMarker;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = carltonkind::kColumn + i;
    AddPile(&columns[i]);
  }
  // Never refilled: once empty nothing is drawn where it stood, and it takes no card.
  stock.kind = carltonkind::kStock;
  stock.flags |= pileflag::kStockMarkers | pileflag::kCross | pileflag::kKeepInside;
  stock.flags &= ~(pileflag::kOutline | pileflag::kDropTarget);
  AddPile(&stock);
  transitPile.kind = carltonkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void CarltonGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), -1, kColumns, true);
  for (int i = 0; i < kColumns; ++i) {
    foundations[i].x = columns[i].x = across.SlotPos(i);
    foundations[i].y = kMargin * s;
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = (ClientWidth() - cardWidth) / 2;
  stock.y = ClientHeight() - cardHeight - kMargin * s;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool CarltonGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == carltonkind::kFoundation;
}

bool CarltonGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == carltonkind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int CarltonGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  CreateDeck(&stock, kDecks);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  // Column i receives i + 1 cards, all face up.
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<TriangleDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kColumns;
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
  stock.SetCross(true);
  BeginDeal(seed);
  return seed;
}

bool CarltonGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void CarltonGame::DealRow() {
  // One card face up onto each column, empty ones included; the last row reaches only as many
  // columns as there are cards left. The move records each card it dealt, so undo takes back
  // exactly those.
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, targets, transit, -1, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

void CarltonGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) DealRow();
    return;
  }
  if (!IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, carltonkind::kFoundation, false);
}

bool CarltonGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (IsFoundation(pile)) return index == pile->Count() - 1;
  if (!IsColumn(pile)) return false;  // the stock's cards are only ever dealt
  if (variant_.liftsAnyGroup) return true;
  return pile->IsSequence(index, 1, 1, false);
}

bool CarltonGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool CarltonGame::FitsFoundation(const Card& card, const Pile& foundation) {
  if (foundation.IsEmpty()) return card.Rank() == kAce;
  const Card& top = *foundation.TopCard();
  return card.Suit() == top.Suit() && card.Rank() == top.Rank() + 1;
}

bool CarltonGame::FitsColumn(const Card& card, const Pile& column) {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  const int apart = card.Rank() - top.Rank();
  return AlternateColours(card, top) && (apart == 1 || apart == -1);
}

bool CarltonGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void CarltonGame::AutoMoves() {
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, carltonkind::kFoundation, true)) {
      // Right after the deal there is no player move to undo it with: undoing it would only
      // have it played again at once.
      if (undo.IsEmpty()) pending.back()->SetFlag(moveflag::kRecord, false);
      return;
    }
  }
}

bool CarltonGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  const int caughtUp = static_cast<int>(
      std::count_if(std::begin(foundations), std::end(foundations), [&](const Pile& f) {
        return !f.IsEmpty() && f.TopCard()->Colour() != colour && f.TopCard()->Rank() >= rank - 1;
      }));
  return caughtUp >= kCaughtUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool CarltonGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void CarltonGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool CarltonGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  const std::optional<std::int32_t> used = GetCountTrailer(in, kRedealLimit);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void CarltonGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  stock.SetCross(true);
}

}  // namespace solvenna
