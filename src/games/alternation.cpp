// Alternation: layout, the deal of the four foundation bases, the stock and its two redeals,
// building rules, the end of a game without moves, saved-game trailer.
#include "games/alternation.h"

#include <algorithm>
#include <memory>

#include "framework/moves.h"
#include "model/card_art.h"
#include "model/deck.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kKingMarker = 12;

// Layout lengths at scale 1.
constexpr int kSlotGap = 7;
constexpr int kRightMargin = 30;
constexpr int kTopRow = 15;
constexpr int kRowGap = 30;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

// The four foundation bases, in the order they go back on top of the stock (the last on top):
// each is dealt to its foundation from the top, so foundation 3 gets the last one.
struct Base {
  int rank;
  int suit;
};
constexpr Base kBases[] = {{kAce, 3}, {kKing, 2}, {kAce, 0}, {kKing, 1}};

// Foundations 0 and 2 build up from their Ace, 1 and 3 down from their King, in alternating
// colours.
constexpr Foundation kUpFoundation{kAce, Build::AlternateUp};
constexpr Foundation kDownFoundation{kKing, Build::AlternateDown};
bool BuildsUp(int index) { return index % 2 == 0; }

}  // namespace

AlternationGame::AlternationGame(const Host& host, GameId id) : StatsGame(host, id) {
  decks = 1;
  static constexpr PileGroup kPiles[] = {
      {.kind = alternationkind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = alternationkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = alternationkind::kStock,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = alternationkind::kWaste,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest,
       .role = PileRole::kWaste},
  };
  AddPileGroups(kPiles, {foundations, columns, stock, waste}, transitPile,
                alternationkind::kTransit);
  for (int i = 0; i < kFoundations; ++i) {
    if (!BuildsUp(i)) foundations[i].emptyMarker = kKingMarker;
  }
  trailer.Reserved().Field(redeals, 0, kRedealLimit).Reserved().Reserved();
}

void AlternationGame::Init() {
  const int s = displayScale;
  const int step = cardWidth + kSlotGap * s;
  const int x0 = ClientWidth() - kFoundations * step - kRightMargin * s;
  const int topY = kTopRow * s;
  const int lowY = cardHeight + kRowGap * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = x0 + i * step;
    foundations[i].y = topY;
    columns[i].x = x0 + i * step;
    columns[i].y = lowY;
    columns[i].SetFan(0, kUpStep * s, kDownStep * s);
  }
  stock.x = waste.x = x0 - cardWidth - kSlotGap * s;
  stock.y = topY;
  waste.y = lowY;
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

void AlternationGame::UpdateStockMarker() { stock.SetCross(redeals >= kRedealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int AlternationGame::Deal(int number) {
  redeals = 0;
  // The bases leave the pack before the shuffle and go back on top of it: the deck is filled by
  // hand.
  ClearPiles();
  CreateDeck(&stock, 1);
  for (const Base& b : kBases) stock.RemoveCard(b.rank, b.suit);
  const int seed = stock.Shuffle(number);
  for (const Base& b : kBases) stock.AddCard(Card::Of(b.rank, b.suit));
  stock.SetFaceRange(1, 0, -1);
  UpdateStockMarker();

  QueueDeal(stock, {&foundations[3], &foundations[2], &foundations[1], &foundations[0], &waste},
            {.landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool AlternationGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool AlternationGame::HasMovesLeft() {
  if (IsWon() || !stock.IsEmpty() || !waste.IsEmpty()) return true;
  for (FannedPile& column : columns) {
    if (column.IsEmpty()) continue;
    for (Pile& f : foundations) {
      if (CanPlace(column.kind, column.TopCard(), &f)) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Play

void AlternationGame::TapStock() {
  if (!stock.IsEmpty()) {
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  // Turning over an empty waste would spend a redeal for nothing.
  if (redeals < kRedealLimit && !waste.IsEmpty()) {
    QueueRedeal(waste, stock);
  }
}

void AlternationGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !InGroup(pile, alternationkind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, alternationkind::kFoundation, false);
}

bool AlternationGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index != pile->Count() - 1) return false;
  return pile == &waste || InGroup(pile, alternationkind::kFoundation) ||
         InGroup(pile, alternationkind::kColumn);
}

bool AlternationGame::CanPlace(int fromKind, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  const PilePlace place = PlaceOf(target);
  switch (place.group) {
    case alternationkind::kColumn:
      // The columns are free cells for the waste; between themselves they only spread out.
      if (fromKind == alternationkind::kWaste) return true;
      return GroupOf(fromKind) == alternationkind::kColumn && target->IsEmpty();
    case alternationkind::kFoundation:
      // Never empty: the bases are dealt.
      if (target->IsEmpty()) return false;
      return (BuildsUp(place.index) ? kUpFoundation : kDownFoundation).Accepts(*target, *card);
    default:
      return false;
  }
}

void AlternationGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redeals = move->isUndo ? std::max(0, redeals - 1) : redeals + 1;
    UpdateStockMarker();
  }
}

// ---------------------------------------------------------------------------------------------
// Saved games: 0, redeals used, 0, 0.

void AlternationGame::OnTrailerApplied() { UpdateStockMarker(); }

}  // namespace solvenna
