// The Mystique family: layout, deal, the stock and Minerva's redeal, building rules, automatic
// play, saved-game trailer.
#include "games/mystique.h"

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
constexpr int kDrawTicks = 3;
constexpr int kColumnPasses = 4;  // down, up, down, up from the bottom
// Foundations of the other colour that must have caught up before a card goes up by itself.
constexpr int kCaughtUp = 2;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kRowGap = 10;
constexpr int kColumnStep = 10;
constexpr int kReserveStep = 3;
constexpr int kSlots = 8;
constexpr int kFirstFoundationSlot = 4;

// id, reserve cards, kings only, redeals. The stock keeps what the columns (28 cards) and the
// reserve leave of the deck.
constexpr MystiqueVariant kVariants[] = {
    {gameid::kMystique, 9, false, 0},
    {gameid::kMunger, 7, true, 0},
    {gameid::kMinerva, 11, true, 1},
};

const MystiqueVariant& VariantOf(GameId id) {
  const MystiqueVariant* v = FindMystiqueVariant(id);
  return v != nullptr ? *v : kVariants[0];
}

}  // namespace

const MystiqueVariant* FindMystiqueVariant(GameId id) {
  for (const MystiqueVariant& v : kVariants) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

MystiqueGame::MystiqueGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(VariantOf(id)) {
  hasOptions = true;
  autocomplete = true;
  redealsAllowed = variant_.redeals;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = mystiquekind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = mystiquekind::kColumn + i;
    AddPile(&columns[i]);
  }
  waste.kind = mystiquekind::kWaste;
  AddPile(&waste);
  reserve.kind = mystiquekind::kReserve;
  AddPile(&reserve);
  stock.kind = mystiquekind::kStock;
  stock.flags |= pileflag::kStockMarkers;
  AddPile(&stock);
  transitPile.kind = mystiquekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void MystiqueGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), kMargin * s, kSlots, true);
  const int topY = kMargin * s;
  const int lowY = cardHeight + kRowGap * s;
  stock.x = across.SlotPos(0);
  waste.x = across.SlotPos(1);
  stock.y = waste.y = topY;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = across.SlotPos(kFirstFoundationSlot + i);
    foundations[i].y = topY;
  }
  reserve.x = across.SlotPos(0);
  reserve.y = lowY;
  reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = across.SlotPos(1 + i);
    columns[i].y = lowY;
    columns[i].SetFan(0, kColumnStep * s, kColumnStep * s);
  }
  transitPile.SetFan(0, kColumnStep * s, kColumnStep * s);
  Game::Init();
}

bool MystiqueGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == mystiquekind::kFoundation;
}

bool MystiqueGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == mystiquekind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int MystiqueGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  reserve.Clear();
  CreateDeck(&stock, 1);
  stock.SetFaceRange(1, 0, -1);
  waste.Clear();
  const int seed = stock.Shuffle(number);
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto rows = std::make_unique<AlternatingDealMove>();
  rows->Init(&stock, targets, transit, -1, kDealTicks);
  rows->passes = kColumnPasses;
  QueueMove(std::move(rows));

  auto toReserve = std::make_unique<LandingDealMove>();
  toReserve->Init(&stock, {&reserve}, transit, -1, kDealTicks);
  toReserve->passes = variant_.reserveCards;
  toReserve->landingFace = face::kUp;
  QueueMove(std::move(toReserve));

  stock.SetCross(redealsAllowed == 0);
  BeginDeal(seed);
  return seed;
}

bool MystiqueGame::IsWon() {
  for (const Pile& f : foundations) {
    if (f.Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void MystiqueGame::TurnStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // A redeal with an empty waste would turn nothing over and only use the redeal up.
  if (redealsUsed >= redealsAllowed || waste.IsEmpty()) return;
  auto redeal = std::make_unique<PileTransferMove>();
  redeal->Init(&waste, &stock, face::kDown);
  redeal->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(redeal));
  ++redealsUsed;
  if (redealsUsed >= redealsAllowed) stock.SetCross(true);
}

void MystiqueGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    TurnStock();
    return;
  }
  if (pile != &waste && pile != &reserve && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, mystiquekind::kFoundation, false);
}

void MystiqueGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer of this game is the redeal; its undo gives the redeal back.
  if (move != nullptr && move->IsUndoable() && move->isUndo &&
      move->GetKind() == movekind::kPileTransfer) {
    if (redealsUsed > 0) --redealsUsed;
    stock.SetCross(false);
  }
}

bool MystiqueGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &waste || pile == &reserve || IsFoundation(pile)) {
    return index == pile->Count() - 1;
  }
  if (!IsColumn(pile)) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, 1, 1, false);
}

bool MystiqueGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool MystiqueGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && top.Rank() + 1 == card->Rank();
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return !variant_.kingsOnly || card->Rank() == kKing;
    const Card& top = *target->TopCard();
    return top.IsFaceUp() && AlternateColours(top, *card) && top.Rank() == card->Rank() + 1;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void MystiqueGame::AutoMoves() {
  // A face-down card left on top of a column turns up whatever the option says.
  for (FannedPile& column : columns) {
    if (column.IsEmpty() || column.TopCard()->IsFaceUp()) continue;
    auto turn = std::make_unique<FlipMove>();
    turn->Init({&column}, 1);
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  for (FannedPile& column : columns) {
    if (AutoMoveCard(&column, column.Count() - 1, mystiquekind::kFoundation, true)) return;
  }
  if (AutoMoveCard(&waste, waste.Count() - 1, mystiquekind::kFoundation, true)) return;
  AutoMoveCard(&reserve, reserve.Count() - 1, mystiquekind::kFoundation, true);
}

bool MystiqueGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
  }
  return caughtUp >= kCaughtUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool MystiqueGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

// Four words: a reserved one, the redeals used, two reserved ones.
void MystiqueGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool MystiqueGame::ReadTrailer(BinaryReader& in) {
  readRedeals_.reset();
  // Only what a game of this variant can have made.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealsAllowed);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void MystiqueGame::ApplyTrailer() {
  if (!readRedeals_) return;
  redealsUsed = *readRedeals_;
  readRedeals_.reset();
  stock.SetCross(redealsUsed >= redealsAllowed);
}

}  // namespace solvenna
