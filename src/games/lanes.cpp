// The Lanes family: layout, the deal (Lanes's Aces first), the stock and its redeal, building
// and lifting rules, Q.C.'s waste feeding the columns, Floradora's King pile, automatic play, the
// dead end and the saved-game trailer.
#include "games/lanes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

using Safety = LanesVariant::Safety;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kPlayable = laneskind::kWaste | laneskind::kColumn;
constexpr int kTrailerReserved = 3;

// Marker frames of the empty piles.
constexpr int kAceMarker = 0;
constexpr int kKingMarker = 12;
constexpr int kWasteMarker = 16;
constexpr int kColumnMarker = 17;

// Suits of the Aces Lanes puts back on top of the stock, the last on top; foundations 0..3
// receive them from the top down.
constexpr int kLanesAces[] = {0, 2, 3, 1};

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, decks, foundations, cards per column, column build, redeal limit, Aces dealt, lifts runs,
// waste fills columns, King pile, never lost, safety rule, foundations caught up.
constexpr LanesVariant kVariants[] = {
    {gameid::kLanes, 1, 4, 3, Build::AlternateDown, 1, true, false, false, false, false,
     Safety::kOtherColour, 2},
    {gameid::kQC, 2, 8, 4, Build::SameSuitDown, 1, false, false, true, false, false,
     Safety::kSameSuit, 2},
    {gameid::kThirtySix, 1, 4, 6, Build::AnySuitDown, 0, false, true, false, false, true,
     Safety::kAll, 4},
    {gameid::kFloradora, 2, 8, 6, Build::AnySuitDown, 0, false, false, false, true, false,
     Safety::kAll, 8},
};

const LanesVariant& VariantOf(GameId id) {
  const LanesVariant* v = FindLanesVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const LanesVariant* FindLanesVariant(GameId id) {
  for (const LanesVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

LanesGame::LanesGame(const Host& host, GameId id) : StatsGame(host, id), variant_(VariantOf(id)) {
  decks = variant_.decks;
  foundationCount = variant_.foundations;
  redealLimit = variant_.redealLimit;
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = laneskind::kColumn + i;
    AddPile(&columns[i]);
  }
  for (int i = 0; i < foundationCount; ++i) {
    foundations[i].kind = laneskind::kFoundation + i;
    AddPile(&foundations[i]);
  }
  waste.kind = laneskind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  stock.kind = laneskind::kStock;
  stock.flags = (stock.flags | pileflag::kStockMarkers) & ~pileflag::kDropTarget;
  AddPile(&stock);
  if (variant_.kingPile) {
    kingPile.kind = laneskind::kKingPile;
    AddPile(&kingPile);
  }
  transitPile.kind = laneskind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
  SetMarkers();
  UpdateStockCross();
}

void LanesGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int top = kMargin * s;
  const int second = cardHeight + 2 * kMargin * s;
  const int third = 2 * cardHeight + 3 * kMargin * s;
  if (variant_.decks == 1) {
    const int gap = (width - 2 * kMargin * s - kColumns * cardWidth) / (kColumns - 1);
    auto x = [&](int i) { return kMargin * s + i * (cardWidth + gap); };
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = x(i);
      columns[i].y = second;
    }
    stock.x = x(0);
    waste.x = x(1);
    stock.y = waste.y = top;
    for (int j = 0; j < foundationCount; ++j) {
      foundations[j].x = x(j + 2);
      foundations[j].y = top;
    }
  } else {
    const int gap = (width - 2 * kMargin * s - kMaxFoundations * cardWidth) / (kMaxFoundations - 1);
    auto x = [&](int j) { return kMargin * s + j * (cardWidth + gap); };
    for (int j = 0; j < foundationCount; ++j) {
      foundations[j].x = x(j);
      foundations[j].y = top;
    }
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = x(i + 2);
      columns[i].y = second;
    }
    // Floradora's King pile takes the first place below the foundations, the stock the next.
    stock.x = waste.x = x(variant_.kingPile ? 1 : 0);
    stock.y = second;
    waste.y = third;
    kingPile.x = x(0);
    kingPile.y = second;
  }
  for (FannedPile& c : columns) c.SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

void LanesGame::SetMarkers() {
  for (FannedPile& c : columns) c.SetEmptyMarker(kColumnMarker);
  for (Pile& f : foundations) f.SetEmptyMarker(kAceMarker);
  waste.SetEmptyMarker(kWasteMarker);
  kingPile.SetEmptyMarker(kKingMarker);
}

bool LanesGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == laneskind::kFoundation;
}

bool LanesGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == laneskind::kColumn;
}

void LanesGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

bool LanesGame::CanRedeal() const { return redealsUsed < redealLimit && !waste.IsEmpty(); }

// ---------------------------------------------------------------------------------------------
// Deal

int LanesGame::Deal(int number) {
  transitPile.Clear();
  stock.Clear();
  waste.Clear();
  kingPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (Pile& f : foundations) f.Clear();
  CreateDeck(&stock, variant_.decks);
  const int seed = stock.Shuffle(number);
  if (variant_.acesDealt) {
    for (int suit : kLanesAces) stock.RemoveCard(kAce, suit);
    for (int suit : kLanesAces) stock.AddCard(Card::Of(kAce, suit));
  }
  stock.SetFaceRange(1, 0, -1);
  redealsUsed = 0;
  UpdateStockCross();

  if (variant_.acesDealt) {
    std::vector<Pile*> homes;
    for (int j = 0; j < foundationCount; ++j) homes.push_back(&foundations[j]);
    auto aces = std::make_unique<LandingDealMove>();
    aces->Init(&stock, homes, transit, -1, kDealTicks);
    aces->SetLeaveFace(face::kUp);
    QueueMove(std::move(aces));
  }
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = variant_.passes;
  deal->SetLeaveFace(face::kUp);
  QueueMove(std::move(deal));
  BeginDeal(seed);
  return seed;
}

bool LanesGame::IsWon() {
  if (variant_.kingPile) {
    const int kings = kSuits * variant_.decks;
    return kingPile.Count() == kings &&
           std::all_of(foundations, foundations + foundationCount,
                       [](const Pile& f) { return f.Count() >= kRanks - 1; });
  }
  return std::all_of(foundations, foundations + foundationCount,
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool LanesGame::HasMovesLeft() {
  if (IsWon() || variant_.neverLost) return true;
  if (!stock.IsEmpty() || CanRedeal()) return true;
  return CanAutoPlayAny(kPlayable, laneskind::kFoundation) ||
         CanAutoPlayAny(kPlayable, laneskind::kColumn) ||
         (variant_.kingPile && CanAutoPlayAny(kPlayable, laneskind::kKingPile));
}

// ---------------------------------------------------------------------------------------------
// Play

void LanesGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  const bool king = pile->TopCard()->Rank() == kKing;
  const int home = variant_.kingPile && king ? laneskind::kKingPile : laneskind::kFoundation;
  AutoMoveCard(pile, index, home, false);
}

void LanesGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would use up the redeal for nothing.
  if (!CanRedeal()) return;
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kDown);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  ++redealsUsed;
  UpdateStockCross();
}

bool LanesGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !IsColumn(pile) && !IsFoundation(pile)) return false;
  if (index == pile->Count() - 1) return true;
  // Thirty Six: a run down by one rank, whatever its suits, goes together.
  return variant_.liftsRuns && pile->IsSequence(index, 1, 0, false);
}

bool LanesGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations and the King pile are built one card at a time, even from a run that fits.
  if (!IsColumn(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool LanesGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  if (variant_.kingPile && card.Rank() == kKing) return false;
  if (foundation.IsEmpty()) return card.Rank() == kAce;
  if (foundation.Count() >= kRanks) return false;
  const Card& top = *foundation.TopCard();
  return card.Suit() == top.Suit() && card.Rank() == top.Rank() + 1;
}

bool LanesGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  return variant_.build.Follows(top, card);
}

bool LanesGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(*card, *target);
  if (variant_.kingPile && target == &kingPile) return card->Rank() == kKing;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void LanesGame::AutoMoves() {
  if (variant_.wasteFillsColumns && !waste.IsEmpty()) {
    // Q.C.: an empty column first, else the first column that takes the card.
    Pile* target = nullptr;
    for (FannedPile& c : columns) {
      if (c.IsEmpty()) {
        target = &c;
        break;
      }
    }
    if (target == nullptr)
      target = FindTarget(nullptr, &waste, waste.Count() - 1, laneskind::kColumn);
    if (target != nullptr) {
      auto feed = std::make_unique<CardMove>();
      feed->Init(&waste, target, transit, kPlayTicks);
      QueueMove(std::move(feed));
      return;
    }
  }
  if (!autocomplete) return;
  if (AutoPlayAny(kPlayable, laneskind::kFoundation)) return;
  if (variant_.kingPile) AutoPlayAny(kPlayable, laneskind::kKingPile);
}

bool LanesGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  if (variant_.kingPile && rank == kKing) return true;
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (int j = 0; j < foundationCount; ++j) {
    const Pile& f = foundations[j];
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Rank() < rank - 1) continue;
    switch (variant_.safety) {
      case Safety::kOtherColour:
        if (top.Colour() != colour) ++caughtUp;
        break;
      case Safety::kSameSuit:
        if (top.Suit() == suit) ++caughtUp;
        break;
      case Safety::kAll:
        ++caughtUp;
        break;
    }
  }
  return caughtUp == variant_.caughtUp;
}

void LanesGame::OnMoveDone(Move* move) {
  // The game clock is never started: the base behaviour is left out on purpose. The only
  // whole-pile transfer is the redeal; undoing it gives the redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = std::max(0, redealsUsed - 1);
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Saved games: redeals used, then three reserved words.

void LanesGame::WriteTrailer(BinaryWriter& out) {
  out.PutInt32(redealsUsed);
  out.PutZeros(kTrailerReserved);
}

bool LanesGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  std::int32_t used = 0;
  if (!in.GetInt32(used) || !in.SkipInt32s(kTrailerReserved)) return false;
  // Only a count the game can reach: it decides whether the stock may be turned again.
  if (used < 0 || used > redealLimit) return false;
  readRedeals_ = used;
  return true;
}

void LanesGame::ApplyTrailer() {
  if (readRedeals_) redealsUsed = *readRedeals_;
  readRedeals_.reset();
  UpdateStockCross();
  SetMarkers();
}

}  // namespace solvenna
