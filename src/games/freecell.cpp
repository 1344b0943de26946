// The Freecell family: layouts, the deal, lifting with the supermove limit, drops, taps,
// automatic moves and the end-of-game tests.
#include "games/freecell.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/options_dialog.h"
#include "framework/deal_moves.h"
#include "framework/moves.h"
#include "framework/slot_line.h"
#include "model/card_art.h"
#include "model/deck.h"

namespace solvenna {

namespace {

constexpr int kKindGroupMask = ~0xFF;
constexpr int kDealPasses = 7;
constexpr int kDealTicks = 4;
constexpr int kAutoPlayTicks = 3;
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

const FreecellVariant& FindVariant(GameId id) {
  for (const FreecellVariant& v : kFreecellVariants) {
    if (v.id == id) return v;
  }
  return kFreecellVariants[0];
}

}  // namespace

FreecellGame::FreecellGame(const Host& host, GameId id)
    : StatsGame(host, id), variant_(FindVariant(id)) {
  hasOptions = true;
  freeCellCount = std::clamp(variant_.freeCells, 1, kMaxFreeCells);
  for (int i = 0; i < freeCellCount; ++i) {
    freeCells[i].kind = freecellkind::kFreeCell + i;
    AddPile(&freeCells[i]);
  }
  for (int i = 0; i < kFoundations; ++i) {
    foundations[i].kind = freecellkind::kFoundation + i;
    foundations[i].emptyMarker = 0;  // the Ace marker
    AddPile(&foundations[i]);
  }
  for (int i = 0; i < kColumns; ++i) {
    columns[i].kind = freecellkind::kColumn + i;
    AddPile(&columns[i]);
  }
  transitPile.kind = freecellkind::kTransit;
  transitPile.flags = 0;
  transitPile.SetTransit(true);
  AddPile(&transitPile);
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

bool FreecellGame::IsFreeCell(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == freecellkind::kFreeCell;
}

bool FreecellGame::IsFoundation(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == freecellkind::kFoundation;
}

bool FreecellGame::IsColumn(const Pile* pile) const {
  return pile != nullptr && (pile->kind & kKindGroupMask) == freecellkind::kColumn;
}

// ---------------------------------------------------------------------------------------------
// Deal and end of game

int FreecellGame::Deal(int number) {
  transitPile.Clear();
  for (FannedPile& column : columns) column.Clear();
  for (Pile& foundation : foundations) foundation.Clear();
  for (int i = 0; i < freeCellCount; ++i) freeCells[i].Clear();
  // The pack waits in the first free cell while it is dealt.
  Pile& pack = freeCells[0];
  CreateDeck(&pack, 1);
  const int seed = pack.Shuffle(number);

  std::vector<Pile*> targets;
  for (FannedPile& column : columns) targets.push_back(&column);
  auto deal = std::make_unique<LandingDealMove>();
  deal->Init(&pack, targets, transit, -1, kDealTicks);
  deal->passes = kDealPasses;
  QueueMove(std::move(deal));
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
  if (pile == nullptr) return false;
  if (IsFreeCell(pile)) return pile->IsEmpty();
  if (IsFoundation(pile)) {
    if (pile->IsEmpty()) return card.Rank() == kAce;
    const Card* top = pile->TopCard();
    return card.Suit() == top->Suit() && card.Rank() == top->Rank() + 1;
  }
  if (IsColumn(pile)) {
    if (pile->IsEmpty()) return true;
    const Card* top = pile->TopCard();
    if (card.Rank() != top->Rank() - 1) return false;
    return variant_.build == FreecellBuild::kSameSuit ? card.Suit() == top->Suit()
                                                      : AlternateColours(card, *top);
  }
  return false;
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
  if (IsFreeCell(pile) || IsFoundation(pile)) return index == pile->Count() - 1;
  if (!IsColumn(pile)) return false;
  const int colourRule = variant_.build == FreecellBuild::kSameSuit ? 2 : 1;
  if (!pile->IsSequence(index, 1, colourRule, false)) return false;
  return pile->Count() - index <= SupermoveLimit();
}

bool FreecellGame::TryMove(Pile* carried, Pile* from, Pile* to) {
  if (carried == nullptr || carried->IsEmpty() || from == nullptr || to == nullptr) return false;
  const Card& bottom = *carried->CardAt(0);
  // Free cells and foundations take one card at a time.
  if ((IsFreeCell(to) || IsFoundation(to)) && carried->Count() != 1) return false;
  return CanAccept(to, bottom);
}

void FreecellGame::OnPileTapped(Pile* pile, int index) {
  if (pile == nullptr || !pending.empty() || !transit->IsEmpty()) return;
  if (!IsFreeCell(pile) && !IsColumn(pile)) return;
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

Pile* FreecellGame::FindFreeCard(int rank, int suit) {
  auto wanted = [rank, suit](const Pile& pile) {
    if (pile.IsEmpty()) return false;
    const Card* top = pile.TopCard();
    return top->Rank() == rank && (suit < 0 || top->Suit() == suit);
  };
  for (int i = 0; i < freeCellCount; ++i) {
    if (wanted(freeCells[i])) return &freeCells[i];
  }
  for (FannedPile& column : columns) {
    if (wanted(column)) return &column;
  }
  return nullptr;
}

void FreecellGame::AutoMoves() {
  if (!autocomplete) return;
  for (int i = 0; i < kFoundations; ++i) {
    Pile& foundation = foundations[i];
    const int count = foundation.Count();
    if (count >= kRanks) continue;
    int rank = kAce;
    int suit = -1;  // an empty foundation takes any Ace
    if (count > 0) {
      const Card* top = foundation.TopCard();
      if (top->Rank() >= kKing) continue;
      if (variant_.autoRule == FreecellAutoRule::kCautious && count >= kAlwaysSafeCount &&
          !OtherColourHolds(i, count)) {
        continue;
      }
      rank = top->Rank() + 1;
      suit = top->Suit();
    }
    if (Pile* source = FindFreeCard(rank, suit)) {
      auto play = std::make_unique<CardMove>();
      play->Init(source, &foundation, transit, kAutoPlayTicks);
      QueueMove(std::move(play));
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Options

bool FreecellGame::ShowOptions() { return ShowAutocompleteOptions(*this); }

}  // namespace solvenna
