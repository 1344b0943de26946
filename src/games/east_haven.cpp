// The East Haven family: layout, deals, the stock's rows, building rules, the reserve,
// automatic play, saved-game trailer.
#include "games/east_haven.h"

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
constexpr int kDealTicks = 3;
constexpr int kRowTicks = 3;
constexpr int kTrailerWords = 4;
constexpr int kColumnMarker = 17;   // the empty tableau place
constexpr int kReserveMarker = 20;  // the parking place
// Foundations of the other colour that must have caught up before a card goes up by itself.
constexpr int kCaughtUpOneDeck = 2;
constexpr int kCaughtUpTwoDecks = 4;

// Layout lengths at scale 1.
constexpr int kRowGap = 15;  // the space around and between the two rows
constexpr int kBottomGap = 8;
constexpr int kReserveMargin = 80;
constexpr int kUpStep = 8;
constexpr int kDownStep = 4;
constexpr int kFirstFoundationSlot = 3;  // seven columns: the stock, two free slots, foundations

// id, decks, foundations, columns, kings only, reserve, rows, triangle, same suit, empty stock
// shown.
constexpr EastHavenVariant kVariants[] = {
    {gameid::kEastHaven, 1, 4, 7, true, false, 3, false, false, false},
    {gameid::kLittleMilligan, 1, 4, 7, true, false, 1, false, false, true},
    {gameid::kMillie, 2, 8, 8, false, false, 1, false, false, false},
    {gameid::kDoubleEastHaven, 2, 8, 8, false, false, 3, false, false, false},
    {gameid::kMissMilligan, 2, 8, 8, true, true, 1, false, false, true},
    {gameid::kImperialGuards, 2, 8, 8, false, true, 1, false, false, true},
    {gameid::kSpidike, 1, 4, 7, true, false, 0, true, true, false},
};

const EastHavenVariant& VariantOf(GameId id) {
  const EastHavenVariant* v = FindEastHavenVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const EastHavenVariant* FindEastHavenVariant(GameId id) {
  for (const EastHavenVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

EastHavenGame::EastHavenGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  decks = variant_.decks;
  for (int i = 0; i < variant_.foundations; ++i) {
    foundations[i].kind = easthavenkind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].kind = easthavenkind::kColumn + i;
    columns[i].emptyMarker = kColumnMarker;
    AddPile(&columns[i]);
  }
  // The stock is never refilled: its empty place shows the crossed marker where it is drawn at
  // all, and it takes no card.
  stock.kind = easthavenkind::kStock;
  stock.flags |= pileflag::kStockMarkers | pileflag::kCross;
  stock.flags &= ~pileflag::kDropTarget;
  if (!variant_.showsEmptyStock) stock.flags &= ~pileflag::kOutline;
  AddPile(&stock);
  if (variant_.hasReserve) {
    reserve.kind = easthavenkind::kReserve;
    reserve.emptyMarker = kReserveMarker;
    AddPile(&reserve);
  }
  transitPile.kind = easthavenkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void EastHavenGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  SlotLine across;
  across.Fit(width, ClientHeight(), -1, variant_.columns, true);
  SlotLine rows;
  rows.Fit(0, kRowGap * s + 2 * cardHeight, -1, 2, false);
  for (int i = 0; i < variant_.columns; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = rows.SlotPos(1);
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  const bool narrow = variant_.columns < kMaxColumns;
  for (int i = 0; i < variant_.foundations; ++i) {
    foundations[i].x = across.SlotPos(narrow ? i + kFirstFoundationSlot : i);
    foundations[i].y = rows.SlotPos(0);
  }
  if (narrow) {
    stock.x = across.SlotPos(0);
    stock.y = rows.SlotPos(0);
  } else {
    // Eight columns leave no room in the top row: the stock (and the reserve) stand at the
    // bottom of the window.
    const int bottomY = ClientHeight() - kBottomGap * s - cardHeight;
    stock.y = reserve.y = bottomY;
    if (variant_.hasReserve) {
      SlotLine bottom;
      bottom.Fit(width, 0, kReserveMargin * s, 2, true);
      stock.x = bottom.SlotPos(0);
      reserve.x = bottom.SlotPos(1);
    } else {
      stock.x = (width - cardWidth) / 2;
    }
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool EastHavenGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == easthavenkind::kFoundation;
}

bool EastHavenGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == easthavenkind::kColumn;
}

bool EastHavenGame::IsReserve(const Pile* pile) const {
  return variant_.hasReserve && pile == &reserve;
}

// ---------------------------------------------------------------------------------------------
// Deal

int EastHavenGame::Deal(int number) {
  transitPile.Clear();
  for (FannedPile& c : columns) c.Clear();
  for (Pile& f : foundations) f.Clear();
  reserve.Clear();
  CreateDeck(&stock, variant_.decks);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);

  std::vector<Pile*> targets;
  for (int i = 0; i < variant_.columns; ++i) targets.push_back(&columns[i]);
  if (variant_.triangle) {
    auto deal = std::make_unique<TriangleDealMove>();
    deal->Init(&stock, targets, transit, -1, kDealTicks);
    deal->passes = variant_.columns;
    deal->landingFace = face::kUp;
    QueueMove(std::move(deal));
  } else {
    // The cards land face down; the automatic moves turn each column's top card.
    auto deal = std::make_unique<LandingDealMove>();
    deal->Init(&stock, targets, transit, -1, kDealTicks);
    deal->passes = variant_.rows;
    QueueMove(std::move(deal));
  }
  BeginDeal(seed);
  return seed;
}

bool EastHavenGame::IsWon() {
  for (int i = 0; i < variant_.foundations; ++i) {
    if (foundations[i].Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void EastHavenGame::DealRow() {
  // One card face up to each column in turn; a stock that runs out leaves the rest without.
  // The move records each card it dealt, so undo takes back exactly those.
  std::vector<Pile*> targets;
  for (int i = 0; i < variant_.columns; ++i) targets.push_back(&columns[i]);
  auto row = std::make_unique<DistributeMove>();
  row->Init(&stock, targets, transit, -1, kRowTicks);
  row->SetLeaveFace(face::kUp);
  row->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(row));
}

void EastHavenGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) DealRow();
    return;
  }
  if (!IsColumn(pile) && !IsReserve(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, easthavenkind::kFoundation, false);
}

bool EastHavenGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (!IsColumn(pile) && !IsReserve(pile) && !IsFoundation(pile)) return false;
  // Face-down cards stay where they are, even when they would fit the run above them.
  if (pile->CardAt(index)->IsFaceDown()) return false;
  return pile->IsSequence(index, 1, variant_.sameSuit ? 2 : 1, false);
}

bool EastHavenGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool EastHavenGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && top.Rank() + 1 == card->Rank();
  }
  if (IsColumn(target)) {
    // The variant's own rule: the "KingsOnly" setting some other games offer does not apply.
    if (target->IsEmpty()) return card->Rank() == kKing || !variant_.kingsOnly;
    const Card& top = *target->TopCard();
    if (top.Rank() != card->Rank() + 1) return false;
    return variant_.sameSuit || AlternateColours(top, *card);
  }
  if (IsReserve(target)) return target->IsEmpty() && stock.IsEmpty();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void EastHavenGame::AutoMoves() {
  for (int i = 0; i < variant_.columns; ++i) {
    FannedPile& column = columns[i];
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    // The turn is undone with the move that exposed the card; the turns right after the deal
    // have nothing before them, and undoing one would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  for (int i = 0; i < variant_.columns; ++i) {
    Pile& column = columns[i];
    if (column.IsEmpty()) continue;
    if (AutoMoveCard(&column, column.Count() - 1, easthavenkind::kFoundation, true)) return;
  }
  if (variant_.hasReserve && !reserve.IsEmpty()) {
    AutoMoveCard(&reserve, reserve.Count() - 1, easthavenkind::kFoundation, true);
  }
}

bool EastHavenGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (int i = 0; i < variant_.foundations; ++i) {
    const Pile& f = foundations[i];
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
  }
  return caughtUp >= (variant_.decks > 1 ? kCaughtUpTwoDecks : kCaughtUpOneDeck);
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool EastHavenGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void EastHavenGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool EastHavenGame::ReadTrailer(BinaryReader& in) {
  // Reserved words: read and ignored.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
