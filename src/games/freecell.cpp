// The Freecell family: layouts, the deal, lifting with the supermove limit, drops, taps,
// automatic moves and the end-of-game tests.
#include "games/freecell.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/options_dialog.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kDealPasses = 7;
constexpr int kDealTicks = 4;
// The cautious rule lets the Aces and Twos go up at once: nothing can be built on them.
constexpr int kAlwaysSafeCount = 2;
constexpr int kOtherColourFoundations = 2;

// Layout lengths at scale 1.
constexpr int kMargin = 5;
constexpr int kCellGap = 1;
constexpr int kColumnsTop = 10;      // below the top row of the Freecell layout
constexpr int kUpStep = 10;          // fan of face-up column cards
constexpr int kDownStep = 4;         // fan of face-down column cards
constexpr int kEightOffTop = 3;      // foundations of the Eight Off layout
constexpr int kEightOffCells = 6;    // below the foundations
constexpr int kEightOffColumns = 9;  // below the cells
constexpr int kEightOffUpStep = 9;
constexpr int kEightOffFirstFoundationSlot = 2;
constexpr Foundation kFoundationRule = Foundation::SuitUpFrom(kAce);

}  // namespace

FreecellGame::FreecellGame(const Host& host, const FreecellVariant& variant)
    : StatsGame(host, variant.id), variant_(variant) {
  hasOptions = true;
  freeCellCount = std::clamp(variant_.freeCells, 1, kMaxFreeCells);
  const PileGroup groups[] = {
      {.kind = freecellkind::kFreeCell, .count = freeCellCount, .role = PileRole::kCell},
      {.kind = freecellkind::kFoundation,
       .count = kFoundations,
       .emptyMarker = 0,
       .role = PileRole::kFoundation},
      {.kind = freecellkind::kColumn,
       .count = kColumns,
       .pileClass = PileClass::kFanned,
       .role = PileRole::kColumn},
  };
  AddPileGroups(groups, {freeCells, foundations, columns}, transitPile, freecellkind::kTransit);
}

// ---------------------------------------------------------------------------------------------
// Layout

void FreecellGame::Init() {
  const int s = displayScale;
  const int width = ClientWidth();
  // Eight columns spread over the width with a margin on both sides.
  SlotLine line;
  line.Fit(width, 0, kMargin * s, kColumns, true);
  const int transitUp = kUpStep * s;
  if (variant_.layout == FreecellLayout::kEightOff) {
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = line.SlotPos(kEightOffFirstFoundationSlot + i);
      foundations[i].y = kEightOffTop * s;
    }
    for (int i = 0; i < freeCellCount; ++i) {
      freeCells[i].x = line.SlotPos(i);
      freeCells[i].y = cardHeight + kEightOffCells * s;
    }
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = line.SlotPos(i);
      columns[i].y = 2 * cardHeight + kEightOffColumns * s;
      columns[i].SetFan(0, kEightOffUpStep * s, kDownStep * s);
    }
  } else {
    const int pitch = cardWidth + kCellGap * s;
    for (int i = 0; i < freeCellCount; ++i) {
      freeCells[i].x = kMargin * s + i * pitch;
      freeCells[i].y = kMargin * s;
    }
    for (int i = 0; i < kFoundations; ++i) {
      foundations[i].x = width - kFoundations * pitch - kMargin * s + i * pitch;
      foundations[i].y = kMargin * s;
    }
    for (int i = 0; i < kColumns; ++i) {
      columns[i].x = line.SlotPos(i);
      columns[i].y = cardHeight + kColumnsTop * s;
      columns[i].SetFan(0, kUpStep * s, kDownStep * s);
    }
  }
  transitPile.SetFan(0, transitUp, kDownStep * s);
  StatsGame::Init();
}

// ---------------------------------------------------------------------------------------------
// Deal and end of game

int FreecellGame::Deal(int number) {
  ClearPiles();
  // The pack waits in the first free cell while it is dealt.
  const int seed = FillStock(freeCells[0], number, 1, true);
  QueueDeal(freeCells[0], PilesOf(columns), {.passes = kDealPasses, .ticks = kDealTicks});
  BeginDeal(seed);
  return seed;
}

bool FreecellGame::IsWon() {
  const auto empty = [](const Pile& p) { return p.IsEmpty(); };
  return std::all_of(std::begin(columns), std::end(columns), empty) &&
         std::all_of(freeCells, freeCells + freeCellCount, empty);
}

bool FreecellGame::HasMovesLeft() {
  if (IsWon()) return false;
  const auto empty = [](const Pile& p) { return p.IsEmpty(); };
  if (std::any_of(freeCells, freeCells + freeCellCount, empty)) return true;
  if (std::any_of(std::begin(columns), std::end(columns), empty)) return true;
  // Without an empty cell or column only single cards move.
  for (int i = 0; i < freeCellCount; ++i) {
    if (CanPlaceAnywhere(*freeCells[i].TopCard())) return true;
  }
  for (const FannedPile& column : columns) {
    if (CanPlaceAnywhere(*column.TopCard())) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Rules

bool FreecellGame::CanAccept(const Pile* pile, const Card& card) const {
  switch (PlaceOf(pile).group) {
    case freecellkind::kFreeCell:
      return pile->IsEmpty();
    case freecellkind::kFoundation:
      return kFoundationRule.Accepts(*pile, card);
    case freecellkind::kColumn:
      return pile->IsEmpty() || variant_.build.Follows(*pile->TopCard(), card);
    default:
      return false;
  }
}

bool FreecellGame::CanPlaceAnywhere(const Card& card) const {
  for (int i = 0; i < freeCellCount; ++i) {
    if (CanAccept(&freeCells[i], card)) return true;
  }
  for (const Pile& foundation : foundations) {
    if (CanAccept(&foundation, card)) return true;
  }
  for (const FannedPile& column : columns) {
    if (CanAccept(&column, card)) return true;
  }
  return false;
}

bool FreecellGame::CanPlace(int, const Card* card, Pile* target) {
  return card != nullptr && CanAccept(target, *card);
}

int FreecellGame::SupermoveLimit() const {
  const auto empty = [](const Pile& p) { return p.IsEmpty(); };
  const int cells = static_cast<int>(std::count_if(freeCells, freeCells + freeCellCount, empty));
  const int emptyColumns =
      static_cast<int>(std::count_if(std::begin(columns), std::end(columns), empty));
  // A run goes over in parts: each part through the free cells, parked in an empty column.
  return emptyColumns >= 2 ? (cells + 1) * emptyColumns : cells + 1;
}

bool FreecellGame::CanDrag(Pile* pile, int index) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  // Cells and foundations give their top card only; a card may be taken back off a foundation.
  if (InGroup(pile, freecellkind::kFreeCell) || InGroup(pile, freecellkind::kFoundation)) {
    return index == pile->Count() - 1;
  }
  if (!InGroup(pile, freecellkind::kColumn)) return false;
  if (!pile->IsSequence(index, variant_.build)) return false;
  return pile->Count() - index <= SupermoveLimit();
}

bool FreecellGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const Card& bottom = *carried->CardAt(0);
  // Free cells and foundations take one card at a time.
  if ((InGroup(to, freecellkind::kFreeCell) || InGroup(to, freecellkind::kFoundation)) &&
      carried->Count() != 1) {
    return false;
  }
  return CanAccept(to, bottom);
}

void FreecellGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transit->IsEmpty()) return;
  if (!InGroup(pile, freecellkind::kFreeCell) && !InGroup(pile, freecellkind::kColumn)) return;
  if (pile->IsEmpty() || index != pile->Count() - 1) return;
  AutoMoveCard(pile, index, freecellkind::kFoundation, false);
}

// ---------------------------------------------------------------------------------------------
// Automatic moves

bool FreecellGame::OtherColourHolds(int index, int count) const {
  const int colour = foundations[index].CardAt(0)->Colour();
  int holding = 0;
  for (int i = 0; i < kFoundations; ++i) {
    const Pile& other = foundations[i];
    if (i == index || other.IsEmpty()) continue;
    if (other.CardAt(0)->Colour() != colour && other.Count() >= count) ++holding;
  }
  return holding >= kOtherColourFoundations;
}

bool FreecellGame::IsSafeAutoPlay(int rank, int suit) {
  if (variant_.autoRule == FreecellAutoRule::kEager || rank < kAlwaysSafeCount) return true;
  for (int i = 0; i < kFoundations; ++i) {
    const Pile& foundation = foundations[i];
    // The foundation of the suit holds `rank` cards when the card is its next one.
    if (!foundation.IsEmpty() && foundation.CardAt(0)->Suit() == suit) {
      return OtherColourHolds(i, rank);
    }
  }
  return false;
}

void FreecellGame::AutoMoves() {
  if (autocomplete)
    AutoPlayAny(freecellkind::kFreeCell | freecellkind::kColumn, freecellkind::kFoundation);
}

// ---------------------------------------------------------------------------------------------
// Options

bool FreecellGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
