// The Diplomat family: layout, the deal, the stock and its redeals, building rules, the refilled
// columns of the single-stack games, automatic play and the saved-game trailer.
#include "games/diplomat.h"

#include <algorithm>
#include <memory>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

using Fan = DiplomatVariant::Fan;
using Layout = DiplomatVariant::Layout;

constexpr int kDecks = 2;
constexpr int kDealTicks = 3;
constexpr int kDrawTicks = 3;
constexpr int kPlayTicks = 3;
constexpr int kAceMarker = 0;
constexpr int kKingMarker = 12;
constexpr int kDownFoundationsFrom = 4;  // foundations 4..7 run down from the King
constexpr Foundation kUpFoundation = Foundation::SuitUpFrom(kAce);
constexpr Foundation kDownFoundation = Foundation::SuitDownFrom(kKing);

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kGap = 5;
constexpr int kColumnsTop = 10;    // below the foundations: card height + this
constexpr int kBottomGap = 14;     // the stock and waste above the window's bottom
constexpr int kBottomMargin = 80;  // the stock and waste stand this far in from the sides
constexpr int kUpStep = 10;
constexpr int kDownStep = 4;
constexpr int kRightStep = 6;
constexpr int kSixSlots = 6;
constexpr int kRowsOfFourSpread = 25;  // four card widths and this make Rows of Four's middle
constexpr int kRowsOfFourInset = 10;

// Suits of the Aces Parliament puts back on top of the stock, the last on top; foundations 0..7
// receive them from the top down.
constexpr int kParliamentAces[] = {0, 2, 3, 1, 0, 2, 3, 1};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Piles and layout

DiplomatGame::DiplomatGame(const Host& host, const DiplomatVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  decks = kDecks;
  redealLimit = variant_.redealLimit;
  static constexpr PileGroup kPiles[] = {
      {.kind = diplomatkind::kFoundation, .count = kFoundations, .role = PileRole::kFoundation},
      {.kind = diplomatkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
      {.kind = diplomatkind::kStock,
       .count = 1,
       .flags = pileflag::kDefault | pileflag::kStockMarkers,
       .role = PileRole::kStock},
      {.kind = diplomatkind::kWaste, .count = 1, .role = PileRole::kWaste},
  };
  AddPileGroups(kPiles, {foundations, columns, stock, waste}, transitPile, diplomatkind::kTransit);
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].emptyMarker = RunsDown(i) ? kKingMarker : kAceMarker;
  }
  // Saved games: 0, redeals used, 0, 0.
  trailer.Reserved().Field(redealsUsed, 0, redealLimit).Reserved().Reserved();
  UpdateStockCross();
}

void DiplomatGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  switch (variant_.layout) {
    case Layout::kWide: {
      SlotLine across;
      across.Fit(width, ClientHeight(), -1, kColumns, true);
      for (int i = 0; i < kColumns; ++i) {
        foundations[i].x = columns[i].x = across.SlotPos(i);
        foundations[i].y = kMargin * s;
        columns[i].y = cardHeight + kColumnsTop * s;
      }
      SlotLine bottom;
      bottom.Fit(width, 0, kBottomMargin * s, 2, true);
      stock.x = bottom.SlotPos(0);
      waste.x = bottom.SlotPos(1);
      stock.y = waste.y = ClientHeight() - cardHeight - kBottomGap * s;
      break;
    }
    case Layout::kSixSlots: {
      SlotLine across;
      across.Fit(width, ClientHeight(), -1, kSixSlots, true);
      auto rowY = [&](int k) { return kMargin * s + k * (cardHeight + kGap * s); };
      stock.x = across.SlotPos(0);
      waste.x = across.SlotPos(1);
      stock.y = waste.y = rowY(0);
      for (int k = 0; k < kColumns / 2; ++k) {
        columns[k].x = across.SlotPos(2);
        columns[k + 4].x = across.SlotPos(5);
        foundations[k].x = across.SlotPos(3);
        foundations[k + 4].x = across.SlotPos(4);
        columns[k].y = columns[k + 4].y = foundations[k].y = foundations[k + 4].y = rowY(k);
      }
      break;
    }
    case Layout::kRowsOfFour: {
      const int d = (width - 4 * cardWidth - kRowsOfFourSpread * s) / 2;
      const int a = d + kRowsOfFourInset * s + cardWidth;
      const int b = a + cardWidth + kGap * s;
      stock.x = a;
      waste.x = b;
      stock.y = waste.y = kMargin * s;
      for (int k = 0; k < kColumns / 2; ++k) {
        const int y = cardHeight + kColumnsTop * s + k * (cardHeight + kGap * s);
        foundations[k].x = a;
        foundations[k + 4].x = b;
        columns[k].x = kMargin * s;
        columns[k + 4].x = b + cardWidth + kGap * s;
        foundations[k].y = foundations[k + 4].y = columns[k].y = columns[k + 4].y = y;
      }
      break;
    }
  }
  for (FannedPile& column : columns) {
    switch (variant_.fan) {
      case Fan::kDown:
        column.SetFan(0, kUpStep * s, kDownStep * s);
        break;
      case Fan::kStack:
        column.SetFan(0, 0, 0);
        break;
      case Fan::kRight:
        column.SetFan(1, kRightStep * s, kRightStep * s);
        break;
    }
  }
  transitPile.SetFan(0, kUpStep * s, kDownStep * s);
  Game::Init();
}

bool DiplomatGame::RunsDown(int index) const {
  return variant_.kingFoundations && index >= kDownFoundationsFrom;
}

void DiplomatGame::UpdateStockCross() { stock.SetCross(redealsUsed >= redealLimit); }

// ---------------------------------------------------------------------------------------------
// Deal

int DiplomatGame::Deal(int number) {
  redealsUsed = 0;
  ClearPiles();
  UpdateStockCross();
  const int seed = FillStock(stock, number);
  if (variant_.acesDealt) {
    for (int suit : kParliamentAces) stock.RemoveCard(kAce, suit);
    for (int suit : kParliamentAces) stock.AddCard(Card::Of(kAce, suit, true));
    QueueDeal(stock, PilesOf(foundations), {.landingFace = face::kUp, .ticks = kDealTicks});
  }
  QueueDeal(stock, PilesOf(columns),
            {.passes = variant_.passes, .landingFace = face::kUp, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool DiplomatGame::IsWon() {
  return std::all_of(std::begin(foundations), std::end(foundations),
                     [](const Pile& f) { return f.Count() >= kRanks; });
}

// ---------------------------------------------------------------------------------------------
// Play

void DiplomatGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty()) return;
  if (pile == &stock) {
    if (!stock.IsEmpty()) {
      QueueDrawToWaste(stock, waste, kDrawTicks);
    } else if (redealsUsed < redealLimit && !waste.IsEmpty()) {
      // Turning over an empty waste would use up a redeal for nothing.
      QueueRedeal(waste, stock);
      ++redealsUsed;
    }
    UpdateStockCross();
    return;
  }
  if (pile != &waste && !InGroup(pile, diplomatkind::kColumn) &&
      !InGroup(pile, diplomatkind::kFoundation))
    return;
  const int count = pile->Count();
  if (count == 0 || index != count - 1) return;
  AutoMoveCard(pile, index, diplomatkind::kFoundation, false);
}

bool DiplomatGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  if (pile != &waste && !InGroup(pile, diplomatkind::kColumn) &&
      !InGroup(pile, diplomatkind::kFoundation))
    return false;
  if (index == pile->Count() - 1) return true;
  return variant_.liftsRuns && InGroup(pile, diplomatkind::kColumn) &&
         pile->IsSequence(index, variant_.build);
}

bool DiplomatGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  if (InGroup(to, diplomatkind::kFoundation) && carried->Count() != 1) return false;
  return CanPlace(from->kind, carried->CardAt(0), to);
}

bool DiplomatGame::FitsColumn(const Card& card, const Pile& column) const {
  if (column.IsEmpty()) return !variant_.kingsOnly || card.Rank() == kKing;
  return variant_.build.Follows(*column.TopCard(), card);
}

bool DiplomatGame::CanPlace(int, const Card* card, Pile* target) {
  if (card == nullptr || target == nullptr) return false;
  if (InGroup(target, diplomatkind::kFoundation)) {
    const Foundation& rule = RunsDown(PlaceOf(target).index) ? kDownFoundation : kUpFoundation;
    return rule.Accepts(*target, *card);
  }
  if (InGroup(target, diplomatkind::kColumn)) return FitsColumn(*card, *target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

void DiplomatGame::AutoMoves() {
  if (variant_.refillsColumns) {
    std::unique_ptr<CardMove> fill;
    if (!stock.IsEmpty() && waste.IsEmpty()) {
      fill = std::make_unique<CardMove>();
      fill->Init(&stock, &waste, transit, kDrawTicks);
      fill->SetLeaveFace(face::kUp);
    } else if (!waste.IsEmpty()) {
      for (FannedPile& column : columns) {
        if (!column.IsEmpty()) continue;
        fill = std::make_unique<CardMove>();
        fill->Init(&waste, &column, transit, kPlayTicks);
        break;
      }
    }
    if (fill) {
      // Belongs to the player's move that called for it; the turn right after the deal has
      // nothing before it, and undoing it would only have it turned again.
      if (undo.IsEmpty()) fill->SetFlag(moveflag::kRecord, false);
      QueueMove(std::move(fill));
      return;
    }
  }
  // The columns come before the waste in pile order, as they are tried.
  if (autocomplete) {
    AutoPlayAny(diplomatkind::kColumn | diplomatkind::kWaste, diplomatkind::kFoundation);
  }
}

bool DiplomatGame::IsSafeAutoPlay(int rank, int) {
  // With half the foundations running down there is no rank every foundation must pass.
  if (variant_.kingFoundations || rank <= 1) return true;
  // A card could still serve a build until every foundation has caught up to the rank below it.
  return std::all_of(std::begin(foundations), std::end(foundations), [rank](const Pile& f) {
    return !f.IsEmpty() && f.TopCard()->Rank() >= rank - 1;
  });
}

void DiplomatGame::OnMoveDone(Move* move) {
  // The only whole-pile transfer is the redeal; undoing it gives the redeal back.
  if (move != nullptr && move->isUndo && move->GetKind() == movekind::kPileTransfer) {
    redealsUsed = std::max(0, redealsUsed - 1);
    UpdateStockCross();
  }
}

// ---------------------------------------------------------------------------------------------
// Options

bool DiplomatGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
