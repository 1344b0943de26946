// Blind Alleys and Pas Seul: the two layouts, the deal, the stock and Blind Alleys' redeal,
// building in alternating colours, automatic play and the saved-game trailer.
#include "games/blind_alleys.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

using Layout = BlindAlleysVariant::Layout;

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kTwo = 1;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
constexpr Build kColumnBuild = Build::AlternateDown;
constexpr int kOtherColourFoundations = 2;

// Layout at scale 1.
constexpr int kMargin = 5;
constexpr int kTopSlots = 7;  // Blind Alleys: stock, waste, a gap, four foundations
constexpr int kTopMargin = 10;
constexpr int kFoundationSlot = 3;
constexpr int kColumnMargin = 13;
constexpr int kSideSlots = 8;    // Pas Seul: stock and waste, six columns, the foundations
constexpr int kColumnsTop = 10;  // the row below the top one: card height + this
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

BlindAlleysGame::BlindAlleysGame(const Host& host, const BlindAlleysVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  static constexpr PileGroup kPiles[] = {
      {.kind = blindalleyskind::kFoundation,
       .count = kFoundations,
       .emptyMarker = kAce,
       .role = PileRole::kFoundation},
      {.kind = blindalleyskind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = blindalleyskind::kWaste,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest,
       .role = PileRole::kWaste},
      {.kind = blindalleyskind::kStock,
       .count = 1,
       .flags = pileflag::kOutline | pileflag::kHitTest | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, waste, stock}, transitPile,
                blindalleyskind::kTransit);
  UpdateStockCross();
  // Only a count the game can reach: it decides whether the stock may be turned again.
  trailer.Reserved().Field(redealsUsed, 0, variant_.redealLimit).Reserved().Reserved();
}

void BlindAlleysGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  const int secondRow = cardHeight + kColumnsTop * s;
  if (variant_.layout == Layout::kStockAbove) {
    SlotLine top;
    top.Fit(width, 0, kTopMargin * s, kTopSlots, true);
    stock.x = top.SlotPos(0);
    waste.x = top.SlotPos(1);
    stock.y = waste.y = kMargin * s;
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = top.SlotPos(kFoundationSlot + i);
      foundations[i].y = kMargin * s;
    }
    SlotLine row;
    row.Fit(width, 0, kColumnMargin * s, kColumns, true);
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = row.SlotPos(i);
      columns[i].y = secondRow;
    }
  } else {
    SlotLine line;
    line.Fit(width, 0, kMargin * s, kSideSlots, true);
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = line.SlotPos(i + 1);
      columns[i].y = kMargin * s;
    }
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = line.SlotPos(kSideSlots - 1);
      foundations[i].y = secondRow + i * (cardHeight + kMargin * s);
    }
    stock.x = waste.x = line.SlotPos(0);
    stock.y = secondRow;
    waste.y = secondRow + cardHeight + kMargin * s;
  }
  for (FannedPile& column : columns) column.SetFan(0, kUpStep * s, kDownStep * s);
  transitPile.SetFan(0, kUpStep * s, kUpStep * s);
  Game::Init();
}

void BlindAlleysGame::UpdateStockCross() { stock.SetCross(redealsUsed >= variant_.redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int BlindAlleysGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  QueueDeal(stock, PilesOf(columns),
            {.passes = variant_.passes,
             .landingFace = variant_.dealtFaceDown ? face::kDown : face::kUp,
             .ticks = kDealTicks});
  UpdateStockCross();
  BeginDeal(seed);
  return seed;
}

bool BlindAlleysGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void BlindAlleysGame::TapStock() {
  if (!stock.IsEmpty()) {
    QueueDrawToWaste(stock, waste, kDrawTicks);
    return;
  }
  // Turning over an empty waste would spend the redeal for nothing.
  if (redealsUsed < variant_.redealLimit && !waste.IsEmpty()) {
    QueueRedeal(waste, stock);
  }
}

void BlindAlleysGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    TapStock();
    return;
  }
  if (pile != &waste && !InGroup(pile, blindalleyskind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, blindalleyskind::kFoundation, false);
}

bool BlindAlleysGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !InGroup(pile, blindalleyskind::kFoundation) &&
      !InGroup(pile, blindalleyskind::kColumn))
    return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, kColumnBuild);
}

bool BlindAlleysGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  // Foundations are built one card at a time.
  if (InGroup(to, blindalleyskind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool BlindAlleysGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  switch (PlaceOf(target).group) {
    case blindalleyskind::kFoundation:
      return kFoundationRule.Accepts(*target, *card);
    case blindalleyskind::kColumn:
      if (target->IsEmpty()) return true;
      return target->TopCard()->IsFaceUp() && kColumnBuild.Follows(*target->TopCard(), *card);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void BlindAlleysGame::AutoMoves() {
  if (FlipMove* turn = TurnUpFaceDownTop(blindalleyskind::kColumn)) {
    // The turns right after the deal belong to no action of the player's: recorded alone, an
    // undo would turn them down only to see them turned up again.
    turn->SetFlag(moveflag::kRecord, !undo.IsEmpty());
    return;
  }
  // The columns before the waste, as the piles lie.
  if (autocomplete)
    AutoPlayAny(blindalleyskind::kColumn | blindalleyskind::kWaste, blindalleyskind::kFoundation);
}

bool BlindAlleysGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= kTwo) return true;
  // The cards one rank below it of the other colour are the only ones it could still take.
  const int colour = suit >= 2 ? 1 : 0;
  const auto caughtUp =
      std::count_if(std::begin(foundations), std::end(foundations), [&](const Pile& f) {
        return !f.IsEmpty() && f.TopCard()->Colour() != colour && f.TopCard()->Rank() >= rank - 1;
      });
  return caughtUp >= kOtherColourFoundations;
}

void BlindAlleysGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the waste turned back onto the stock; undoing it gives the
  // redeal back.
  if (move != nullptr && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = move->isUndo ? std::max(0, redealsUsed - 1) : redealsUsed + 1;
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Options and saved games: 0, redeals used, 0, 0.

bool BlindAlleysGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void BlindAlleysGame::OnTrailerApplied() { UpdateStockCross(); }

}  // namespace solvenna
