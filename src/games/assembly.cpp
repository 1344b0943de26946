// Assembly and Anno Domini: layout, the deal with Anno Domini's four starting cards, the stock and
// its redeals, the building rules of each game, automatic play and the saved-game trailer.
#include "games/assembly.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;
constexpr int kFive = 4;

// Colour rules of Pile::IsSequence.
constexpr int kAnyColour = 0;
constexpr int kAlternate = 1;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kColumnsTop = 10;  // below the foundations: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, redeal limit, bases dealt, the foundations' starting cards, alternating columns, an empty
// column only from the waste.
constexpr AssemblyVariant kVariants[] = {
    {gameid::kAssembly, 0, false, {{kAce, 0}, {kAce, 1}, {kAce, 2}, {kAce, 3}}, false, true},
    {gameid::kAnnoDomini, 2, true, {{kTwo, 0}, {kJack, 2}, {kJack, 3}, {kFive, 1}}, true, false},
};

const AssemblyVariant& VariantOf(GameId id) {
  const AssemblyVariant* v = FindAssemblyVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

// The rank that follows `rank` on a foundation; round the corner, the Ace follows the King.
int NextRank(int rank, bool roundTheCorner) {
  if (rank == kKing) return roundTheCorner ? kAce : kRanks;
  return rank + 1;
}

// Has `foundation` already received a card of `rank`? It holds the ranks from its bottom card
// upwards, round the corner where a King is followed by an Ace.
bool HasReached(const Pile& foundation, int rank) {
  if (foundation.IsEmpty()) return false;
  const int offset = (rank - foundation.CardAt(0)->Rank() + kRanks) % kRanks;
  return offset < foundation.Count();
}

}  // namespace

const AssemblyVariant* FindAssemblyVariant(GameId id) {
  for (const AssemblyVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

AssemblyGame::AssemblyGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  redealLimit = variant_.redealLimit;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = assemblykind::kFoundation + i;
    foundations[i].emptyMarker = variant_.bases[i].rank;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = assemblykind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = assemblykind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  waste.kind = assemblykind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  transitPile.kind = assemblykind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool AssemblyGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == assemblykind::kFoundation;
}

bool AssemblyGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == assemblykind::kColumn;
}

void AssemblyGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int AssemblyGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  if (variant_.basesDealt) {
    // The starting cards go back on top so that foundation 0 receives the first of them.
    for (const AssemblyVariant::Base& b : variant_.bases) stock.RemoveCard(b.rank, b.suit);
    for (int i = kFoundations - 1; i >= 0; --i) {
      stock.AddCard(Card::Of(variant_.bases[i].rank, variant_.bases[i].suit, true));
    }
  }
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();
  waste.Clear();

  if (variant_.basesDealt) {
    std::vector<Pile*> homes;
    for (Pile& f : foundations) homes.push_back(&f);
    auto bases = std::make_unique<LandingDealMove>();
    bases->Init(&stock, std::move(homes), transit, -1, kDealTicks);
    bases->landingFace = face::kUp;
    QueueMove(std::move(bases));
  }
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, std::move(targets), transit, -1, kDealTicks);
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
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
    auto draw = std::make_unique<CardMove>();
    draw->Init(&stock, &waste, transit, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would spend a redeal for nothing.
  if (redealsUsed < redealLimit && !waste.IsEmpty()) {
    auto redeal = std::make_unique<PileTransferMove>();
    redeal->Init(&waste, &stock, face::kDown);
    redeal->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(redeal));
  }
}

void AssemblyGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, assemblykind::kFoundation, false);
}

bool AssemblyGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  const bool top = index == pile->Count() - 1;
  if (pile == &waste || IsFoundation(pile)) return top;
  if (!IsColumn(pile)) return false;
  if (!variant_.alternateColumns) return top;
  return pile->IsSequence(index, 1, kAlternate, true);
}

bool AssemblyGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AssemblyGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  if (foundation.IsEmpty()) {
    if (!variant_.basesDealt) return card.Rank() == kAce;
    // A starting card taken back to a column may return to its own foundation, and nothing
    // else may take its place.
    const AssemblyVariant::Base& b = variant_.bases[foundation.kind & ~kKindGroupMask];
    return card.Rank() == b.rank && card.Suit() == b.suit;
  }
  const Card& top = *foundation.TopCard();
  if (variant_.basesDealt && card.Suit() != top.Suit()) return false;
  return card.Rank() == NextRank(top.Rank(), variant_.basesDealt);
}

bool AssemblyGame::FitsColumn(int fromKind, const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return !variant_.emptyFromWasteOnly || fromKind == assemblykind::kWaste;
  const Card& top = *column.TopCard();
  if (!variant_.alternateColumns) return card.Rank() + 1 == top.Rank();
  const bool follows =
      card.Rank() + 1 == top.Rank() || (top.Rank() == kAce && card.Rank() == kKing);
  return follows && AlternateColours(top, card);
}

bool AssemblyGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(fromKind, *card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void AssemblyGame::AutoMoves() {
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, assemblykind::kFoundation, true)) return;
  }
  if (!waste.IsEmpty()) {
    AutoMoveCard(&waste, waste.Count() - 1, assemblykind::kFoundation, true);
  }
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
// Options and saved games: 0, redeals used, 0, 0.

bool AssemblyGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void AssemblyGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool AssemblyGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  // Only a count the game can reach: it decides whether the stock may be turned again.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealLimit);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void AssemblyGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  UpdateStockCross();
}

}  // namespace solvenna
