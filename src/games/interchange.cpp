// The Interchange family: layout, the alternating deal, the stock and Unlimited's redeals, the
// building rules of each variant, automatic play, saved-game trailer.
#include "games/interchange.h"

#include <algorithm>
#include <memory>

#include "framework/moves.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kDealPasses = 7;  // up, down, up, down, up, down, up
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

// Foundations that must have caught up before a card above a Two goes up by itself.
constexpr int kSuitTwins = 2;
constexpr int kOtherColour = 4;
constexpr int kAllOthers = 7;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kStep = 10;

}  // namespace

InterchangeGame::InterchangeGame(const Host& host, const InterchangeVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  decks = kDecks;
  // Nothing is dropped on the stock or the waste.
  static constexpr int kTakesNothing = pileflag::kOutline | pileflag::kHitTest;
  static constexpr PileGroup kPiles[] = {
      {.kind = interchangekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = interchangekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = interchangekind::kWaste,
       .count = 1,
       .flags = kTakesNothing,
       .role = PileRole::kWaste},
      {.kind = interchangekind::kStock,
       .count = 1,
       .flags = kTakesNothing | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, waste, stock}, transitPile,
                interchangekind::kTransit);
  // Saved games: 0, redeals used, 0, 0.
  trailer.Reserved().Field(redeals, 0, variant_.redealLimit).Reserved().Reserved();
}

void InterchangeGame::Init() {
  const int s = displayScale;
  const int d = cardWidth + (ClientWidth() - 2 * (kMargin * s + 4 * cardWidth)) / kColumns;
  const int x0 = kMargin * s;
  const int columnY = cardHeight + 2 * kMargin * s;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = x0 + i * d;
    foundations[i].y = kMargin * s;
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = x0 + i * d;
    columns[i].y = columnY;
    columns[i].SetFan(0, kStep * s, kStep * s);
  }
  stock.x = waste.x = x0 + kColumns * d;
  stock.y = columnY;
  waste.y = 2 * cardHeight + 3 * kMargin * s;
  transitPile.SetFan(0, kStep * s, kStep * s);
  Game::Init();
}

void InterchangeGame::UpdateStockMarker() { stock.SetCross(redeals >= variant_.redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int InterchangeGame::Deal(int number) {
  redeals = 0;
  ClearPiles();
  const int seed = FillStock(stock, number);
  UpdateStockMarker();
  QueueDeal(stock, PilesOf(columns),
            {.shape = DealShape::kAlternating,
             .passes = kDealPasses,
             .landingFace = face::kUp,
             .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool InterchangeGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void InterchangeGame::TapStock() {
  if (!stock.IsEmpty()) {
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  // Turning over an empty waste would spend a redeal for nothing.
  if (redeals < variant_.redealLimit && !waste.IsEmpty()) {
    QueueRedeal(waste, stock);
  }
}

void InterchangeGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !InGroup(pile, interchangekind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, interchangekind::kFoundation, false);
}

bool InterchangeGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &waste || InGroup(pile, interchangekind::kFoundation)) {
    return index == pile->Count() - 1;
  }
  if (!InGroup(pile, interchangekind::kColumn)) return false;
  // Face-down cards stay where they are, even inside a run that would fit.
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, variant_.build);
}

bool InterchangeGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, interchangekind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool InterchangeGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, interchangekind::kFoundation)) {
    return kFoundationRule.Accepts(*target, *card);
  }
  if (!InGroup(target, interchangekind::kColumn)) return false;
  if (target->IsEmpty()) return !variant_.kingsOnly || card->Rank() == kKing;
  const Card& top = *target->TopCard();
  return top.IsFaceUp() && variant_.build.Follows(top, *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void InterchangeGame::AutoMoves() {
  if (TurnUpFaceDownTop(interchangekind::kColumn) != nullptr) return;
  // Safe cards go up whatever the Autocomplete option says: the columns' first, then the
  // waste's.
  AutoPlayAny(interchangekind::kColumn | interchangekind::kWaste, interchangekind::kFoundation);
}

bool InterchangeGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    switch (variant_.safety) {
      case InterchangeSafety::kSuitCaughtUp:
        if (top.Suit() == suit && top.Rank() >= rank - 1) ++caughtUp;
        break;
      case InterchangeSafety::kColourAbove:
        if (top.Colour() != colour && top.Rank() > rank) ++caughtUp;
        break;
      case InterchangeSafety::kAllOthersAbove:
        if (top.Rank() > rank) ++caughtUp;
        break;
    }
  }
  switch (variant_.safety) {
    case InterchangeSafety::kSuitCaughtUp:
      return caughtUp >= kSuitTwins;
    case InterchangeSafety::kColourAbove:
      return caughtUp >= kOtherColour;
    case InterchangeSafety::kAllOthersAbove:
      return caughtUp >= kAllOthers;
  }
  return false;
}

void InterchangeGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redeals = move->isUndo ? std::max(0, redeals - 1) : redeals + 1;
    UpdateStockMarker();
  }
}

void InterchangeGame::OnTrailerApplied() { UpdateStockMarker(); }

}  // namespace solvenna
