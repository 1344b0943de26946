// Four Leaf Clovers: layout, the four-pass deal, building on the foundation and on the columns,
// the tap that sends a card home, the dead end and the saved-game trailer.
#include "games/four_leaf_clovers.h"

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
constexpr int kHomeTicks = 5;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kAceMarker = 0;
constexpr int kStep = 10;  // fan of the columns at scale 1, after any card

int NextRank(int rank) { return (rank + 1) % kRanks; }

// One rank apart, King and Ace counting as neighbours.
bool Neighbours(const Card& a, const Card& b) {
  return NextRank(a.Rank()) == b.Rank() || NextRank(b.Rank()) == a.Rank();
}

}  // namespace

FourLeafCloversGame::FourLeafCloversGame(const Host& host, GameId id) : StatsGame(host, id) {
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = fourleafkind::kColumn + i;
    AddPile(&columns[i]);
  }
  foundation.kind = fourleafkind::kFoundation;
  foundation.emptyMarker = kAceMarker;
  foundation.flags |= pileflag::kKeepInside;
  AddPile(&foundation);
  // Holds the deck only while it is dealt: never touched, never a target, nothing drawn empty.
  deck.kind = fourleafkind::kDeck;
  deck.flags = 0;
  AddPile(&deck);
  transitPile.kind = fourleafkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
}

void FourLeafCloversGame::Init() {
  const int s = displayScale;
  const int right = ClientWidth();
  const int bottom = ClientHeight();
  const int gap = (right - kTopRow * cardWidth) / (kTopRow + 1);
  auto x = [&](int i) { return gap + i * (cardWidth + gap); };
  for (int i = 0; i < kColumns; ++i) {
    const bool top = i < kTopRow;
    columns[i].x = x(top ? i : i - kTopRow);
    columns[i].y = top ? cardHeight / 5 : bottom / 2;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  deck.x = x(0);
  foundation.x = x(kTopRow - 1);
  deck.y = foundation.y = bottom - cardHeight - cardHeight / 5;
  transitPile.SetFan(0, kStep * s, kStep * s);
  Game::Init();
}

bool FourLeafCloversGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == fourleafkind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal

int FourLeafCloversGame::Deal(int number) {
  transitPile.Clear();
  CreateDeck(&deck, 1);
  const int seed = deck.Shuffle(number);
  for (FannedPile& c : columns) c.Clear();
  foundation.Clear();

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

bool FourLeafCloversGame::IsWon() { return foundation.Count() == kCardsPerDeck; }

bool FourLeafCloversGame::HasMovesLeft() {
  if (IsWon()) return true;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    const Card* top = column.TopCard();
    for (Pile* target : piles) {
      if (target != &column && CanPlace(column.kind, top, target)) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Play

void FourLeafCloversGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  if (!CanPlace(pile->kind, pile->TopCard(), &foundation)) return;
  auto home = std::make_unique<MultiCardMove>();
  home->Init(pile, &foundation, transit, 1, kHomeTicks);
  home->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(home));
}

bool FourLeafCloversGame::CanDrag(Pile* pile, int index) {
  return IsColumn(pile) && !pile->IsEmpty() && index == pile->Count() - 1;
}

bool FourLeafCloversGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr) return false;
  return CanPlace(from->kind, carried->TopCard(), to);
}

bool FourLeafCloversGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if ((fromKind & kKindGroupMask) != fourleafkind::kColumn) return false;
  if (target == &foundation) {
    // Ace to King regardless of suit, then from the Ace again.
    if (foundation.IsEmpty()) return card->Rank() == kAce;
    return card->Rank() == NextRank(foundation.TopCard()->Rank());
  }
  // An emptied column stays empty; nothing goes back where it came from.
  if (!IsColumn(target) || target->kind == fromKind || target->IsEmpty()) return false;
  return Neighbours(*card, *target->TopCard());
}

// ---------------------------------------------------------------------------------------------
// Saved games

void FourLeafCloversGame::WriteTrailer(BinaryWriter& out) { out.PutZeros(kTrailerWords); }

bool FourLeafCloversGame::ReadTrailer(BinaryReader& in) {
  // Reserved words: read and ignored.
  return in.SkipInt32s(kTrailerWords);
}

}  // namespace solvenna
