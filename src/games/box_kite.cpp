// Box Kite and St Helena: layout, the deal of the bases and the piles, St Helena's redeals,
// building rules and the saved-game trailer.
#include "games/box_kite.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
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
constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDealPasses = 8;
constexpr int kStHelenaRedeals = 2;

// Layout lengths at scale 1.
constexpr int kMargin = 10;
constexpr int kRowGap = 5;
constexpr int kSlots = 6;

// The bases go back on the stock in this order, the last on top, so that the deal gives the
// King foundations suits 0, 2, 3, 1 and the Ace foundations the same.
constexpr int kBaseSuits[] = {1, 3, 2, 0};

}  // namespace

BoxKiteGame::BoxKiteGame(const Host& host, GameId id) : StatsGame(host, id) {
  decks = kDecks;
  redealsAllowed = id == gameid::kStHelena ? kStHelenaRedeals : 0;
  wrapsCorner_ = id == gameid::kBoxKite;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = boxkitekind::kFoundation + i;
    foundations[i].emptyMarker = i < kKingFoundations ? kKing : kAce;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kPiles; ++i) {
    columns[i].kind = boxkitekind::kPile + i;
    AddPile(&columns[i]);
  }
  stock.kind = boxkitekind::kStock;
  // St Helena's stock is tapped for a redeal; Box Kite's only holds the pack while it is dealt.
  stock.flags =
      redealsAllowed > 0 ? pileflag::kOutline | pileflag::kStockMarkers | pileflag::kHitTest : 0;
  AddPile(&stock);
  transitPile.kind = boxkitekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void BoxKiteGame::Init() {
  const int s = displayScale;
  SlotLine line;
  line.FitToWindow(*this, kMargin * s, kSlots, true);
  auto rowY = [&](int row) { return kRowGap * s + row * (cardHeight + kRowGap * s); };
  auto place = [&](Pile& pile, int slot, int row) {
    pile.x = line.SlotPos(slot);
    pile.y = rowY(row);
  };
  place(stock, 0, 0);
  for (int i = 0; i < 4; ++i) {
    place(columns[i], i + 1, 0);
    place(foundations[i], i + 1, 1);
    place(foundations[kKingFoundations + i], i + 1, 2);
    place(columns[8 + i], i + 1, 3);
  }
  place(columns[4], 0, 1);
  place(columns[5], kSlots - 1, 1);
  place(columns[6], 0, 2);
  place(columns[7], kSlots - 1, 2);
  Game::Init();
}

bool BoxKiteGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == boxkitekind::kFoundation;
}

bool BoxKiteGame::IsPile(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == boxkitekind::kPile;
}

// ---------------------------------------------------------------------------------------------
// Deal

int BoxKiteGame::Deal(int number) {
  redealsUsed = 0;
  transitPile.Clear();
  CreateDeck(&stock, kDecks);
  for (int suit : kBaseSuits) {
    stock.RemoveCard(kKing, suit);
    stock.RemoveCard(kAce, suit);
  }
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  for (int suit : kBaseSuits) stock.AddCard(Card::Of(kAce, suit, true));
  for (int suit : kBaseSuits) stock.AddCard(Card::Of(kKing, suit, true));
  for (Pile& f : foundations) f.Clear();
  for (Pile& c : columns) c.Clear();

  std::vector<Pile*> homes;
  for (Pile& f : foundations) homes.push_back(&f);
  auto bases = std::make_unique<LandingDealMove>();
  bases->Init(&stock, homes, transit, -1, kDealTicks);
  bases->SetLeaveFace(face::kUp);
  QueueMove(std::move(bases));

  std::vector<Pile*> targets;
  for (Pile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->SetLeaveFace(face::kUp);
  QueueMove(std::move(deal));

  stock.SetCross(false);
  BeginDeal(seed);
  return seed;
}

bool BoxKiteGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BoxKiteGame::OnPileTapped(Pile* pile, int index) {
  if (!pending.empty() || pile == nullptr) return;
  if (pile == &stock) {
    if (redealsUsed >= redealsAllowed) return;
    // Every pile is gathered onto the stock; the automatic step deals them out again. Neither
    // is recorded, and the moves made before can no longer be taken back.
    for (Pile& c : columns) {
      if (c.IsEmpty()) continue;
      auto gather = std::make_unique<PileTransferMove>();
      gather->Init(&c, &stock);
      gather->SetFlag(moveflag::kRecord, false);
      gather->clearsHistory = true;
      QueueMove(std::move(gather));
    }
    ++redealsUsed;
    stock.SetCross(redealsUsed >= redealsAllowed);
    return;
  }
  const int count = pile->Count();
  if (!IsPile(pile) || count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, boxkitekind::kFoundation, false);
}

bool BoxKiteGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  // A foundation keeps its base card.
  if (IsFoundation(pile)) return pile->Count() > 1;
  return IsPile(pile);
}

bool BoxKiteGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr || target->IsEmpty()) return false;
  const Card& top = *target->TopCard();
  if (IsFoundation(target)) {
    if (top.Suit() != card->Suit()) return false;
    const bool kingBase = target->kind - boxkitekind::kFoundation < kKingFoundations;
    return card->Rank() == top.Rank() + (kingBase ? -1 : 1);
  }
  if (!IsPile(target)) return false;
  const int apart = std::abs(card->Rank() - top.Rank());
  return apart == 1 || (wrapsCorner_ && apart == kKing - kAce);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BoxKiteGame::AutoMoves() {
  // Whatever the stock holds after a redeal is dealt out again at once, whatever the option.
  if (stock.IsEmpty()) return;
  std::vector<Pile*> targets;
  for (Pile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<DealMove>();
  deal->Init(&stock, targets, transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  deal->SetLeaveFace(face::kUp);
  deal->SetFlag(moveflag::kRecord, false);
  deal->clearsHistory = true;
  QueueMove(std::move(deal));
}

// No card moves to a foundation by itself.
bool BoxKiteGame::IsSafeAutoPlay(int, int) { return false; }

// ---------------------------------------------------------------------------------------------
// Saved games

void BoxKiteGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redealsUsed); }

bool BoxKiteGame::ReadTrailer(BinaryReader& in) {
  // Only a count the game can reach: anything else would hand out redeals it never had.
  const std::optional<std::int32_t> used = GetCountTrailer(in, redealsAllowed);
  if (!used) return false;
  readRedeals_ = *used;
  return true;
}

void BoxKiteGame::ApplyTrailer() {
  redealsUsed = readRedeals_;
  stock.SetCross(redealsUsed >= redealsAllowed);
}

}  // namespace solvenna
