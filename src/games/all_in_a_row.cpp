// All In a Row: layout, the four-pass deal, column cards onto the foundation one rank apart
// around the corner, and the end of the game when no column's top card fits.
#include "games/all_in_a_row.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealTicks = 3;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros

// Layout: seven slots across; lengths at scale 1.
constexpr int kSlotsAcross = 7;
constexpr int kFirstLowerColumn = 7;
constexpr int kColumnStep = 10;
constexpr int kFoundationStep = 3;
constexpr int kDeckSlot = 5;

}  // namespace

AllInARowGame::AllInARowGame(const Host& host, GameId id) : StatsGame(host, id) {
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = allinarowkind::kColumn + i;
    AddPile(&columns[i]);
  }
  foundation.kind = allinarowkind::kFoundation;
  AddPile(&foundation);
  // Where the deck lies until it is dealt: nothing is dropped on it or picked from it.
  deck.kind = allinarowkind::kDeck;
  deck.flags = 0;
  AddPile(&deck);
  transitPile.kind = allinarowkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool AllInARowGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == allinarowkind::kColumn;
}

int AllInARowGame::Deal(int number) {
  transitPile.Clear();
  foundation.Clear();
  CreateDeck(&deck, 1);
  deck.SetFaceRange(0, 0, -1);
  const int seed = deck.Shuffle(number);
  for (FannedPile& c : columns) c.Clear();

  std::vector<Pile*> targets;
  for (FannedPile& c : columns) targets.push_back(&c);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&deck, targets, transit, -1, kDealTicks);
  deal->passes = kCardsPerColumn;
  deal->landingFace = face::kUp;
  QueueMove(std::move(deal));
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
  return IsColumn(pile) && !pile->IsEmpty() && index == pile->Count() - 1;
}

bool AllInARowGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target != &foundation || (fromKind & allinarowkind::kColumn) == 0) {
    return false;
  }
  if (foundation.IsEmpty()) return true;
  const int a = card->Rank();
  const int b = foundation.TopCard()->Rank();
  // One rank apart, and round the corner: a King and an Ace are neighbours too.
  return std::abs(a - b) == 1 || std::abs(a - b) == kKing - kAce;
}

void AllInARowGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool AllInARowGame::ReadTrailer(BinaryReader& in) {
  // Read and ignored; the base refuses a file with cards left in the transit pile.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
