// Four Leaf Clovers: layout, the four-pass deal, building on the foundation and on the columns,
// the tap that sends a card home, the dead end and the saved-game trailer.
#include "games/four_leaf_clovers.h"

#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kHomeTicks = 5;
constexpr int kTrailerWords = 4;  // sixteen bytes of zeros
constexpr int kAceMarker = 0;
constexpr int kStep = 10;  // fan of the columns at scale 1, after any card

// Ace to King regardless of suit, then from the Ace again.
constexpr Foundation kFoundationRule{kAce, Build::AnySuitUp.Wrapping()};
// One rank apart, King and Ace counting as neighbours.
constexpr Build kColumnBuild = Build::AnySuitEither.Wrapping();

}  // namespace

FourLeafCloversGame::FourLeafCloversGame(const Host& host, GameId id) : StatsGame(host, id) {
  // The deck holds the cards only while they are dealt: never touched, never a target, nothing
  // drawn empty.
  static constexpr PileGroup kPiles[] = {
      {.kind = fourleafkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = fourleafkind::kFoundation,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kKeepInside,
       .emptyMarker = kAceMarker,
       .role = PileRole::kFoundation},
      {.kind = fourleafkind::kDeck, .count = 1, .flags = 0, .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {columns, foundation, deck}, transitPile, fourleafkind::kTransit);
  for (int i = 0; i < kTrailerWords; ++i) trailer.Reserved();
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

// ---------------------------------------------------------------------------------------------
// Deal

int FourLeafCloversGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(deck, number, 1, true);
  QueueDeal(deck, PilesOf(columns),
            {.passes = kCardsPerColumn, .landingFace = face::kUp, .ticks = kDealTicks});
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
  return InGroup(pile, fourleafkind::kColumn) && !pile->IsEmpty() && index == pile->Count() - 1;
}

bool FourLeafCloversGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr) return false;
  return CanPlace(from->kind, carried->TopCard(), to);
}

bool FourLeafCloversGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (GroupOf(fromKind) != fourleafkind::kColumn) return false;
  if (target == &foundation) return kFoundationRule.Accepts(foundation, *card);
  // An emptied column stays empty; nothing goes back where it came from.
  if (!InGroup(target, fourleafkind::kColumn) || target->kind == fromKind || target->IsEmpty()) {
    return false;
  }
  return kColumnBuild.Follows(*target->TopCard(), *card);
}

}  // namespace solvenna
