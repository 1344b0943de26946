// Bastille Day: layout, the deal with the Kings buried in the closed reserve, the single pass
// through the stock, building rules, the reserves uncovered by the automatic moves, saved-game
// trailer.
#include "games/bastille_day.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/rules.h"

namespace solvenna {

namespace {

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
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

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
  constexpr int kNoDrop = pileflag::kOutline | pileflag::kHitTest;
  // One pass only: the empty stock always shows the crossed marker.
  static constexpr PileGroup kPiles[] = {
      {.kind = bastillekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = bastillekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = bastillekind::kOpenReserve,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .flags = kNoDrop,
       .role = PileRole::kReserve},
      {.kind = bastillekind::kWaste, .count = 1, .flags = kNoDrop, .role = PileRole::kWaste},
      {.kind = bastillekind::kStock,
       .count = 1,
       .flags = kNoDrop | pileflag::kStockMarkers | pileflag::kCross,
       .role = PileRole::kStock},
      {.kind = bastillekind::kClosedReserve,
       .count = 1,
       .flags = kNoDrop,
       .role = PileRole::kReserve},
  };
  AddPileGroups(kPiles, {foundations, columns, openReserve, waste, stock, closedReserve},
                transitPile, bastillekind::kTransit);
  // The waste is never turned back, so no game writes another count.
  trailer.Reserved().Field(redeals, 0, kRedealLimit).Reserved().Reserved();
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

// ---------------------------------------------------------------------------------------------
// Deal

int BastilleDayGame::Deal(int number) {
  redeals = 0;
  ClearPiles();
  const int seed = FillStock(stock, number);

  // The eight Kings go just under the four top cards, so that they are dealt to the closed
  // reserve above four ordinary cards.
  for (int copy = 0; copy < kDecks; ++copy) {
    for (int suit : kKingSuits) stock.RemoveCard(kKing, suit);
  }
  const int at = stock.Count() - kCardsUnderKings;
  for (int copy = 0; copy < kDecks; ++copy) {
    for (int suit : kKingSuits) stock.InsertCard(at, Card::Of(kKing, suit, true));
  }

  QueueDeal(stock, {&closedReserve},
            {.passes = kClosedCards, .landingFace = face::kDown, .ticks = kDealTicks});
  QueueDeal(stock, PilesOf(columns),
            {.passes = kColumnPasses, .landingFace = face::kDown, .ticks = kDealTicks});
  QueueDeal(stock, {&openReserve},
            {.passes = kOpenCards, .landingFace = face::kUp, .ticks = kDealTicks});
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
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  if (pile != &closedReserve && pile != &waste && pile != &openReserve &&
      !InGroup(pile, bastillekind::kColumn)) {
    return;
  }
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, bastillekind::kFoundation, false);
}

bool BastilleDayGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &closedReserve || pile == &waste || pile == &openReserve ||
      InGroup(pile, bastillekind::kFoundation)) {
    return index == pile->Count() - 1 && pile->TopCard()->IsFaceUp();
  }
  if (!InGroup(pile, bastillekind::kColumn)) return false;
  return AllFaceUp(*pile, index) && pile->IsSequence(index, Build::AlternateDown);
}

bool BastilleDayGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, bastillekind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool BastilleDayGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case bastillekind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case bastillekind::kColumn:
      if (target->IsEmpty()) return true;
      return target->TopCard()->IsFaceUp() &&
             Build::AlternateDown.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BastilleDayGame::AutoMoves() {
  // The closed reserve opens card by card, only once the open reserve is used up; it goes
  // before the columns.
  FlipMove* turn = nullptr;
  if (openReserve.IsEmpty()) turn = TurnUpFaceDownTop(bastillekind::kClosedReserve);
  if (turn == nullptr) turn = TurnUpFaceDownTop(bastillekind::kColumn);
  if (turn != nullptr) {
    // The turns right after the deal have nothing before them to be undone with; undoing one
    // would only have it turned again.
    if (undo.IsEmpty()) turn->SetFlag(moveflag::kRecord, false);
    return;
  }
  if (!autocomplete) return;
  // The columns, the waste, then the reserves: the waste goes before the open reserve, which
  // lies before it in pile order.
  constexpr int kTo = bastillekind::kFoundation;
  if (AutoPlayAny(bastillekind::kColumn, kTo) || AutoPlayAny(bastillekind::kWaste, kTo)) return;
  AutoPlayAny(bastillekind::kOpenReserve | bastillekind::kClosedReserve, kTo);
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
// Options

bool BastilleDayGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
