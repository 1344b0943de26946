// The Acquaintance family: layout, the deal, the stock's rows and its redeals, the foundations
// built regardless of suit, automatic play and the saved-game trailer.
#include "games/acquaintance.h"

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
constexpr int kRowTicks = 3;
constexpr int kGatherTag = 1;  // the first move of a redeal, which counts it
constexpr int kReservedTrailerWords = 4;

// Layout lengths at scale 1.
constexpr int kSlotGap = 7;
constexpr int kRightMargin = 30;
constexpr int kFoundationTop = 15;
constexpr int kColumnGap = 30;  // below the foundations' card height
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kStockStep = 2;

// id, Aces start on the foundations, stock to columns, redeals, can be lost.
constexpr AcquaintanceVariant kVariants[] = {
    {gameid::kAcquaintance, true, false, 2, true},
    {gameid::kAuldLangSyne, true, false, 0, false},
    {gameid::kSirTommy, false, true, 0, false},
    {gameid::kTamOShanter, false, false, 0, false},
};

const AcquaintanceVariant& VariantOf(GameId id) {
  const AcquaintanceVariant* v = FindAcquaintanceVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const AcquaintanceVariant* FindAcquaintanceVariant(GameId id) {
  for (const AcquaintanceVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

AcquaintanceGame::AcquaintanceGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)), redealLimit(variant_.redealLimit) {
  hasOptions = true;
  // Playing a card up by itself would take the only decisions these games leave the player.
  autocomplete = false;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = acquaintancekind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = acquaintancekind::kColumn + i;
    AddPile(&columns[i]);
  }
  stock.kind = acquaintancekind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  transitPile.kind = acquaintancekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void AcquaintanceGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kSlotGap * s;
  const int x0 = ClientWidth() - kColumns * step - kRightMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = x0 + i * step;
    foundations[i].y = kFoundationTop * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = x0 + i * step;
    columns[i].y = cardHeight + kColumnGap * s;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = x0 - cardWidth - kSlotGap * s;
  stock.y = cardHeight + kColumnGap * s;
  stock.SetFan(0, kStockStep * s, kStockStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool AcquaintanceGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == acquaintancekind::kFoundation;
}

bool AcquaintanceGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == acquaintancekind::kColumn;
}

void AcquaintanceGame::UpdateStockMarker() { stock.SetCross(RedealsExhausted()); }

// ---------------------------------------------------------------------------------------------
// Deal

int AcquaintanceGame::Deal(int number) {
  redeals = 0;
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (Pile& f : foundations) f.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(variant_.stockToColumns ? 0 : 1, 0, -1);
  UpdateStockMarker();
  const int seed = stock.Shuffle(number);

  if (variant_.acesStart) {
    // The Aces in the order they are met from the top down go to foundations 0..3: they are laid
    // on top of the stock, the first one met uppermost, for one pass of the deal.
    std::vector<Card> aces;
    for (int i = stock.Count() - 1; i >= 0; --i) {
      if (stock.CardAt(i)->Rank() != kAce) continue;
      aces.push_back(*stock.CardAt(i));
      stock.RemoveCardAt(i);
    }
    for (auto it = aces.rbegin(); it != aces.rend(); ++it) stock.AddCard(*it);
    std::vector<Pile*> targets;
    for (Pile& f : foundations) targets.push_back(&f);
    auto deal = std::make_unique<LandingDealMove>();
    deal->Init(&stock, targets, transit, static_cast<int>(aces.size()), kDealTicks);
    deal->landingFace = face::kUp;
    QueueMove(std::move(deal));
  }
  if (!variant_.stockToColumns) {
    std::vector<Pile*> targets;
    for (FannedPile& c : columns) targets.push_back(&c);
    auto deal = std::make_unique<LandingDealMove>();
    deal->Init(&stock, targets, transit, -1, kDealTicks);
    deal->landingFace = face::kUp;
    QueueMove(std::move(deal));
  }
  BeginDeal(seed);
  // Sir Tommy deals nothing: the table shows the new stock at once.
  if (variant_.stockToColumns) Render();
  return seed;
}

bool AcquaintanceGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool AcquaintanceGame::HasMovesLeft() {
  if (IsWon() || !variant_.canBeLost) return true;
  if (!stock.IsEmpty() || !RedealsExhausted()) return true;
  return CanAutoPlayAny(acquaintancekind::kColumn, acquaintancekind::kFoundation);
}

// ---------------------------------------------------------------------------------------------
// Play

void AcquaintanceGame::GatherColumns() {
  // Each column is turned face down onto the stock as a packet, column 3 first, so the next
  // pass deals column 0's first card first. Empty columns add nothing and get no move: the undo
  // of each packet takes back exactly the cards it brought.
  bool first = true;
  for (int i = kColumns - 1; i >= 0; --i) {
    if (columns[i].IsEmpty()) continue;
    auto packet = std::make_unique<PileTransferMove>();
    packet->Init(&columns[i], &stock, face::kDown);
    if (first) {
      packet->SetFlag(moveflag::kGroupStart, true);
      packet->tag = kGatherTag;
      first = false;
    }
    QueueMove(std::move(packet));
  }
}

void AcquaintanceGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (variant_.stockToColumns) return;
    if (!stock.IsEmpty()) {
      std::vector<Pile*> targets;
      for (FannedPile& c : columns) targets.push_back(&c);
      auto row = std::make_unique<DistributeMove>();
      row->Init(&stock, targets, transit, -1, kRowTicks);
      row->SetLeaveFace(face::kUp);
      row->SetFlag(moveflag::kGroupStart, true);
      QueueMove(std::move(row));
    } else if (!RedealsExhausted()) {
      GatherColumns();
    }
    return;
  }
  if (IsColumn(pile)) AutoMoveCard(pile, index, acquaintancekind::kFoundation, false);
}

bool AcquaintanceGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  if (pile == &stock) return variant_.stockToColumns;
  return IsFoundation(pile) || IsColumn(pile);
}

bool AcquaintanceGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->Count() != 1 || from == nullptr) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool AcquaintanceGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    return target->TopCard()->Rank() + 1 == card->Rank();
  }
  if (IsColumn(target)) return variant_.stockToColumns && fromKind == acquaintancekind::kStock;
  return false;
}

void AcquaintanceGame::AutoMoves() {
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, acquaintancekind::kFoundation, true)) return;
  }
}

void AcquaintanceGame::OnMoveDone(Move* move) {
  // The first packet of a redeal counts it; undoing that packet gives the redeal back.
  if (move == nullptr || move->tag != kGatherTag) return;
  if (move->isUndo) {
    redeals = std::max(0, redeals - 1);
  } else {
    ++redeals;
  }
  UpdateStockMarker();
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool AcquaintanceGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void AcquaintanceGame::WriteTrailer(BinaryWriter& out) {
  out.PutInt32(0);
  out.PutInt32(redeals);
  out.PutZeros(kReservedTrailerWords);
}

bool AcquaintanceGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  std::int32_t reserved = 0;
  std::int32_t used = 0;
  if (!in.GetInt32(reserved) || !in.GetInt32(used) || !in.SkipInt32s(kReservedTrailerWords)) {
    return false;
  }
  // Only a count the game can reach: more would cross the stock, fewer than none is no count.
  if (used < 0 || used > redealLimit) return false;
  readRedeals_ = used;
  return true;
}

void AcquaintanceGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redeals = *readRedeals_;
  readRedeals_.reset();
  UpdateStockMarker();
}

}  // namespace solvenna
