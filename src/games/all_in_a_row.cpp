// All In a Row: layout, the four-pass deal, column cards onto the foundation one rank apart
// around the corner, and the end of the game when no column's top card fits.
#include "games/all_in_a_row.h"

#include <algorithm>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
// One rank above or below the top card whatever the suit, King and Ace neighbours.
constexpr Build kFoundationBuild = Build::AnySuitEither.Wrapping();

// Layout: seven slots across; lengths at scale 1.
constexpr int kSlotsAcross = 7;
constexpr int kFirstLowerColumn = 7;
constexpr int kColumnStep = 10;
constexpr int kFoundationStep = 3;
constexpr int kDeckSlot = 5;

}  // namespace

AllInARowGame::AllInARowGame(const Host& host, GameId id) : StatsGame(host, id) {
  static constexpr PileGroup kPiles[] = {
      {.kind = allinarowkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = allinarowkind::kFoundation,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kFoundation},
      // Where the deck lies until it is dealt: nothing is dropped on it or picked from it.
      {.kind = allinarowkind::kDeck, .count = 1, .flags = 0, .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {columns, foundation, deck}, transitPile, allinarowkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
}

void AllInARowGame::Init() {
  const int s = displayScale;
  const int g = (ClientWidth() - kSlotsAcross * cardWidth) / (kSlotsAcross + 1);
  const int y0 = cardHeight / 5;
  for (int i = 0; i < kColumns; ++i) {
    const bool upper = i < kFirstLowerColumn;
    const int slot = upper ? i : i - kFirstLowerColumn;
    columns[i].x = g + slot * (cardWidth + g);
    columns[i].y = upper ? y0 : y0 + 2 * cardHeight;
    columns[i].SetFan(0, kColumnStep * s, kColumnStep * s);
  }
  foundation.x = g;
  foundation.y = y0 + 4 * cardHeight;
  foundation.SetFan(1, kFoundationStep * s, kFoundationStep * s);
  deck.x = kDeckSlot * cardWidth + (kDeckSlot + 1) * g;
  deck.y = y0 + 4 * cardHeight;
  transitPile.SetFan(0, kColumnStep * s, kColumnStep * s);
  Game::Init();
}

int AllInARowGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(deck, number, 1, true);
  QueueDeal(deck, PilesOf(columns),
            {.passes = kCardsPerColumn, .landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool AllInARowGame::IsWon() { return foundation.Count() == kCardsPerDeck; }

bool AllInARowGame::HasMovesLeft() {
  if (IsWon()) return true;
  return std::any_of(std::begin(columns), std::end(columns), [this](FannedPile& c) {
    return !c.IsEmpty() && CanPlace(c.kind, c.TopCard(), &foundation);
  });
}

void AllInARowGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || pile->IsEmpty() || index != pile->Count() - 1) return;
  if (!CanPlace(pile->kind, pile->TopCard(), &foundation)) return;
  auto play = std::make_unique<CardMove>();
  play->Init(pile, &foundation, transit, kDealTicks);
  play->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(play));
}

bool AllInARowGame::CanDrag(Pile* pile, int index) {
  return InGroup(pile, allinarowkind::kColumn) && !pile->IsEmpty() && index == pile->Count() - 1;
}

bool AllInARowGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target != &foundation || (fromKind & allinarowkind::kColumn) == 0) {
    return false;
  }
  return foundation.IsEmpty() || kFoundationBuild.Follows(*foundation.TopCard(), *card);
}

}  // namespace solvenna
