// The Mystique family: layout, deal, the stock and Minerva's redeal, building rules, automatic
// play, saved-game trailer.
#include "games/mystique.h"

#include <memory>

#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/rules.h"

namespace solvenna {

namespace {

constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kColumnPasses = 4;  // down, up, down, up from the bottom
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);
// Foundations of the other colour that must have caught up before a card goes up by itself.
constexpr int kCaughtUp = 2;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kRowGap = 10;
constexpr int kColumnStep = 10;
constexpr int kReserveStep = 3;
constexpr int kSlots = 8;
constexpr int kFirstFoundationSlot = 4;

}  // namespace

MystiqueGame::MystiqueGame(const Host& host, const MystiqueVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  autocomplete = true;
  redealsAllowed = variant_.redeals;
  static constexpr PileGroup kPiles[] = {
      {.kind = mystiquekind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = mystiquekind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = mystiquekind::kWaste, .count = 1, .role = PileRole::kWaste},
      {.kind = mystiquekind::kReserve,
       .count = 1,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kReserve},
      {.kind = mystiquekind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
  };
  AddPileGroups(kPiles, {foundations, columns, waste, reserve, stock}, transitPile,
                mystiquekind::kTransit);
  // Saved games: 0, the redeals used (only what a game of this variant can have made), 0, 0.
  trailer.Reserved().Field(redealsUsed, 0, variant_.redeals).Reserved().Reserved();
}

void MystiqueGame::Init() {
  const int s = displayScale;
  SlotLine across;
  across.Fit(ClientWidth(), ClientHeight(), kMargin * s, kSlots, true);
  const int topY = kMargin * s;
  const int lowY = cardHeight + kRowGap * s;
  stock.x = across.SlotPos(0);
  waste.x = across.SlotPos(1);
  stock.y = waste.y = topY;
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].x = across.SlotPos(kFirstFoundationSlot + i);
    foundations[i].y = topY;
  }
  reserve.x = across.SlotPos(0);
  reserve.y = lowY;
  reserve.SetFan(0, kReserveStep * s, kReserveStep * s);
  for (int i = 0; i < kColumns; ++i) {
    columns[i].x = across.SlotPos(1 + i);
    columns[i].y = lowY;
    columns[i].SetFan(0, kColumnStep * s, kColumnStep * s);
  }
  transitPile.SetFan(0, kColumnStep * s, kColumnStep * s);
  Game::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal

int MystiqueGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  const int seed = FillStock(stock, number, 1);
  QueueDeal(stock, PilesOf(columns),
            {.shape = DealShape::kAlternating, .passes = kColumnPasses, .ticks = kDealTicks});
  QueueDeal(stock, {&reserve},
            {.passes = variant_.reserveCards, .landingFace = face::kUp, .ticks = kDealTicks});
  stock.SetCross(redealsAllowed == 0);
  BeginDeal(seed);
  return seed;
}

bool MystiqueGame::IsWon() {
  for (const Pile& f : foundations) {
    if (f.Count() < kRanks) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Play

void MystiqueGame::TurnStock() {
  if (!stock.IsEmpty()) {
    auto draw = std::make_unique<MultiCardMove>();
    draw->Init(&stock, &waste, transit, 1, kDrawTicks);
    draw->SetLeaveFace(face::kUp);
    draw->SetFlag(moveflag::kGroupStart, true);
    QueueMove(std::move(draw));
    return;
  }
  // A redeal with an empty waste would turn nothing over and only use the redeal up.
  if (redealsUsed >= redealsAllowed || waste.IsEmpty()) return;
  QueueRedeal(waste, stock);
  ++redealsUsed;
  if (redealsUsed >= redealsAllowed) stock.SetCross(true);
}

void MystiqueGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transitPile.IsEmpty()) return;
  if (pile == &stock) {
    TurnStock();
    return;
  }
  if (pile != &waste && pile != &reserve && !InGroup(pile, mystiquekind::kColumn)) return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1 || pile->TopCard()->IsFaceDown()) return;
  AutoMoveCard(pile, index, mystiquekind::kFoundation, false);
}

void MystiqueGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer of this game is the redeal; its undo gives the redeal back.
  if (move != nullptr && move->IsUndoable() && move->isUndo &&
      move->GetKind() == movekind::kPileTransfer) {
    if (redealsUsed > 0) --redealsUsed;
    stock.SetCross(false);
  }
}

bool MystiqueGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile == &waste || pile == &reserve || InGroup(pile, mystiquekind::kFoundation)) {
    return index == pile->Count() - 1;
  }
  if (!InGroup(pile, mystiquekind::kColumn)) return false;
  for (int i = index; i < pile->Count(); ++i) {
    if (pile->CardAt(i)->IsFaceDown()) return false;
  }
  return pile->IsSequence(index, Build::AlternateDown);
}

bool MystiqueGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, mystiquekind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool MystiqueGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, mystiquekind::kFoundation)) return kFoundationRule.Accepts(*target, *card);
  if (!InGroup(target, mystiquekind::kColumn)) return false;
  if (target->IsEmpty()) return !variant_.kingsOnly || card->Rank() == kKing;
  const Card& top = *target->TopCard();
  return top.IsFaceUp() && Build::AlternateDown.Follows(top, *card);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void MystiqueGame::AutoMoves() {
  // A face-down card left on top of a column turns up whatever the option says.
  if (TurnUpFaceDownTop(mystiquekind::kColumn) != nullptr) return;
  // The columns' top cards first, then the waste's, then the reserve's.
  if (autocomplete) {
    AutoPlayAny(mystiquekind::kColumn | mystiquekind::kWaste | mystiquekind::kReserve,
                mystiquekind::kFoundation);
  }
}

bool MystiqueGame::IsSafeAutoPlay(int rank, int suit) {
  if (rank <= 1) return true;  // Aces and Twos never serve a build
  const int colour = suit >= 2 ? 1 : 0;
  int caughtUp = 0;
  for (const Pile& f : foundations) {
    if (f.IsEmpty()) continue;
    const Card& top = *f.TopCard();
    if (top.Colour() != colour && top.Rank() >= rank - 1) ++caughtUp;
  }
  return caughtUp >= kCaughtUp;
}

// ---------------------------------------------------------------------------------------------
// Options and saved games

bool MystiqueGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

void MystiqueGame::OnTrailerApplied() { stock.SetCross(redealsUsed >= redealsAllowed); }

}  // namespace solvenna
