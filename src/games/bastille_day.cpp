// Bastille Day: layout, the deal with the Kings buried in the closed reserve, the single pass
// through the stock, building rules, the reserves uncovered by the automatic moves, saved-game
// trailer.
#include "games/bastille_day.h"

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
constexpr int kDrawTicks = 3;
constexpr int kClosedCards = 12;
constexpr int kColumnPasses = 4;
constexpr int kOpenCards = 9;
// The four cards that end up under the Kings at the bottom of the closed reserve.
constexpr int kCardsUnderKings = 4;
// The suits of the Kings in the order they are taken out and put back, twice over.
constexpr int kKingSuits[] = {0, 2, 3, 1};
// Foundations of the other colour that must be above a card before it goes up by itself.
constexpr int kCaughtUp = 4;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kStep = 8;
constexpr int kSlots = 8;
constexpr int kStockSlot = 0;
constexpr int kWasteSlot = 1;
constexpr int kClosedSlot = 2;
constexpr int kOpenSlot = 3;

bool AllFaceUp(const Pile& pile, int from) {
  for (int i = from; i < pile.Count(); ++i) {
    if (pile.CardAt(i)->IsFaceDown()) return false;
  }
  return true;
}

}  // namespace

BastilleDayGame::BastilleDayGame(const Host& host, GameId id) : StatsGame(host, id) {
  hasOptions = true;
  decks = kDecks;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = bastillekind::kFoundation + i;
    foundations[i].emptyMarker = 0;
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = bastillekind::kColumn + i;
    AddPile(&columns[i]);
  }
  openReserve.kind = bastillekind::kOpenReserve;
  openReserve.flags &= ~pileflag::kDropTarget;
  AddPile(&openReserve);
  waste.kind = bastillekind::kWaste;
  waste.flags &= ~pileflag::kDropTarget;
  AddPile(&waste);
  // One pass only: the empty stock always shows the crossed marker.
  stock.kind = bastillekind::kStock;
  stock.flags |= pileflag::kStockMarkers | pileflag::kCross;
  stock.flags &= ~pileflag::kDropTarget;
  AddPile(&stock);
  closedReserve.kind = bastillekind::kClosedReserve;
  closedReserve.flags &= ~pileflag::kDropTarget;
  AddPile(&closedReserve);
  transitPile.kind = bastillekind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void BastilleDayGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), kMargin * s, kSlots, true);
  const int topY = kMargin * s;
  stock.x = across.SlotPos(kStockSlot);
  waste.x = across.SlotPos(kWasteSlot);
  closedReserve.x = across.SlotPos(kClosedSlot);
  openReserve.x = across.SlotPos(kOpenSlot);
  stock.y = waste.y = closedReserve.y = openReserve.y = topY;
  openReserve.SetFan(1, kStep * s, kStep * s);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = across.SlotPos(i);
    foundations[i].y = cardHeight + 2 * kMargin * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = across.SlotPos(i);
    columns[i].y = 2 * cardHeight + 3 * kMargin * s;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  transitPile.SetFan(0, kStep * s, kStep * s);
  Game::Init();
}

bool BastilleDayGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == bastillekind::kFoundation;
}

bool BastilleDayGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == bastillekind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

void BastilleDayGame::QueueDeal(int passes, std::vector<Pile*> targets, int landingFace) {
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&stock, std::move(targets), transit, -1, kDealTicks);
  deal->passes = passes;
  deal->landingFace = landingFace;
  QueueMove(std::move(deal));
}

int BastilleDayGame::Deal(int number) {
  redeals = 0;
  CreateDeck(&stock, kDecks);
  stock.SetFaceRange(1, 0, -1);
  const int seed = stock.Shuffle(number);
  transitPile.Clear();
  openReserve.Clear();
  waste.Clear();
  closedReserve.Clear();
  for (Pile& f : foundations) f.Clear();
  for (FannedPile& c : columns) c.Clear();

  // The eight Kings go just under the four top cards, so that they are dealt to the closed
  // reserve above four ordinary cards.
  for (int copy = 0; copy < kDecks; ++copy) {
    for (int suit : kKingSuits) stock.RemoveCard(kKing, suit);
  }
  const int at = stock.Count() - kCardsUnderKings;
  for (int copy = 0; copy < kDecks; ++copy) {
    for (int suit : kKingSuits) stock.InsertCard(at, Card::Of(kKing, suit, true));
  }

  QueueDeal(kClosedCards, {&closedReserve}, face::kDown);
  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  QueueDeal(kColumnPasses, std::move(targets), face::kDown);
  QueueDeal(kOpenCards, {&openReserve}, face::kUp);
  stock.SetCross(true);
  BeginDeal(seed);
  return seed;
}

bool BastilleDayGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BastilleDayGame::OnPileTapped(Pile* pile, int index) {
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
  if (pile != &closedReserve && pile != &waste && pile != &openReserve && !IsColumn(pile)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, bastillekind::kFoundation, false);
}

bool BastilleDayGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &closedReserve || pile == &waste || pile == &openReserve || IsFoundation(pile)) {
    return index == pile->Count() - 1 && pile->TopCard()->IsFaceUp();
  }
  if (!IsColumn(pile)) return false;
  return AllFaceUp(*pile, index) && pile->IsSequence(index, 1, 1, false);
}

bool BastilleDayGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (IsFoundation(to) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool BastilleDayGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (IsFoundation(target)) {
    if (target->IsEmpty()) return card->Rank() == kAce;
    const Card& top = *target->TopCard();
    return top.Suit() == card->Suit() && top.Rank() + 1 == card->Rank();
  }
  if (IsColumn(target)) {
    if (target->IsEmpty()) return true;
    const Card& top = *target->TopCard();
    return top.IsFaceUp() && AlternateColours(top, *card) && top.Rank() == card->Rank() + 1;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BastilleDayGame::AutoMoves() {
  // The closed reserve opens card by card, only once the open reserve is used up.
  Pile* toTurn = nullptr;
  if (openReserve.IsEmpty() && !closedReserve.IsEmpty() && closedReserve.TopCard()->IsFaceDown()) {
    toTurn = &closedReserve;
  }
  for (int i = 0; toTurn == nullptr && i < kColumns; ++i) {
    if (!columns[i].IsEmpty() && columns[i].TopCard()->IsFaceDown()) toTurn = &columns[i];
  }
  if (toTurn != nullptr) {
    auto turn = std::make_unique<FlipMove>();
    turn->Init({toTurn}, 1);
    // The turns right after the deal have nothing before them to be undone with; undoing one
    // would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    QueueMove(std::move(turn));
    return;
  }
  if (!autocomplete) return;
  std::vector<Pile*> sources;
  for (FannedPile& c : columns) sources.push_back(&c);
  sources.push_back(&waste);
  sources.push_back(&openReserve);
  sources.push_back(&closedReserve);
  for (Pile* source : sources) {
    if (source->IsEmpty() || source->TopCard()->IsFaceDown()) continue;
    if (AutoMoveCard(source, source->Count() - 1, bastillekind::kFoundation, true)) return;
  }
}

bool BastilleDayGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int above = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() > rank) ++above;
  }
  return above >= kCaughtUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games: 0, redeals used, 0, 0.

bool BastilleDayGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void BastilleDayGame::WriteTrailer(BinaryWriter& out) { PutCountTrailer(out, redeals); }

bool BastilleDayGame::ReadTrailer(BinaryReader& in) {
  // The waste is never turned back, so no game writes another count.
  const std::optional<std::int32_t> used = GetCountTrailer(in, kRedealLimit);
  return used && *used == kRedealLimit;
}

}  // namespace solvenna
