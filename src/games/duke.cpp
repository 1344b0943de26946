// The Duke family: layout, the deal, the stock and its redeals, building rules, the columns
// refilled from the reserves (and the waste), Dutchess's chosen base rank, automatic play and the
// saved-game trailer.
#include "games/duke.h"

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

using Layout = DukeVariant::Layout;

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 5;
constexpr int kPlayTicks = 3;
constexpr int kAceMarker = 0;
constexpr int kSlots = 8;
// Both foundations of the other colour must have caught up before a card goes up by itself.
constexpr int kOtherColourFoundations = 2;
// Marks the move that chose Dutchess's base rank; its inverse carries the mark too.
constexpr int kChoseBaseTag = 0x6261;

// Layout lengths at scale 1.
constexpr int kMargin = 5;  // the top row; each further row lies a card height and this lower
constexpr int kRightStep = 7;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// id, layout, reserves, cards per reserve, columns, redeal limit, fills from the waste, chooses
// the base rank, reserves fanned downwards.
constexpr DukeVariant kVariants[] = {
    {gameid::kDuke, Layout::kDuke, 4, 3, 4, 2, false, false, false},
    {gameid::kDutchess, Layout::kDuke, 4, 3, 4, 1, true, true, false},
    {gameid::kGate, Layout::kGate, 2, 5, 8, 0, true, false, false},
    {gameid::kLittleGate, Layout::kLittleGate, 2, 5, 4, 0, true, false, true},
};

const DukeVariant& VariantOf(GameId id) {
  const DukeVariant* v = FindDukeVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const DukeVariant* FindDukeVariant(GameId id) {
  for (const DukeVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Piles and layout

DukeGame::DukeGame(const Host& host, GameId id) : StatsGame(host, id), variant_(VariantOf(id)) {
  redealLimit = variant_.redealLimit;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = dukekind::kFoundation + i;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < variant_.reserves; ++i) {
    reserves[i].kind = dukekind::kReserve + i;
    // Nothing is ever put on a reserve: a drop near one goes to the column beside it.
    reserves[i].flags &= ~pileflag::kDropTarget;
    AddPile(&reserves[i]);
  }
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].kind = dukekind::kColumn + i;
    AddPile(&columns[i]);
  }
  waste.kind = dukekind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  stock.kind = dukekind::kStock;
  stock.flags = (stock.flags | pileflag::kStockMarkers) & ~pileflag::kDropTarget;
  AddPile(&stock);
  transitPile.kind = dukekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
  ShowFoundationMarkers();
  UpdateStockCross();
}

void DukeGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.FitToWindow(*this, -1, kSlots, true);
  auto x = [&](int i) { return across.SlotPos(i); };
  auto row = [&](int k) { return kMargin * s + k * (cardHeight + kMargin * s); };
  switch (variant_.layout) {
    case Layout::kDuke:
      stock.x = x(0);
      waste.x = x(2);
      stock.y = waste.y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(4 + j);
        foundations[j].y = row(0);
      }
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(4 + i);
        columns[i].y = row(1);
      }
      for (int i = 0; i < variant_.reserves; ++i) {
        reserves[i].x = x(2 * (i % 2));
        reserves[i].y = row(1 + i / 2);
      }
      break;
    case Layout::kGate:
      reserves[0].x = x(0);
      reserves[1].x = x(6);
      reserves[0].y = reserves[1].y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(2 + j);
        foundations[j].y = row(0);
      }
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(i);
        columns[i].y = row(1);
      }
      stock.x = x(3);
      waste.x = x(4);
      stock.y = waste.y = ClientHeight() - cardHeight - kMargin * s;
      break;
    case Layout::kLittleGate:
      stock.x = x(0);
      waste.x = x(1);
      stock.y = waste.y = row(0);
      for (int j = 0; j < kFoundations; ++j) {
        foundations[j].x = x(4 + j);
        foundations[j].y = row(0);
      }
      reserves[0].x = x(0);
      reserves[1].x = x(7);
      reserves[0].y = reserves[1].y = row(1);
      for (int i = 0; i < variant_.columns; ++i) {
        columns[i].x = x(2 + i);
        columns[i].y = row(1);
      }
      break;
  }
  for (int i = 0; i < variant_.reserves; ++i) {
    if (variant_.reservesFanDown) {
      reserves[i].SetFan(0, kUpStep * s, kDownStep * s);
    } else {
      reserves[i].SetFan(1, kRightStep * s, kRightStep * s);
    }
  }
  for (int i = 0; i < variant_.columns; ++i) columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

bool DukeGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == dukekind::kFoundation;
}

bool DukeGame::IsReserve(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == dukekind::kReserve;
}

bool DukeGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == dukekind::kColumn;
}

bool DukeGame::FoundationsEmpty() const {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.IsEmpty(); });
}

void DukeGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

void DukeGame::ShowFoundationMarkers() {
  // Dutchess's empty foundations show the rank they take, plain while none is chosen.
  const int marker = variant_.choosesBase ? baseRank : kAceMarker;
  for (Pile& f : foundations) f.SetEmptyMarker(marker);
}

// ---------------------------------------------------------------------------------------------
// Deal

int DukeGame::Deal(int number) {
  redealsUsed = 0;
  baseRank = -1;
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (FannedPile& r : reserves) r.Clear();
  for (Pile& f : foundations) f.Clear();
  ShowFoundationMarkers();
  waste.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  UpdateStockCross();
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> columnTargets;
  for (int i = 0; i < variant_.columns; ++i) columnTargets.push_back(&columns[i]);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, columnTargets, transit, -1, kDealTicks);
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));

  std::vector<Pile*> reserveTargets;
  for (int i = 0; i < variant_.reserves; ++i) reserveTargets.push_back(&reserves[i]);
  auto fill = std::make_unique<LandingDealMove>();
  fill->Init(&stock, reserveTargets, transit, -1, kDealTicks);
  fill->passes = variant_.reserveCards;
  fill->landingFace = face::kUp;
  QueueMove(std::move(fill));
  BeginDeal(seed);
  return seed;
}

bool DukeGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void DukeGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (!IsReserve(pile) && !IsColumn(pile) && pile != &waste) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  for (Pile& f : foundations) {
    if (!CanPlace(pile->kind, pile->TopCard(), &f)) continue;
    auto play = std::make_unique<MultiCardMove>();
    play->Init(pile, &f, transit, 1, kPlayTicks);
    play->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(play));
    return;
  }
}

void DukeGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would use up a redeal for nothing.
  if (redealsUsed >= redealLimit || waste.IsEmpty()) return;
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kDown);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  ++redealsUsed;
  UpdateStockCross();
}

bool DukeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // A column gives any of its cards with everything lying on it.
  if (IsColumn(pile)) return true;
  if (IsFoundation(pile) || IsReserve(pile) || pile == &waste) return index == pile->Count() - 1;
  return false;
}

bool DukeGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool DukeGame::FitsFoundation(const Card& card, const Pile& foundation) const {
  if (foundation.IsEmpty()) {
    if (!variant_.choosesBase) return card.Rank() == kAce;
    return baseRank < 0 || card.Rank() == baseRank;
  }
  const Card& top = *foundation.TopCard();
  if (card.Suit() != top.Suit()) return false;
  if (card.Rank() == top.Rank() + 1) return true;
  // Round the corner only when the foundations started above the Ace.
  return baseRank > kAce && top.Rank() == kKing && card.Rank() == kAce;
}

bool DukeGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return true;
  const Card& top = *column.TopCard();
  if (!AlternateColours(card, top)) return false;
  return card.Rank() + 1 == top.Rank() || (card.Rank() == kKing && top.Rank() == kAce);
}

bool DukeGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) return FitsFoundation(*card, *target);
  if (IsColumn(target)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

Pile* DukeGame::ColumnFiller() {
  for (int i = 0; i < variant_.reserves; ++i) {
    if (!reserves[i].IsEmpty()) return &reserves[i];
  }
  if (variant_.fillsFromWaste && !waste.IsEmpty()) return &waste;
  return nullptr;
}

void DukeGame::AutoMoves() {
  // Empty columns are filled whatever the Autocomplete setting says.
  for (int i = 0; i < variant_.columns; ++i) {
    if (!columns[i].IsEmpty()) continue;
    Pile* source = ColumnFiller();
    if (source == nullptr) break;  // every empty column has the same sources
    auto fill = std::make_unique<CardMove>();
    fill->Init(source, &columns[i], transit, kPlayTicks);
    QueueMove(std::move(fill));
    return;
  }
  if (!autocomplete) return;
  AutoPlayAny(dukekind::kReserve | dukekind::kColumn | dukekind::kWaste, dukekind::kFoundation);
}

bool DukeGame::IsSafeAutoPlay(int rank, int suit) {
  // Dutchess's player chooses the base rank with the first foundation card.
  if (variant_.choosesBase && FoundationsEmpty()) return false;
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  if (baseRank < 0) {
    if (rank <= 1) return true;  // Aces and Twos never serve a build
    for (const Pile& f : foundations) {
      if (f.IsEmpty()) continue;
      const Card& top = *f.TopCard();
      if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
    }
  } else {
    // Foundations run round the corner from the base: "the rank below" is found by content.
    const int below = rank == kAce ? kKing : rank - 1;
    for (const Pile& f : foundations) {
      if (f.IsEmpty() || f.TopCard()->Colour() == colour) continue;
      if (std::any_of(f.cards.begin(), f.cards.end(),
                      [below](const Card& c) { return c.Rank() == below; })) {
        ++caughtUp;
      }
    }
  }
  return caughtUp == kOtherColourFoundations;
}

void DukeGame::OnMoveDone(Move* move) {
  // The game clock is never started: the base behaviour is left out on purpose.
  if (move == nullptr || !move->IsUndoable()) return;
  switch (move->GetKind()) {
    case movekind::kDrag:
    case movekind::kPileTransfer:
    case movekind::kCard:
    case movekind::kMultiCard:
    case movekind::kStack:
      break;
    default:
      return;
  }
  // The only whole-pile transfer is the redeal; undoing it gives the redeal back.
  if (move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = std::max(0, redealsUsed - 1);
    UpdateStockCross();
  }
  if (variant_.choosesBase) FollowBaseRank(*move);
}

void DukeGame::FollowBaseRank(Move& move) {
  if (move.isUndo) {
    // Only taking back the very move that chose the base frees the choice again: an undo that
    // merely passes an empty set of foundations (the first card was played back to a column
    // since) keeps it, so the foundations never end up on two different bases.
    if (baseRank >= 0 && move.tag == kChoseBaseTag && FoundationsEmpty()) {
      baseRank = -1;
      ShowFoundationMarkers();
    }
    return;
  }
  if (baseRank >= 0 || !TakeBaseFromFoundations()) return;
  move.tag = kChoseBaseTag;
}

bool DukeGame::TakeBaseFromFoundations() {
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    // The card a foundation was started with; after a single move it is also its top card.
    baseRank = static_cast<std::int16_t>(f.CardAt(0)->Rank());
    ShowFoundationMarkers();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Saved games: 0, redeals used, base rank, 0.

void DukeGame::WriteTrailer(BinaryWriter& out) {
  out.PutZeros(1);
  out.PutInt32(redealsUsed);
  out.PutInt32(baseRank);
  out.PutZeros(1);
}

bool DukeGame::ReadTrailer(BinaryReader& in) {
  read_.reset();
  std::int32_t used = 0;
  std::int32_t base = 0;
  if (!in.SkipInt32s(1) || !in.GetInt32(used) || !in.GetInt32(base) || !in.SkipInt32s(1)) {
    return false;
  }
  // Only values the game can reach: the redeals decide whether the stock turns again, and the
  // base rank is a rule value and the foundations' marker frame.
  if (used < 0 || used > redealLimit) return false;
  // The other variants never choose one and always write -1.
  const int highestBase = variant_.choosesBase ? kKing : -1;
  if (base < -1 || base > highestBase) return false;
  read_ = Trailer{used, static_cast<std::int16_t>(base)};
  return true;
}

void DukeGame::ApplyTrailer() {
  if (!read_) return;
  redealsUsed = read_->redealsUsed;
  baseRank = read_->baseRank;
  read_.reset();
  UpdateStockCross();
  // A game in progress always has its base once a foundation holds a card; a file without one
  // takes it from the foundations rather than letting the next card start a second base.
  if (variant_.choosesBase && baseRank < 0) TakeBaseFromFoundations();
  // The markers follow the base rank, not whatever the file held.
  ShowFoundationMarkers();
}

}  // namespace solvenna
