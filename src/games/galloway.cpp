// The Galloway family: layout, the one-row deal, building and lifting rules, taps and automatic
// play from the open stock, and the saved-game trailer.
#include "games/galloway.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kAceMarker = 0;
constexpr int kAutoSources = gallowaykind::kStock | gallowaykind::kColumn;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the top row: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, columns.
constexpr GallowayVariant kVariants[] = {
    {gameid::kGalloway, 7},
    {gameid::kDumfries, 8},
};

const GallowayVariant& VariantOf(GameId id) {
  const GallowayVariant* v = FindGallowayVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const GallowayVariant* FindGallowayVariant(GameId id) {
  for (const GallowayVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

GallowayGame::GallowayGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = gallowaykind::kFoundation + i;
    foundations[i].emptyMarker = kAceMarker;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].kind = gallowaykind::kColumn + i;
    AddPile(&columns[i]);
  }
  // The open stock takes no card back.
  stock.kind = gallowaykind::kStock;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  transitPile.kind = gallowaykind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void GallowayGame::Init() {
  const int s = displayScale;
  const int n = variant_.columns;
  SlotLine across;
  across.FitToWindow(*this, -1, n, true);
  stock.x = across.SlotPos(0);
  stock.y = kMargin * s;
  for (int j = 0; j < kFoundations; ++j) {
    foundations[j].x = across.SlotPos(n - kFoundations + j);
    foundations[j].y = kMargin * s;
  }
  for (int i = 0; i < n; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = cardHeight + kColumnsTop * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

bool GallowayGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == gallowaykind::kFoundation;
}

bool GallowayGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == gallowaykind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int GallowayGame::Deal(int number) {
  transitPile.Clear();
  for (int i = 0; i < variant_.columns; ++i) columns[i].Clear();
  for (Pile& f : foundations) f.Clear();
  // The stock lies face up: its top card is always in play.
  CreateDeck(&stock, 1);
  stock.SetCross(false);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (int i = 0; i < variant_.columns; ++i) targets.push_back(&columns[i]);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = 1;
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool GallowayGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() == kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void GallowayGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile != &stock && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  Pile* home = FindTarget(nullptr, pile, index, gallowaykind::kFoundation);
  if (home == nullptr) return;
  auto move = std::make_unique<MultiCardMove>();
  move->Init(pile, home, transit, 1, kPlayTicks);
  move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
}

bool GallowayGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (IsFoundation(pile) || pile == &stock) return top;
  // A column gives its top card, or all of itself from its bottom card.
  return IsColumn(pile) && (top || index == 0);
}

bool GallowayGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool GallowayGame::FitsFoundation(const Card& card, const Pile& foundation) {
  if (foundation.IsEmpty()) return card.Rank() == kAce;
  const Card& top = *foundation.TopCard();
  return card.Suit() == top.Suit() && card.Rank() == top.Rank() + 1;
}

bool GallowayGame::FitsColumn(const Card& card, const Pile& column) {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  return AlternateColours(card, top) &&
         (card.Rank() + 1 == top.Rank() || card.Rank() == top.Rank());
}

bool GallowayGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void GallowayGame::AutoMoves() {
  if (!autocomplete) return;
  if (AutoPlayAny(kAutoSources, gallowaykind::kFoundation) && undo.IsEmpty()) {
    // Right after the deal there is no player move to undo it with: undoing it would only have
    // it played again at once.
    pending.back()->SetFlag(moveflag::kRecord, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Saved games

void GallowayGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool GallowayGame::ReadTrailer(BinaryReader& in) {
  // Reserved words: read and ignored.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
