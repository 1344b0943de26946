// The Lanes family: layout, the deal (Lanes's Aces first), the stock and its redeal, building
// and lifting rules, Q.C.'s waste feeding the columns, Floradora's King pile, automatic play, the
// dead end and the saved-game trailer.
#include "games/lanes.h"

#include <algorithm>
#include <memory>

#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

using Safety = LanesVariant::Safety;

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kPlayable = laneskind::kWaste | laneskind::kColumn;
constexpr int kTrailerReserved = 3;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

// Marker frames of the empty piles.
constexpr int kAceMarker = 0;
constexpr int kKingMarker = 12;
constexpr int kWasteMarker = 16;
constexpr int kColumnMarker = 17;

// Suits of the Aces Lanes puts back on top of the stock, the last on top; foundations 0..3
// receive them from the top down.
constexpr int kLanesAces[] = {0, 2, 3, 1};

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

LanesGame::LanesGame(const Host& host, const LanesVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  decks = variant_.decks;
  foundationCount = variant_.foundations;
  redealLimit = variant_.redealLimit;
  // Nothing is dropped on the waste or the stock.
  constexpr int kTakesNothing = pileflag::kOutline | pileflag::kHitTest;
  const PileGroup groups[] = {
      {.kind = laneskind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .emptyMarker = kColumnMarker,
       .role = PileRole::kColumn},
      {.kind = laneskind::kFoundation,
       .count = foundationCount,
       .emptyMarker = kAceMarker,
       .role = PileRole::kFoundation},
      {.kind = laneskind::kWaste,
       .count = 1,
       .flags = kTakesNothing,
       .emptyMarker = kWasteMarker,
       .role = PileRole::kWaste},
      {.kind = laneskind::kStock,
       .count = 1,
       .flags = kTakesNothing | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = laneskind::kKingPile,
       .count = variant_.kingPile ? 1 : 0,
       .emptyMarker = kKingMarker,
       .role = PileRole::kFoundation},
  };
  AddPileGroups(groups, {columns, foundations, waste, stock, kingPile}, transitPile,
                laneskind::kTransit);
  UpdateStockCross();
  // Saved games: the redeals used, then three reserved words. Only a count the game can reach:
  // it decides whether the stock may be turned again.
  trailer.Field(redealsUsed, 0, variant_.redealLimit);
  for (int i = 0; i < kTrailerReserved; ++i) trailer.Reserved();
}

void LanesGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int top = kMargin * s;
  const int second = cardHeight + 2 * kMargin * s;
  const int third = 2 * cardHeight + 3 * kMargin * s;
  if (variant_.decks == 1) {
    const int gap = (width - 2 * kMargin * s - kColumns * cardWidth) / (kColumns - 1);
    auto x = [&](int i) { return kMargin * s + i * (cardWidth + gap); };
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = x(i);
      columns[i].y = second;
    }
    stock.x = x(0);
    waste.x = x(1);
    stock.y = waste.y = top;
    for (int j = 0; j < foundationCount; ++j) {
      foundations[j].x = x(j + 2);
      foundations[j].y = top;
    }
  } else {
    const int gap = (width - 2 * kMargin * s - kMaxFoundations * cardWidth) / (kMaxFoundations - 1);
    auto x = [&](int j) { return kMargin * s + j * (cardWidth + gap); };
    for (int j = 0; j < foundationCount; ++j) {
      foundations[j].x = x(j);
      foundations[j].y = top;
    }
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = x(i + 2);
      columns[i].y = second;
    }
    // Floradora's King pile takes the first place below the foundations, the stock the next.
    stock.x = waste.x = x(variant_.kingPile ? 1 : 0);
    stock.y = second;
    waste.y = third;
    kingPile.x = x(0);
    kingPile.y = second;
  }
  for (FannedPile& c : columns) c.SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

// A saved game brings its own markers; these are the game's.
void LanesGame::SetMarkers() {
  for (FannedPile& c : columns) c.SetEmptyMarker(kColumnMarker);
  for (Pile& f : foundations) f.SetEmptyMarker(kAceMarker);
  waste.SetEmptyMarker(kWasteMarker);
  kingPile.SetEmptyMarker(kKingMarker);
}

void LanesGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

bool LanesGame::CanRedeal() const { return redealsUsed < redealLimit && !waste.IsEmpty(); }

// ---------------------------------------------------------------------------------------------
// Deal

int LanesGame::Deal(int number) {
  ClearPiles();
  const int seed = FillStock(stock, number);
  if (variant_.acesDealt) {
    for (int suit : kLanesAces) stock.RemoveCard(kAce, suit);
    for (int suit : kLanesAces) stock.AddCard(Card::Of(kAce, suit, true));
  }
  redealsUsed = 0;
  UpdateStockCross();

  // Every card is turned face up as it leaves the stock.
  if (variant_.acesDealt) {
    QueueDeal(stock, PilesOf(foundations, foundationCount),
              {.ticks = kDealTicks, .leaveFace = face::kUp});
  }
  QueueDeal(stock, PilesOf(columns),
            {.passes = variant_.passes, .ticks = kDealTicks, .leaveFace = face::kUp});
  BeginDeal(seed);
  return seed;
}

bool LanesGame::IsWon() {
  if (variant_.kingPile) {
    const int kings = kSuits * variant_.decks;
    return kingPile.Count() == kings &&
           std::all_of(foundations, foundations + foundationCount,
                       [](const Pile& f) { return f.Count() >= kRanks - 1; });
  }
  return std::all_of(foundations, foundations + foundationCount,
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

bool LanesGame::HasMovesLeft() {
  if (IsWon() || variant_.neverLost) return true;
  if (!stock.IsEmpty() || CanRedeal()) return true;
  return CanAutoPlayAny(kPlayable, laneskind::kFoundation) ||
         CanAutoPlayAny(kPlayable, laneskind::kColumn) ||
         (variant_.kingPile && CanAutoPlayAny(kPlayable, laneskind::kKingPile));
}

// ---------------------------------------------------------------------------------------------
// Play

void LanesGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !InGroup(pile, laneskind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  const bool king = pile->TopCard()->Rank() == kKing;
  const int home = variant_.kingPile && king ? laneskind::kKingPile : laneskind::kFoundation;
  AutoMoveCard(pile, index, home, false);
}

void LanesGame::TapStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // Turning over an empty waste would use up the redeal for nothing.
  if (!CanRedeal()) return;
  QueueRedeal(waste, stock);
  ++redealsUsed;
  UpdateStockCross();
}

bool LanesGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !InGroup(pile, laneskind::kColumn) &&
      !InGroup(pile, laneskind::kFoundation)) {
    return false;
  }
  if (index == pile->Count() - 1) return true;
  // Thirty Six: a run down by one rank, whatever its suits, goes together.
  return variant_.liftsRuns && pile->IsSequence(index, Build::AnySuitDown);
}

bool LanesGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations and the King pile are built one card at a time, even from a run that fits.
  if (!InGroup(to, laneskind::kColumn) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool LanesGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case laneskind::kFoundation:
      // Floradora's Kings go to their own pile: its foundations end at the Queen.
      if (variant_.kingPile && card->Rank() == kKing) return false;
      return kFoundationRule.Accepts(*target, *card);
    case laneskind::kColumn:
      return target->IsEmpty() || variant_.build.Follows(*target->TopCard(), *card);
    case laneskind::kKingPile:
      return card->Rank() == kKing;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void LanesGame::AutoMoves() {
  if (variant_.wasteFillsColumns && !waste.IsEmpty()) {
    // Q.C.: an empty column first, else the first column that takes the card.
    Pile* target = nullptr;
    for (FannedPile& c : columns) {
      if (c.IsEmpty()) {
        target = &c;
        break;
      }
    }
    if (target == nullptr)
      target = FindTarget(nullptr, &waste, waste.Count() - 1, laneskind::kColumn);
    if (target != nullptr) {
      auto feed = std::make_unique<CardMove>();
      feed->Init(&waste, target, transit, kPlayTicks);
      QueueMove(std::move(feed));
      return;
    }
  }
  if (!autocomplete) return;
  if (AutoPlayAny(kPlayable, laneskind::kFoundation)) return;
  if (variant_.kingPile) AutoPlayAny(kPlayable, laneskind::kKingPile);
}

bool LanesGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  if (variant_.kingPile && rank == kKing) return true;
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (int j = 0; j < foundationCount; ++j) {
    const Pile& f = foundations[j];
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Rank() < rank - 1) continue;
    switch (variant_.safety) {
      case Safety::kOtherColour:
        if (top.Colour() != colour) ++caughtUp;
        break;
      case Safety::kSameSuit:
        if (top.Suit() == suit) ++caughtUp;
        break;
      case Safety::kAll:
        ++caughtUp;
        break;
    }
  }
  return caughtUp == variant_.caughtUp;
}

void LanesGame::OnMoveDone(Move* move) {
  // The game clock is never started: the base behaviour is left out on purpose. The only
  // whole-pile transfer is the redeal; undoing it gives the redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = std::max(0, redealsUsed - 1);
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Saved games

void LanesGame::OnTrailerApplied() {
  UpdateStockCross();
  SetMarkers();
}

}  // namespace solvenna
